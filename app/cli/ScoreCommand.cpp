// quernhollow-cli score PROJECT_FILE LEVEL: how well a stored piece matches a level's target.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "engine/io/InvariantNumber.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"
#include "progress/WoodProfileRepresentation.h"

namespace {

// Scores a stored piece by setting up the state the game would have while that level is played,
// then running FormCompare on a profile rebuilt from the project. The level travels through the
// shared GlobalSceneController and not as an argument to the comparison, so mode and level number
// must be set first. The silhouettes are made sure of before the comparison, and the score is the
// only thing printed on stdout.
int Run(const std::vector<std::string>& args) {
  if (args.size() != 2) return qhcli::Fail("usage: score PROJECT_FILE LEVEL");
  auto& global = qh::GlobalSceneController::Get();
  const int32_t levels = static_cast<int32_t>(global.LevelCollection.Levels.size());
  int32_t level = 0;
  if (!qh::InvariantNumber::ParseInt(args[1], level) || level < 0 || level >= levels)
    return qhcli::Fail("LEVEL must be a level number from 0 to " + std::to_string(levels - 1) + ", not '" + args[1] +
                       "'");

  qh::WoodProfileRepresentation record;
  try {
    record.LoadPieceFromPath(args[0]);
  } catch (const std::exception& e) {
    return qhcli::Fail(e.what());
  }

  // GetCurrentLevel below depends on this state, so both assignments must come before it.
  global.Mode = qh::GameMode::Game;
  global.GameState.LevelNr = level;
  const int32_t spriteNr = global.GetCurrentLevel()->SpriteNr;
  if (!qh::EnsureLevelSprites(global.LevelCollection))
    return qhcli::Fail("no target silhouettes are available in this build, so no level can be scored yet");
  const auto& sprites = global.LevelCollection.LevelSprites;
  // The size test guards the index, and a slot that exists may still be empty, so both are checked
  // before the comparison needs the picture.
  if (spriteNr >= static_cast<int32_t>(sprites.size()) || !sprites[static_cast<size_t>(spriteNr)])
    return qhcli::Fail("the silhouette of level " + std::to_string(level) + " is missing");

  qh::WoodProfile profile;
  record.SetWoodProfile(profile);
  qh::FormCompare compare;
  // The comparison holds only a pointer, so the profile must outlive it.
  compare.profileToCompare = &profile;
  // This computes the score; GetComparePercent afterwards just reads it.
  compare.SetComparePercent();
  std::printf("%s\n", qh::InvariantNumber::FormatFloat(compare.GetComparePercent()).c_str());
  return 0;
}

qhcli::CommandRegistrar reg({"score", "score PROJECT_FILE LEVEL", Run});

}  // namespace

/*
 * Plays one level from blank to score inside an engine that lives only for the call. The level and
 * its uncut project are first put into the global controller, then the cutting scene is loaded and
 * an Autoplayer added to it is stepped frame by frame until it stops running, the frame limit is
 * reached or the scene is replaced. The piece is scored from the live scene and, if the play
 * finished, optionally saved. The global mode, level and project stay changed afterwards.
 */
#include "scenes/AutoplayLevel.h"

#include <exception>
#include <memory>

#include "engine/gfx/RenderBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "lathe/CuttingSceneController.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/Autoplayer.h"
#include "scenes/TurningScenes.h"

namespace qh {

AutoplayLevelResult AutoplayLevel(int level, const AutoplayLevelOptions& options) {
  AutoplayLevelResult result;
  result.level = level;
  auto& global = GlobalSceneController::Get();
  if (level < 0 || level >= static_cast<int>(global.LevelCollection.Levels.size())) {
    result.error = "no level " + std::to_string(level);
    return result;
  }
  global.Mode = GameMode::Game;
  global.GameState.LevelNr = level;
  const Level lv = *global.GetCurrentLevel();

  // The project the main menu would start the level with: the level's blank, uncut.
  WoodProfile blank;
  blank.Width = lv.Shape.width;
  blank.Height = lv.Shape.height;
  blank.GenerateStartPoints(5);
  blank.WoodMaterialNr = lv.Shape.materialNumber;
  auto project = std::make_shared<WoodProfileRepresentation>(WoodProfileRepresentation::GetFromWoodProfile(blank));
  project->Name = WoodProfileRepresentation::GenerateName();
  // Must be in place before the scene is loaded below, since the scene takes its piece from the
  // current project.
  global.CurrentWoodProfile = project;

  Engine engine;
  engine.screen = {1280, 720, 96};
  if (options.backend) UseRenderBackend(engine, options.backend);
  RegisterTurningScenes(engine.scenes);
  engine.scenes.LoadScene("Cutting");
  engine.scenes.ApplyPending();
  engine.Frame(options.frameTime);
  Scene* scene = engine.scenes.GetSceneByName("Cutting");
  auto* ctl = scene ? scene->FindObjectOfType<CuttingSceneController>(true) : nullptr;
  if (!ctl) {
    result.error = "the turning scene did not load";
    return result;
  }
  auto* player = scene->CreateObject("Autoplayer")->AddComponent<Autoplayer>();
  // Set before Begin, which already reports through it when it cannot start; the loop then runs no
  // frame and the player's error is passed on below.
  player->onProgress = options.onProgress;
  player->Begin();
  while (player->running() && result.frames < options.maxFrames &&
         engine.scenes.GetSceneByName("Cutting") == scene) {
    engine.Frame(options.frameTime);
    ++result.frames;
  }
  // The player and controller belong to this scene, so their pointers may be used only once it is
  // known to be still loaded.
  if (engine.scenes.GetSceneByName("Cutting") != scene) {
    result.error = "the turning scene ended during the play";
    return result;
  }
  // A play that ends exactly on the last permitted frame still counts, because the state decides
  // and not the frame count.
  result.played = player->state() == Autoplayer::State::Done;
  if (!result.played)
    result.error = player->running() ? "the play took more than " + std::to_string(options.maxFrames) + " frames"
                                     : player->error();

  FormCompare compare;
  compare.profileToCompare = ctl->WoodProfile;
  // An unfinished play is scored too, but passed() also asks for played.
  compare.SetComparePercent();
  result.score = compare.GetComparePercent();

  if (options.save && result.played) {
    try {
      WoodProfileRepresentation piece = WoodProfileRepresentation::GetFromWoodProfile(*ctl->WoodProfile);
      result.projectPath = piece.SaveWoodToFile();
    } catch (const std::exception& e) {
      if (result.error.empty()) result.error = std::string("cannot save the piece: ") + e.what();
      // A failed save undoes the success: even with a score of 97, passed() is then false.
      result.played = false;
    }
  }
  return result;
}

}  // namespace qh

/*
 * Runs the scene "Ready" in an engine of its own to save a project with its picture and thumbnail,
 * and reports what was written. The project, the mode and the level reach the scene through the
 * shared GlobalSceneController, so they must be set before the scene loads, and they stay set
 * afterwards. LevelOfProjectName decides the route: a level's project is saved during the first
 * frame, another one by Done after a second frame. The failures checked for come back as text in
 * the result's error.
 */
#include "scenes/FinishProject.h"

#include <cctype>

#include "content/sceneries/Sceneries.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Jpeg.h"
#include "engine/scene/Engine.h"
#include "presentation/ReadySceneController.h"
#include "presentation/SceneriesControler.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/ReadyScenes.h"

namespace qh {

// "Level7" and "Level007" both give 7. "Level0071" has more than three digits, "Level7a" has a
// letter, and both are refused, as is a number that no level in the collection carries.
std::optional<int> LevelOfProjectName(const std::string& name) {
  const std::string prefix = "Level";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name.size() > prefix.size() + 3)
    return std::nullopt;
  int n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    n = n * 10 + (name[i] - '0');
  }
  const auto& levels = GlobalSceneController::Get().LevelCollection.Levels;
  for (const Level& l : levels)
    if (l.LevelNr == n) return n;
  return std::nullopt;
}

namespace {
// Lets the exceptions of reading and decoding through; FinishProject turns them into its error
// text.
void ReadSize(const std::string& path, int& w, int& h) {
  Jpeg::Image img = Jpeg::Decode(FileSystem::ReadAllBytes(path));
  w = img.width;
  h = img.height;
}
}  // namespace

FinishResult FinishProject(RenderBackendPtr backend, const WoodProfileRepresentation& project, int width, int height,
                           std::optional<int> scenery) {
  FinishResult r;
  auto& global = GlobalSceneController::Get();
  std::string name = project.Name.value_or("");
  if (name.empty()) {
    // Saved as it stands it would be the hidden ".xml", ".jpg" and "_t.jpg": a new free piece.
    global.Mode = GameMode::Create;
    name = WoodProfileRepresentation::GenerateName();
  }
  try {
    WoodProfileRepresentation::ValidateName(name);
  } catch (const std::exception& e) {
    r.error = std::string("the project's name cannot be saved: ") + e.what();
    return r;
  }
  const int sceneryCount = static_cast<int>(sceneries::Designs().size());
  if (scenery && (*scenery < 0 || *scenery >= sceneryCount)) {
    r.error = "the scenery must be 0 to " + std::to_string(sceneryCount - 1);
    return r;
  }
  const std::optional<int> level = LevelOfProjectName(name);
  // A copy, so that a generated name is not written into the caller's project.
  global.CurrentWoodProfile = std::make_shared<WoodProfileRepresentation>(project);
  global.CurrentWoodProfile->Name = name;
  global.CurrentSceneControllerName = "FinishCommand";
  global.PaintingMatRepresentation.reset();
  if (level) {
    global.Mode = GameMode::Game;
    global.GameState.LevelNr = *level;
    // The level's own entry is changed before the scene loads, because this route saves in the
    // first frame and leaves no time for SetScenery.
    if (scenery)
      for (Level& l : global.LevelCollection.Levels)
        if (l.LevelNr == *level) l.SceneryNr = *scenery;
  } else {
    global.Mode = GameMode::Create;
  }

  Engine engine;
  engine.screen.width = width;
  engine.screen.height = height;
  UseRenderBackend(engine, backend);
  RegisterReadyScene(engine.scenes);
  engine.scenes.LoadScene("Ready");
  engine.scenes.ApplyPending();
  Scene* scene = engine.scenes.GetSceneByName("Ready");
  ReadyObjects o = scene ? FindReadyObjects(*scene) : ReadyObjects{};
  if (!o.controller) {
    r.error = "the scene Ready could not be built";
    return r;
  }
  // The level mode saves by itself at the end of the first frame.
  engine.Frame(1.0f / 60.0f);
  auto* sceneries = scene->FindObjectOfType<SceneriesControler>(true);
  if (!level) {
    if (scenery && sceneries) sceneries->SetScenery(*scenery);
    // Gives the replaced scenery a frame to take effect before Done saves.
    engine.Frame(1.0f / 60.0f);
    o.controller->Done();
  }
  if (o.controller->saveCount() == 0) {
    r.error = "the project was not saved (see the log above)";
    return r;
  }
  r.projectPath = WoodProfileRepresentation::ProjectFilePath(name);
  r.picturePath = WoodProfileRepresentation::ImagePath(name);
  r.thumbnailPath = WoodProfileRepresentation::ThumbnailPath(name);
  try {
    ReadSize(r.picturePath, r.pictureWidth, r.pictureHeight);
    ReadSize(r.thumbnailPath, r.thumbnailWidth, r.thumbnailHeight);
  } catch (const std::exception& e) {
    r.error = std::string("the saved pictures cannot be read back: ") + e.what();
    return r;
  }
  r.scenery = sceneries ? sceneries->activeSceneryNr : 0;
  if (level && o.score) {
    r.level = *level;
    r.score = o.score->GetComparePercent();
    // Strictly above: a score of exactly 95 does not complete the level.
    r.completed = r.score > 95;
  }
  return r;
}

}  // namespace qh

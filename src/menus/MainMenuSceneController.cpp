/*
 * Sets the menu up from the shared global state and writes the player's choices back into it.
 * Start either continues after a completed level or reads the saved progress, and in both cases
 * then shows the current level and its blank. StartGame, StartCreate and OpenGallery set the mode,
 * and the shape buttons step through the blanks of free mode. Cutting stores the displayed blank
 * as the current project before it fades to the turning scene; the animation event class just
 * forwards to it.
 */
#include "menus/MainMenuSceneController.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/SceneFade.h"
#include "engine/ui/Text.h"
#include "profile/WoodProfile.h"
#include "progress/AchievementPanel.h"
#include "progress/GlobalSceneController.h"
#include "progress/ShapeCollection.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {

namespace {

// Accepts null, so a panel or button that was not assigned is skipped.
void SetActive(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// Levels count from zero inside the game and from one on screen: level 0 of 20 reads "1/20".
std::string MainMenuSceneController::LevelCounterText(int levelNr, size_t levelCount) {
  return std::to_string(levelNr + 1) + "/" + std::to_string(levelCount);
}

void MainMenuSceneController::Start() {
  auto& global = GlobalSceneController::Get();
  // This path does not read the progress file; it goes on with the state already in memory.
  if (global.isJustCompletedLevel) {
    SetActive(StartPanel, false);
    SetActive(SelectWoodPanel, true);
    for (SceneObject* o : HideObjectsWhenNextLevel) SetActive(o, false);
    if (SceneObject* cam = scene().FindIncludingInactive("Main Camera"))
      if (auto* anim = cam->GetComponent<Animator>()) {
        anim->Play(kCameraToWoodSelect, -1, 1);
        anim->Advance(0);  // already there in the first frame
      }
    // Used up here, so the next visit to the menu takes the ordinary path unless another level has
    // been completed by then.
    global.isJustCompletedLevel = false;
    if (achievementPanel) {
      achievementPanel->InitParameters();
      achievementPanel->OnGameButton();
    }
  } else {
    // An unreadable progress file is logged and the level in memory is kept: the menu must
    // open whatever the file holds.
    global.GameState.TryLoadFromFile();
    SetActive(infoGO, true);
    if (global.GameState.IsAllLevelsCompleted()) {
      global.SetNextLevel();
      // The replayed level is picked here, not completed: coming back from the gallery must
      // not open the menu as after a completed level.
      global.isJustCompletedLevel = false;
    }
  }
  // Fetched only after the branches above, because loading the progress or SetNextLevel can change
  // which level is current.
  const Level level = *global.GetCurrentLevel();
  if (textMesh)
    textMesh->text = LevelCounterText(global.GameState.LevelNr, global.LevelCollection.Levels.size());
  if (woodProfile) woodProfile->ApplyWoodShape(level.Shape);
  global.PaintedTexture.reset();
  if (woodProfile && textMesh) {
    std::ostringstream line;
    line << "MainMenu: " << textMesh->text << ", blank of material " << woodProfile->WoodMaterialNr << ", "
         << woodProfile->Width << " x " << woodProfile->Height;
    Log::Write(line.str());
  }
  if (global.Mode == GameMode::Win) SetActive(downloadUpdatePanel, true);
  if (LevelsExhausted()) {
    SetActive(StartButton, false);
    SetActive(UpdateButton, true);
  }
}

bool MainMenuSceneController::LevelsExhausted() const {
  const auto& global = GlobalSceneController::Get();
  // Compares with the highest level number, not with the number of levels: if the highest is 19,
  // progress at 19 is still in range and 20 is past the end.
  int32_t largest = 0;
  for (const Level& l : global.LevelCollection.Levels) largest = std::max(largest, l.LevelNr);
  return largest < global.GameState.LevelNr || global.GameState.IsAllLevelsCompleted();
}

void MainMenuSceneController::StartGame() {
  GlobalSceneController::Get().Mode = GameMode::Game;
  SetActive(infoGO, false);
}

void MainMenuSceneController::StartCreate() {
  GlobalSceneController::Get().Mode = GameMode::Create;
  // One before the first index, so that the step in NextShape lands on 0 and shows the first
  // blank.
  if (shapeCollection) shapeCollection->selectedWoodShape = -1;
  NextShape();
}

void MainMenuSceneController::NextShape() {
  if (!shapeCollection || shapeCollection->woodShapes.empty()) return;
  const int32_t last = static_cast<int32_t>(shapeCollection->woodShapes.size()) - 1;
  // The choice stops at the ends and does not wrap round: with 5 shapes, a step on from index 4
  // stays at 4.
  shapeCollection->selectedWoodShape = std::clamp(shapeCollection->selectedWoodShape + 1, 0, last);
  ShowSelectedShape();
}

void MainMenuSceneController::PreviousShape() {
  if (!shapeCollection || shapeCollection->woodShapes.empty()) return;
  const int32_t last = static_cast<int32_t>(shapeCollection->woodShapes.size()) - 1;
  shapeCollection->selectedWoodShape = std::clamp(shapeCollection->selectedWoodShape - 1, 0, last);
  ShowSelectedShape();
}

void MainMenuSceneController::ShowSelectedShape() {
  // Relies on its callers: both return early when the collection is null or empty, and both clamp
  // the index before calling.
  const WoodShape& shape = shapeCollection->woodShapes[static_cast<size_t>(shapeCollection->selectedWoodShape)];
  if (woodProfile) woodProfile->ApplyWoodShape(shape);
  // A shape without a name clears the label, which would otherwise keep the previous shape's name.
  if (textMesh) textMesh->text = shape.name.value_or("");
}

void MainMenuSceneController::Cutting() {
  auto& global = GlobalSceneController::Get();
  // The blank is recorded before the fade starts, while the menu's profile is still there to read.
  // Without a profile the earlier current project stays in place.
  if (woodProfile)
    global.CurrentWoodProfile =
        std::make_shared<WoodProfileRepresentation>(WoodProfileRepresentation::GetFromWoodProfile(*woodProfile));
  FadeToScene(engine(), "Cutting", {1, 1, 1, 1}, 1);
}

void MainMenuSceneController::OpenGallery() {
  GlobalSceneController::Get().Mode = GameMode::Gallery;
  engine().scenes.LoadScene("Gallery");
}

void MainMenuSceneController::Restart() { engine().scenes.LoadScene("MainMenu"); }

void MainMenuSceneController::OpenInfo() { SetActive(infoPanel, true); }
void MainMenuSceneController::CloseInfo() { SetActive(infoPanel, false); }

void MainMenuSceneController::ShowDownloadUpdatePanel() {
  // Does nothing while there are still levels to play.
  if (LevelsExhausted()) SetActive(downloadUpdatePanel, true);
}

void MainMenuSceneController::CloseDownloadUpdatePanel() { SetActive(downloadUpdatePanel, false); }

void MainMenuSceneController::OpenCheckUpdates() {
  PlatformServices& platform = PlatformServicesOf(engine());
  // The market scheme is Android's way to address the store app, so it opens only where something
  // handles it; a failure is logged and the menu carries on.
  const std::string address = "market://details?id=" + platform.productName();
  if (!platform.OpenAddress(address)) Log::Write("updates: could not open " + address + "; carrying on");
}

void MainMenuSceneController::Exit() {
  // Where the platform reports that it cannot quit, the button has no effect.
  if (PlatformServicesOf(engine()).canQuit()) engine().Quit();
}

void MainMenuAnimationEvents::GoToCutting() {
  if (SceneController) SceneController->Cutting();
}

}  // namespace qh

#pragma once
// The main menu ("MainMenu"): the current level and its blank on the display lathe, the
// choice of level mode, free mode (with a choice of blank) and gallery, and the way into the
// turning scene. After a completed level it opens on the blank selection with the badge of
// the level range; once every level is done it offers the update panel.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace qh {

class AchievementPanel;
class SceneObject;
class ShapeCollection;
class Text;
class WoodProfile;

class MainMenuSceneController : public Component {
 public:
  static constexpr const char* kCameraToWoodSelect = "MainMenuCameraToWoodSelect";

  WoodProfile* woodProfile = nullptr;
  ShapeCollection* shapeCollection = nullptr;
  Text* textMesh = nullptr;
  AchievementPanel* achievementPanel = nullptr;
  SceneObject* infoGO = nullptr;
  SceneObject* infoPanel = nullptr;
  SceneObject* downloadUpdatePanel = nullptr;
  SceneObject* StartButton = nullptr;
  SceneObject* UpdateButton = nullptr;
  SceneObject* StartPanel = nullptr;
  SceneObject* SelectWoodPanel = nullptr;
  std::vector<SceneObject*> HideObjectsWhenNextLevel;

  void Start() override;

  void StartGame();
  void StartRandomLevel() { StartGame(); }
  void StartCreate();
  void NextShape();
  void PreviousShape();
  // The displayed blank becomes the project; white fade into the turning scene.
  void Cutting();
  void OpenGallery();
  void Restart();
  void OpenInfo();
  void CloseInfo();
  void ShowDownloadUpdatePanel();
  void CloseDownloadUpdatePanel();
  // The store page of the game, through the platform; where nothing opens it, a log line.
  void OpenCheckUpdates();
  void InitRate() {}
  void Exit();

  // Past the last level, or every level completed once.
  bool LevelsExhausted() const;
  // What the counter shows: level + 1 "/" number of levels.
  static std::string LevelCounterText(int levelNr, size_t levelCount);

 private:
  void ShowSelectedShape();
};

class MainMenuAnimationEvents : public Component {
 public:
  MainMenuSceneController* SceneController = nullptr;
  // Fired by the menu's camera animation into the turning scene.
  void GoToCutting();
};

}  // namespace qh

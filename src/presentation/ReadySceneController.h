#pragma once
// The finished-piece scene: poses the piece in its scenery, scores a level, saves the project
// with its picture and thumbnail, and leads back to painting or on to the main menu.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"

namespace qh {

class LevelCompletedControll;
class ReadyWoodDialog;
class SceneObject;
class SceneriesControler;
class ShareClass;
class TransformController;
class TransformObjectByMouse;
class WoodProfileRenderer;

class ReadySceneController : public Component {
 public:
  qh::WoodProfileRenderer* WoodProfileRenderer = nullptr;
  qh::TransformObjectByMouse* TransformObjectByMouse = nullptr;
  qh::TransformController* TransformController = nullptr;
  qh::ShareClass* ShareClass = nullptr;
  qh::ReadyWoodDialog* ReadyWoodDialog = nullptr;
  qh::SceneriesControler* SceneriesControler = nullptr;
  SceneObject* Logo = nullptr;
  qh::LevelCompletedControll* LevelCompletedControll = nullptr;

  void Start() override;

  // Saves the project, its picture and its thumbnail under the project's name (overwriting
  // an earlier save of the same name) and shows the saved-project dialog. False, with a
  // message on screen, when a file could not be written.
  bool Done();
  // The gallery's thumbnail: the picture scaled in place to 640 wide (height in proportion),
  // as JPEG; `path` names it in errors.
  static std::vector<uint8_t> ThumbnailJpg(Texture& texture, const std::string& path);
  void Back();
  void ClickedOnName();
  void LoadMainMenu();

  // How the scene was entered (diagnostics and tests).
  enum class Entry { None, Gallery, Free, Level };
  Entry entry() const { return entry_; }
  int saveCount() const { return saveCount_; }
  static constexpr int kThumbnailWidth = 640;

 private:
  Routine SetDone();
  void ApplyHandOver();
  static void SaveProgress();
  Entry entry_ = Entry::None;
  int saveCount_ = 0;
};

}  // namespace qh

/*
 * Adds a history component to the controller's object and puts two buttons on the canvas that call
 * its Undo and Redo. Each button carries a small component that keeps asking the history whether
 * its step is possible and sets the button's state and colours to match. The canvas is found
 * through the control strip's parent, so the strip must be in the scene before AddUndoControls
 * runs.
 */
#include "scenes/UndoControls.h"

#include <string>

#include "content/ui/UiPictures.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/TurningHistory.h"
#include "scenes/Autoplayer.h"

namespace qh {

namespace {

// Greys a button out while there is nothing to undo (or redo).
class HistoryButton : public Component {
 public:
  TurningHistory* history = nullptr;
  bool redo = false;
  Button* button = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
  void Update() override {
    // The history and the button are required; the image and the label are optional and only lose
    // their recolouring when null.
    if (!history || !button) return;
    const bool can = redo ? history->CanRedo() : history->CanUndo();
    button->interactable = can;
    if (image) image->color = can ? Rgba{0.9f, 0.86f, 0.78f, 1} : Rgba{0.45f, 0.43f, 0.4f, 0.75f};
    if (label) label->color = can ? Rgba{0.12f, 0.1f, 0.08f, 1} : Rgba{0.2f, 0.19f, 0.18f, 0.8f};
  }
};

void AddButton(Scene& scene, SceneObject* canvas, TurningHistory* history, bool redo) {
  const std::string name = redo ? "Redo" : "Undo";
  // Bottom right, clear of the strip and of the chisel's usual reach.
  RectTransform* r = CreateWidget(scene, name, canvas, {1, 0}, {1, 0}, {redo ? -130.0f : -370.0f, 100}, {220, 160});
  auto* image = r->sceneObject()->AddComponent<Image>();
  // Nine slices, like the strip's buttons: crisp rounded ends at any size.
  image->type = ImageType::Sliced;
  image->border = {20, 20, 20, 20};
  image->texture = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {0.55f, 0.5f, 0.45f, 1});
  auto* button = r->sceneObject()->AddComponent<Button>();
  Text* label = CreateLabel(scene, "Label", r->sceneObject(), redo ? "REDO" : "UNDO", 30, Rgba{0.12f, 0.1f, 0.08f, 1},
                            TextAnchor::MiddleCenter);
  auto* look = r->sceneObject()->AddComponent<HistoryButton>();
  look->history = history;
  look->redo = redo;
  look->button = button;
  look->image = image;
  look->label = label;
  // The listener holds the bare history pointer, so the history has to live as long as the button
  // can be clicked.
  button->onClick.AddListener([history, redo] { redo ? history->Redo() : history->Undo(); });
}

}  // namespace

TurningHistory* AddUndoControls(Scene& scene, CuttingSceneController& controller, Autoplayer* player) {
  SceneObject* strip = scene.FindIncludingInactive("ControlStrip");
  if (!strip || !strip->transform.parent()) return nullptr;
  SceneObject* canvas = strip->transform.parent()->sceneObject();
  auto* history = controller.sceneObject()->AddComponent<TurningHistory>();
  // Assigned once, here: the controller needs its profile and tool set before this call.
  history->profile = controller.WoodProfile;
  history->tool = controller.Tool;
  CuttingSceneController* ctl = &controller;
  history->afterRestore = [ctl] { ctl->ResetToolTarget(); };
  // The player is asked anew at each call, so it must outlive the history; without a player the
  // hook stays unset.
  if (player) history->paused = [player] { return player->running(); };
  AddButton(scene, canvas, history, false);
  AddButton(scene, canvas, history, true);
  return history;
}

}  // namespace qh

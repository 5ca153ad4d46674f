/*
 * Builds the button in the control strip and ties it to a new Autoplayer on the turning
 * controller's own object. A press toggles the player; the button's look is not set by the press
 * but read back from the player on each update, so it stays right however the demonstration ends.
 */
#include "scenes/ShowMeControl.h"

#include "content/ui/UiPictures.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "lathe/CuttingSceneController.h"
#include "progress/GlobalSceneController.h"
#include "scenes/Autoplayer.h"

namespace qh {

namespace {

// Shows on the button whether the demonstration runs; hides the button outside the level mode.
class ShowMeButton : public Component {
 public:
  Autoplayer* player = nullptr;
  Text* label = nullptr;
  Image* image = nullptr;
  void Start() override {
    // Only the button is hidden; the Autoplayer sits on the controller's object, and
    // AddShowMeControl returns it in either mode.
    if (GlobalSceneController::Get().Mode != GameMode::Game) sceneObject()->SetActive(false);
  }
  void Update() override {
    if (!player) return;
    const bool on = player->running();
    if (label) label->text = on ? "STOP SHOWING" : "SHOW ME";
    if (image) image->color = on ? Rgba{1.0f, 0.78f, 0.35f, 1} : Rgba{0.9f, 0.86f, 0.78f, 1};
  }
};

}  // namespace

Autoplayer* AddShowMeControl(Scene& scene, CuttingSceneController& controller) {
  SceneObject* strip = scene.FindIncludingInactive("ControlStrip");
  // Returns before anything is created, so without a strip the controller's object gets no
  // Autoplayer either.
  if (!strip) return nullptr;
  // Between the chisel's speed buttons and the knobs.
  RectTransform* r = CreateWidget(scene, "ShowMe", strip, {0, 0.325f}, {1, 0.385f}, {0, 0}, {-10, -10});
  auto* image = r->sceneObject()->AddComponent<Image>();
  image->texture = ui::RoundedRectTexture(96, 48, 12, {1, 1, 1, 1}, {0.55f, 0.5f, 0.45f, 1});
  auto* button = r->sceneObject()->AddComponent<Button>();
  Text* label = CreateLabel(scene, "Label", r->sceneObject(), "SHOW ME", 30, Rgba{0.12f, 0.1f, 0.08f, 1},
                            TextAnchor::MiddleCenter);

  auto* player = controller.sceneObject()->AddComponent<Autoplayer>();
  player->controller = &controller;
  player->yieldToPlayer = true;
  auto* look = r->sceneObject()->AddComponent<ShowMeButton>();
  look->player = player;
  look->label = label;
  look->image = image;
  // The listener keeps a plain pointer, so the Autoplayer must live as long as the button can be
  // pressed.
  button->onClick.AddListener([player] { player->Toggle(); });
  return player;
}

}  // namespace qh

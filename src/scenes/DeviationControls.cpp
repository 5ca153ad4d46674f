/*
 * Builds the control that shows where the piece strays from the level's target: a button, a ribbon
 * over the silhouette, a readout and a colour scale. The entry function finds the objects named
 * Form and ControlStrip, so it has to run after both have been created. It links a scorer to a
 * display, and the button toggles that display.
 */
#include "scenes/DeviationControls.h"

#include "content/ui/UiPictures.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/DeviationDisplay.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"

namespace qh {

namespace {

// Only the level mode has a target to deviate from.
class LevelModeOnly : public Component {
 public:
  // Deactivates the whole object it sits on, so the button neither shows nor takes clicks. The
  // readout and the scale hang from the canvas, not from the button, so this does not switch them
  // off.
  void Start() override {
    if (GlobalSceneController::Get().Mode != GameMode::Game) sceneObject()->SetActive(false);
  }
};

Text* AddText(Scene& scene, SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize, TextAnchor alignment) {
  RectTransform* r = CreateWidget(scene, name, parent, anchor, pos, size);
  auto* t = r->sceneObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = {0.97f, 0.95f, 0.9f, 1};
  // Keeps the text from catching pointer input meant for a control beneath it.
  t->raycastTarget = false;
  return t;
}

// The colour scale: green to the tolerance, then yellow to red at three times it.
SceneObject* AddLegend(Scene& scene, SceneObject* canvas) {
  RectTransform* box = CreateWidget(scene, "DeviationScale", canvas, {1, 1}, {-230, -370}, {420, 70});
  RectTransform* bar = CreateWidget(scene, "Bar", box->sceneObject(), {0.5f, 1}, {0, -14}, {400, 24});
  auto* image = bar->sceneObject()->AddComponent<Image>();
  const int w = 120;
  auto tex = std::make_shared<Texture>(w, 1, TextureFormat::RGBA32, false);
  // Keeps the green and red ends from blending into each other at the bar's edges.
  tex->wrapMode = TextureWrap::Clamp;
  // Samples at texel centres with a tolerance of 1: texel 0 gives 0.0125, texel 39 gives 0.9875
  // and texel 40 gives 1.0125, so the tolerance falls a third of the way along.
  for (int x = 0; x < w; ++x) tex->SetPixel(x, 0, FormCompare::DeviationColor(3.0f * (static_cast<float>(x) + 0.5f) / w, 1));
  tex->Apply();
  image->texture = tex;
  image->raycastTarget = false;
  AddText(scene, box->sceneObject(), "Low", {0, 0}, {40, 16}, {80, 30}, "0", 22, TextAnchor::MiddleLeft);
  // Anchored at a third to match the bar's range of three tolerances; change both together.
  AddText(scene, box->sceneObject(), "Tolerance", {0.333f, 0}, {0, 16}, {160, 30}, "95 pts", 22, TextAnchor::MiddleCenter);
  AddText(scene, box->sceneObject(), "High", {1, 0}, {-50, 16}, {100, 30}, "x3", 22, TextAnchor::MiddleRight);
  return box->sceneObject();
}

}  // namespace

// Returns null, having added nothing, when the form, the strip or the strip's parent is missing.
DeviationDisplay* AddDeviationControls(Scene& scene, CuttingSceneController& controller) {
  SceneObject* form = scene.FindIncludingInactive("Form");
  SceneObject* strip = scene.FindIncludingInactive("ControlStrip");
  if (!form || !strip || !strip->transform.parent()) return nullptr;
  SceneObject* canvas = strip->transform.parent()->sceneObject();

  // Scores on demand only: as a component it would also take the A key as the development aid
  // that reshapes the piece.
  auto* compare = scene.CreateObject("LiveScore")->AddComponent<FormCompare>();
  compare->spriteDisplay = form->GetComponent<SpriteRenderer>();
  // Copied once here, so the controller must already hold its profile when this is called.
  compare->profileToCompare = controller.WoodProfile;
  compare->refreshTime = 0;
  compare->enabled = false;

  SceneObject* ribbon = scene.CreateObject("DeviationRibbon");
  // Parenting does not pass the layer on, so it is copied to have the ribbon drawn along with the
  // form.
  ribbon->layer = form->layer;
  ribbon->transform.SetParent(&form->transform, false);
  auto* display = ribbon->AddComponent<DeviationDisplay>();
  display->compare = compare;

  RectTransform* r = CreateWidget(scene, "ShowDeviation", canvas, {1, 1}, {-140, -100}, {240, 160});
  r->sceneObject()->AddComponent<LevelModeOnly>();
  auto* image = r->sceneObject()->AddComponent<Image>();
  image->type = ImageType::Sliced;
  image->border = {20, 20, 20, 20};
  image->texture = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {0.55f, 0.5f, 0.45f, 1});
  image->color = {0.9f, 0.86f, 0.78f, 1};
  auto* button = r->sceneObject()->AddComponent<Button>();
  CreateLabel(scene, "Label", r->sceneObject(), "WHY THIS\nSCORE?", 29, Rgba{0.12f, 0.1f, 0.08f, 1},
              TextAnchor::MiddleCenter);
  button->onClick.AddListener([display, image] {
    display->Toggle();
    // Read after the toggle, so the tint follows the display's actual state rather than counting
    // clicks.
    image->color = display->shown() ? Rgba{1.0f, 0.78f, 0.35f, 1} : Rgba{0.9f, 0.86f, 0.78f, 1};
  });

  display->readout = AddText(scene, canvas, "DeviationReadout", {1, 1}, {-250, -250}, {480, 110}, "", 30,
                             TextAnchor::MiddleRight);
  display->legend = AddLegend(scene, canvas);
  return display;
}

}  // namespace qh

/*
 * Assembles widgets out of engine components: a rectangle, a sliced rounded picture coloured
 * through its Image and, for buttons, a label and a listener. The two rounded textures are made
 * once and shared, so colour is set on each Image and not in the texture. Dialogs are returned
 * hidden, and FitPicture keeps correcting its own rectangle while the scene runs.
 */
#include "scenes/MenuUi.h"

#include <utility>

#include "content/ui/UiPictures.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "ui/GameStatements.h"
#include "ui/Statement.h"

namespace qh::menu_ui {

TexturePtr ButtonTexture() {
  static const TexturePtr t = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {0.6f, 0.55f, 0.48f, 1});
  return t;
}

TexturePtr PanelTexture() {
  static const TexturePtr t = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {1, 1, 1, 1});
  return t;
}

void Slice(Image* img, const TexturePtr& texture) {
  img->texture = texture;
  img->type = ImageType::Sliced;
  // With 22 pixels kept on each side, a 64-pixel picture has 64 - 2 * 22 = 20 pixels left in the
  // middle to stretch.
  img->border = {kSliceBorder, kSliceBorder, kSliceBorder, kSliceBorder};
  img->borderPixelsPerUnit = 1;
}

Text* Label(Scene& scene, SceneObject* parent, const std::string& text, float size, Rgba color, TextAnchor align,
            const char* name) {
  return CreateLabel(scene, name, parent, text, size, color, align);
}

Image* Panel(SceneObject* obj, Rgba color, bool blocking) {
  auto* img = obj->AddComponent<Image>();
  Slice(img, PanelTexture());
  img->color = color;
  img->raycastTarget = blocking;
  return img;
}

Button* MakeButton(Scene& scene, SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                   Vec2 position, Vec2 size, Rgba color, std::function<void()> onClick, float fontSize) {
  RectTransform* r = CreateWidget(scene, name, parent, anchor, position, size);
  auto* img = r->sceneObject()->AddComponent<Image>();
  Slice(img, ButtonTexture());
  img->color = color;
  auto* b = r->sceneObject()->AddComponent<Button>();
  CreateLabel(scene, "Label", r->sceneObject(), text, fontSize, kLabel, TextAnchor::MiddleCenter, {10, 6});
  // The returned button can be given further listeners; this one is simply the first.
  b->onClick.AddListener(std::move(onClick));
  return b;
}

SceneObject* Dialog(Scene& scene, SceneObject* canvas, const std::string& name, Vec2 size, SceneObject** panelOut) {
  RectTransform* blocker = CreateStretched(scene, name, canvas);
  auto* dim = blocker->sceneObject()->AddComponent<Image>();
  dim->color = {0, 0, 0, 0.55f};  // takes the pointer: nothing under a dialog is pressed
  RectTransform* panel = CreateWidget(scene, "Panel", blocker->sceneObject(), {0.5f, 0.5f}, {0, 0}, size);
  Panel(panel->sceneObject(), {0.16f, 0.13f, 0.11f, 1}, true);
  if (panelOut) *panelOut = panel->sceneObject();
  // Hiding the blocker hides the panel too, as the panel is its child; callers fill the panel and
  // then activate the blocker.
  blocker->sceneObject()->SetActive(false);
  return blocker->sceneObject();
}

void FitPicture::LateUpdate() {
  auto* img = GetComponent<Image>();
  TexturePtr t = img ? img->drawnTexture() : nullptr;
  if (!t || t->width() <= 0 || t->height() <= 0 || box.x <= 0 || box.y <= 0) return;
  const Rect uv = img->uvRect();
  // Only the part of the texture inside the uv rectangle counts, so a cropped picture is fitted by
  // its crop.
  const float aspect = static_cast<float>(t->width()) * uv.width / (static_cast<float>(t->height()) * uv.height);
  // Starts from the box and not from the last size, so running every frame never shrinks the
  // picture step by step. A 1920 x 1080 picture in a 400 x 300 box has aspect 1.78 against 1.33,
  // keeps the width and becomes 400 x 225.
  Vec2 size = box;
  if (box.x / box.y > aspect)
    size.x = box.y * aspect;
  else
    size.y = box.x / aspect;
  RectTransform::Of(sceneObject())->sizeDelta = size;
}

Statement* StatementLine(RectTransform* rect, SceneObject* owner, Rgba color) {
  auto* text = rect->sceneObject()->AddComponent<Text>();
  text->fontSize = 34;
  text->color = color;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  auto* statement = rect->sceneObject()->AddComponent<Statement>();
  statement->textComponent = text;
  // Each call adds another GameStatements to the owner, so call this once per owner.
  owner->AddComponent<GameStatements>()->Statement = statement;
  return statement;
}

}  // namespace qh::menu_ui

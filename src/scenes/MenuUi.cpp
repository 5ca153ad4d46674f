#include "scenes/MenuUi.h"

#include <map>
#include <utility>

#include "content/ui/UiPictures.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace qh::menu_ui {

TexturePtr ButtonTexture() {
  static const TexturePtr t = ui::RoundedRectTexture(96, 48, 14, {1, 1, 1, 1}, {0.6f, 0.55f, 0.48f, 1});
  return t;
}

TexturePtr PanelTexture() {
  static const TexturePtr t = ui::RoundedRectTexture(96, 64, 16, {1, 1, 1, 1}, {1, 1, 1, 1});
  return t;
}

Text* Label(Scene& scene, SceneObject* parent, const std::string& text, float size, Rgba color, TextAnchor align,
            const char* name) {
  return CreateLabel(scene, name, parent, text, size, color, align);
}

Image* Panel(SceneObject* obj, Rgba color, bool blocking) {
  auto* img = obj->AddComponent<Image>();
  // Drawn at half the panel's size so that its corners keep their radius when stretched.
  const Vec2 size = RectTransform::Of(obj)->size();
  if (size.x >= 32 && size.y >= 32) {
    static std::map<std::pair<int, int>, TexturePtr> made;
    const std::pair<int, int> key{static_cast<int>(size.x / 2), static_cast<int>(size.y / 2)};
    TexturePtr& t = made[key];
    if (!t) t = ui::RoundedRectTexture(key.first, key.second, 14, {1, 1, 1, 1}, {1, 1, 1, 1});
    img->texture = t;
  } else {
    img->texture = PanelTexture();
  }
  img->color = color;
  img->raycastTarget = blocking;
  return img;
}

Button* MakeButton(Scene& scene, SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                   Vec2 position, Vec2 size, Rgba color, std::function<void()> onClick, float fontSize) {
  RectTransform* r = CreateWidget(scene, name, parent, anchor, position, size);
  auto* img = r->sceneObject()->AddComponent<Image>();
  img->texture = ButtonTexture();
  img->color = color;
  auto* b = r->sceneObject()->AddComponent<Button>();
  Label(scene, r->sceneObject(), text, fontSize, kLabel);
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
  blocker->sceneObject()->SetActive(false);
  return blocker->sceneObject();
}

}  // namespace qh::menu_ui

/*
 * Finds the tile's widgets by their position among the children and copies the picture and name
 * into them. SetContent can run before Start, so it looks the widgets up itself if that has not
 * happened yet. Start then searches again and applies the content once more if both sprite and
 * name are set.
 */
#include "menus/ContentScript.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qh {

void ContentScript::FindWidgets() {
  found_ = true;
  const Transform& t = transform();
  // A child that is absent leaves its pointer as it was, null at first, and SetContent skips null
  // widgets.
  if (t.childCount() > 0) {
    Transform* first = t.GetChild(0);
    ImageComp = first->sceneObject()->GetComponent<Image>();
    if (first->childCount() > 0) SelectedImageComp = first->GetChild(0)->sceneObject()->GetComponent<Image>();
  }
  if (t.childCount() > 1) NameComp = t.GetChild(1)->sceneObject()->GetComponent<Text>();
}

void ContentScript::Start() {
  FindWidgets();
  if (Sprite && !Name.empty()) SetContent(Sprite, Name);
}

void ContentScript::SetContent(SpritePtr sprite, const std::string& name) {
  if (!found_) FindWidgets();
  Sprite = std::move(sprite);
  Name = name;
  for (Image* img : {ImageComp, SelectedImageComp})
    if (img) {
      img->sprite = Sprite;
      img->texture = nullptr;
      // A tile without a picture shows the empty frame.
      img->color = Sprite ? Rgba{1, 1, 1, 1} : Rgba{0.3f, 0.27f, 0.24f, 1};
    }
  if (NameComp) NameComp->text = Name;
}

}  // namespace qh

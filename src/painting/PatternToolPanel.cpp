/*
 * Builds the pattern elements and remembers which one was chosen. A button click runs
 * ColorSelected, which passes the element to SelectPattern; that stores its number and moves the
 * tint. GetPattern later turns the number into a texture for Painter.
 */
#include "painting/PatternToolPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace qh {

void PatternToolPanel::GenerateElements() {
  for (size_t i = 0; i < SpritesView.size(); ++i) {
    SceneObject* obj = AddElement();
    if (!obj) continue;
    auto* e = obj->GetComponent<PatternToolElement>();
    if (!e) e = obj->AddComponent<PatternToolElement>();
    e->patternToolPanel = this;
    // AddElement has already appended the object, so the last index is its own: 0 for the first.
    e->nr = static_cast<int>(GOList.size()) - 1;
    e->tesxture = i < Textures.size() ? Textures[i] : nullptr;
    e->spriteView = SpritesView[i];
    e->UpdatePattern();
  }
}

void PatternToolPanel::SelectPattern(PatternToolElement& e) {
  SelectedItem = e.nr;
  ChangeSelectorPosition(e.sceneObject());
}

TexturePtr PatternToolPanel::GetPattern() const {
  // With no valid choice the result is null, and Painter then stamps nothing.
  if (SelectedItem < 0 || static_cast<size_t>(SelectedItem) >= Textures.size()) return nullptr;
  return Textures[static_cast<size_t>(SelectedItem)];
}

void PatternToolElement::Start() {
  if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { ColorSelected(); });
}

void PatternToolElement::UpdatePattern() {
  SceneObject* o = sceneObject();
  // The preview sits on the first child, apart from the element's own Image, which
  // ChangeSelectorPosition tints.
  if (!o || o->transform.childCount() == 0) return;
  if (auto* img = o->transform.GetChild(0)->sceneObject()->GetComponent<Image>()) {
    img->sprite = spriteView;
    img->color = {1, 1, 1, 1};
  }
}

void PatternToolElement::ColorSelected() {
  if (patternToolPanel) patternToolPanel->SelectPattern(*this);
}

}  // namespace qh

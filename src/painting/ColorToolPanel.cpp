/*
 * Builds one clickable element per palette colour and leads a click back to the panel.
 * GenerateElements gives each element its panel, number and colour; the element's button listener
 * then calls ColorSelected, which hands the element to SelectColor. The panel keeps only the
 * number, and GetColor looks the colour up in Colors by it.
 */
#include "painting/ColorToolPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "painting/CurrentPaintingBox.h"

namespace qh {

namespace {
// The image of an element's first child, where the element shows its colour or pattern.
Image* FirstChildImage(SceneObject* element) {
  if (!element || element->transform.childCount() == 0) return nullptr;
  return element->transform.GetChild(0)->sceneObject()->GetComponent<Image>();
}
}  // namespace

void ColorToolPanel::GenerateElements() {
  for (const Rgba& c : Colors) {
    SceneObject* obj = AddElement();
    if (!obj) continue;
    auto* e = obj->GetComponent<ColorToolElement>();
    if (!e) e = obj->AddComponent<ColorToolElement>();
    e->colorToolPanel = this;
    // Read after AddElement has run, so the number is the last index in GOList.
    e->nr = static_cast<int>(GOList.size()) - 1;
    e->Color = c;
    e->UpdateColor();
  }
}

void ColorToolPanel::SelectColor(ColorToolElement& e) {
  SelectedItem = e.nr;
  if (sceneObject()) sceneObject()->SetActive(false);
  if (CurrentPaintingBox) CurrentPaintingBox->SetColor(e.Color);
  Choosed();
}

Rgba ColorToolPanel::GetColor() const {
  // The negative case is tested before the cast, which would turn it into a huge index.
  if (SelectedItem < 0 || static_cast<size_t>(SelectedItem) >= Colors.size()) return {1, 1, 1, 1};
  return Colors[static_cast<size_t>(SelectedItem)];
}

void ColorToolElement::Start() {
  // The listener holds a plain pointer to this element, so it must not fire once the element is
  // gone.
  if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { ColorSelected(); });
}

void ColorToolElement::UpdateColor() {
  if (Image* img = FirstChildImage(sceneObject())) img->color = Color;
}

void ColorToolElement::ColorSelected() {
  if (colorToolPanel) colorToolPanel->SelectColor(*this);
}

}  // namespace qh

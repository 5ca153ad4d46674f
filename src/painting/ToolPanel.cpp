/*
 * Shared base of the option panels: elements are built once, on first need, and laid out one after
 * another, each placed from its predecessor. GOList holds them in creation order, which is also
 * their numbering.
 */
#include "painting/ToolPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "painting/Painter.h"
#include "painting/PaintingToolPanel.h"

namespace qh {

void ToolPanel::StartElements() {
  if (generated) return;
  // The size must be known before GenerateElements, because AddElement wraps against it.
  if (sceneObject()) panelSize = RectTransform::Of(sceneObject())->size();
  GenerateElements();
  generated = true;
}

SceneObject* ToolPanel::GetElementAt(int n) {
  // Builds the elements if need be, so an element can be fetched before the panel was ever opened.
  StartElements();
  if (n < 0 || static_cast<size_t>(n) >= GOList.size()) return nullptr;
  return GOList[static_cast<size_t>(n)];
}

SceneObject* ToolPanel::AddElement() {
  if (!ElementTemplate || !sceneObject()) return nullptr;
  SceneObject* e = ElementTemplate(*sceneObject());
  if (!e) return nullptr;
  e->transform.SetParent(&sceneObject()->transform, false);
  e->transform.SetLocalScale({1, 1, 1});
  RectTransform* r = RectTransform::Of(e);
  // Positions are offsets from the panel's top-left corner to the element's.
  r->anchorMin = r->anchorMax = {0, 1};
  r->pivot = {0, 1};
  const Vec2 size = r->sizeDelta;
  const Vec2 F = FirstElementPosition, D = NextElementDiff;
  Vec2 p = F;
  if (!GOList.empty()) {
    const Vec2 L = RectTransform::Of(GOList.back())->anchoredPosition;
    if (Horizontal) {
      p = {L.x + D.x, L.y};
      // With a panel 200 wide, elements 50 wide, F.x 10 and D.x 60, elements start at 10, 70 and
      // 130; the next would end at 240, so it starts a new row at 10.
      if (Wrap && p.x + size.x > panelSize.x) p = {F.x, L.y + D.y};
    } else {
      p = {L.x, L.y + D.y};
      // Heights count downwards from the top, so the lower edge is compared with minus the panel's
      // height.
      if (Wrap && p.y - size.y < -panelSize.y) p = {L.x + D.x, F.y};
    }
  }
  r->anchoredPosition = p;
  GOList.push_back(e);
  return e;
}

// Marks by tint alone: the chosen element gets kChosenTint and the others go back to white, so
// null clears the mark.
void ToolPanel::ChangeSelectorPosition(SceneObject* element) {
  for (SceneObject* e : GOList)
    if (auto* img = e ? e->GetComponent<Image>() : nullptr) img->color = e == element ? kChosenTint : Rgba{1, 1, 1, 1};
}

void ToolPanel::Choosed() {
  if (PaintingToolPanel && PaintingToolPanel->Painter) PaintingToolPanel->Painter->activePainting = true;
}

}  // namespace qh

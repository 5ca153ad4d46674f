/*
 * Keeps the tiles in Contents in the order they were added, and a tile's index there decides its
 * cell in the grid. AddContent neither places a tile nor resizes the grid, so callers must follow
 * it with RefreshContentsPositions, which also updates the height. The selection is not stored
 * here but read from the toggle group when asked for.
 */
#include "menus/ContentCreator.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "menus/ContentScript.h"

namespace qh {

void ContentCreator::AddContent(SpritePtr sprite, const std::string& name) {
  if (!ContentTemplate) return;
  SceneObject* tile = ContentTemplate(sceneObject());
  if (!tile) return;
  auto* content = tile->GetComponent<ContentScript>();
  if (!content) content = tile->AddComponent<ContentScript>();
  content->SetContent(std::move(sprite), name);
  Contents.push_back(content);
  if (auto* toggle = tile->GetComponent<Toggle>(); toggle && toggleGroup) toggle->SetGroup(toggleGroup);
}

ContentScript* ContentCreator::GetSelectedElement() const {
  if (!toggleGroup) return nullptr;
  for (Toggle* t : toggleGroup->ActiveToggles())
    if (auto* c = t->sceneObject()->GetComponent<ContentScript>()) return c;
  return nullptr;
}

void ContentCreator::RefreshContentsPositions() {
  const int32_t columns = maxColumns > 0 ? maxColumns : 1;
  // Only the first maxRows x columns tiles get a position, nine for 3 x 3. A negative maxRows
  // counts as zero, since the cast would otherwise turn it into a huge number.
  const size_t placed = static_cast<size_t>(std::max(0, maxRows)) * static_cast<size_t>(columns);
  for (size_t k = 0; k < Contents.size() && k < placed; ++k) {
    const float col = static_cast<float>(static_cast<int32_t>(k) % columns);
    // The grid fills row by row: with three columns, index 4 lands in column 1, row 1.
    const float row = static_cast<float>(static_cast<int32_t>(k) / columns);
    RectTransform::Of(Contents[k]->sceneObject())->anchoredPosition =
        firstContentPos + Vec2{contentDistance.x * col, contentDistance.y * row};
  }
  RefreshContentHeight();
}

void ContentCreator::RefreshContentHeight() {
  const int32_t columns = maxColumns > 0 ? maxColumns : 1;
  // Whole division plus one: 7 tiles in 3 columns give 3 rows, 9 give 4, and an empty grid still
  // has one.
  const float rows = static_cast<float>(static_cast<int32_t>(Contents.size()) / columns + 1);
  RectTransform* r = RectTransform::Of(sceneObject());
  // The row distance is negative when rows run downwards, but a height must be positive.
  r->sizeDelta = {0, std::fabs(rows * contentDistance.y)};
}

void ContentCreator::DeleteAllContents() {
  for (ContentScript* c : Contents) {
    // Out of the group at once: a tile on its way out must not count as selected.
    if (auto* toggle = c->sceneObject()->GetComponent<Toggle>()) {
      toggle->SetIsOnWithoutNotify(false);
      toggle->SetGroup(nullptr);
    }
    c->sceneObject()->SetActive(false);
    c->scene().Destroy(c->sceneObject());
  }
  Contents.clear();
}

}  // namespace qh

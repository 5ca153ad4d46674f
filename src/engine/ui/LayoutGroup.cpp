/*
 * Lays out the active child rectangles of a group in a row, a column or a grid. Each Arrange
 * measures its content against the padded area, turns the leftover space into an offset through
 * childAlignment and passes positions to Place, which counts right and down from the parent's top
 * left corner. Children keep their size in the linear group but take cellSize in the grid.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace qh {

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
  std::vector<RectTransform*> r;
  for (Transform* t : transform().children()) {
    SceneObject* o = t->sceneObject();
    if (o->destroyed() || !o->activeSelf()) continue;
    if (auto* rt = o->GetComponent<RectTransform>()) r.push_back(rt);
  }
  return r;
}

void LayoutGroup::Place(RectTransform* c, float x, float yDown) const {
  c->anchorMin = c->anchorMax = {0, 1};
  Vec2 s = c->size();
  // Positions the pivot, not the corner: a 100x40 child with a centred pivot at x = 10, yDown = 20
  // gets (60, -40).
  c->anchoredPosition = {x + c->pivot.x * s.x, -(yDown + (1 - c->pivot.y) * s.y)};
  c->SyncFromParent();
}

void LinearLayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  auto kids = ActiveChildren();
  Vec2 area = self->size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  float along = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 s = kids[i]->size();
    along += (horizontal ? s.x : s.y) + (i ? spacing : 0);
  }
  float freeAlong = (horizontal ? area.x : area.y) - along;
  // Alignment y counts from the bottom while pos runs down, hence 1 - y. Content longer than the
  // area makes freeAlong negative, so centred children overhang both ends equally.
  float pos = (horizontal ? childAlignment.x : 1 - childAlignment.y) * freeAlong;
  for (RectTransform* c : kids) {
    Vec2 s = c->size();
    if (horizontal) {
      float y = (1 - childAlignment.y) * (area.y - s.y);
      Place(c, padding.left + pos, padding.top + y);
      pos += s.x + spacing;
    } else {
      float x = childAlignment.x * (area.x - s.x);
      Place(c, padding.left + x, padding.top + pos);
      pos += s.y + spacing;
    }
  }
}

int GridLayoutGroup::ColumnCount() const {
  int n = static_cast<int>(ActiveChildren().size());
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up, so 7 children in 3 rows get 3 columns.
    return std::max(1, (n + rows - 1) / rows);
  }
  auto* self = GetComponent<RectTransform>();
  float w = self ? self->size().x - padding.left - padding.right : 0;
  float step = cellSize.x + spacing.x;
  // The last column has no gap after it, so one spacing is added first: a width of 320 with cells
  // of 100 and gaps of 10 gives 330 / 110 = 3.
  int cols = step > 0 ? static_cast<int>(std::floor((w + spacing.x) / step)) : 1;
  return std::max(1, cols);
}

void GridLayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  auto kids = ActiveChildren();
  int cols = ColumnCount();
  int n = static_cast<int>(kids.size());
  int rows = (n + cols - 1) / cols;
  // Counts only columns in use, so two children in a five-column grid are aligned as a pair.
  int usedCols = std::min(cols, std::max(n, 1));
  Vec2 area = self->size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  float cw = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  float ch = rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
  float ox = padding.left + childAlignment.x * (area.x - cw);
  float oy = padding.top + (1 - childAlignment.y) * (area.y - ch);
  for (int i = 0; i < n; ++i) {
    RectTransform* c = kids[static_cast<size_t>(i)];
    c->anchorMin = c->anchorMax = {0, 1};
    c->sizeDelta = cellSize;
    int col = i % cols, row = i / cols;
    Place(c, ox + col * (cellSize.x + spacing.x), oy + row * (cellSize.y + spacing.y));
  }
}

}  // namespace qh

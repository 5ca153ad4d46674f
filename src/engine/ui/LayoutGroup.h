#pragma once
// Places the active children of a widget in a row, a column or a grid, from the top-left
// of the padded rectangle. Children keep their own sizes (a grid gives each the cell size).
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  // Where the content sits in the free space: (0, 1) top-left, (0.5, 0.5) centred.
  Vec2 childAlignment{0, 1};
  virtual void Arrange() = 0;

 protected:
  std::vector<RectTransform*> ActiveChildren() const;
  // Puts a child's top-left corner at (x, down from the top) of this rectangle.
  void Place(RectTransform* child, float x, float yDown) const;
};

class LinearLayoutGroup : public LayoutGroup {
 public:
  bool horizontal = true;
  float spacing = 0;
  void Arrange() override;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() { horizontal = true; }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() { horizontal = false; }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  // Columns used for the present rectangle and child count.
  int ColumnCount() const;
  void Arrange() override;
};

}  // namespace qh

#pragma once
// A widget's rectangle, laid out in its parent's rectangle. Under a screen canvas the
// object's world space is the screen in pixels (origin bottom-left), so a widget's world
// corners are its screen corners.
#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class Canvas;
class SceneObject;

class RectTransform : public Component {
 public:
  // Anchors and pivot are fractions of the parent's rectangle / of this rectangle.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Offset of the pivot from the anchor point (the anchors blended by the pivot), in the
  // parent's units. A direct write to the object's local position is taken over at the
  // next layout, so code that places widgets through the Transform keeps working.
  Vec2 anchoredPosition{0, 0};
  // Size beyond the anchors' span: the size itself when both anchors coincide.
  Vec2 sizeDelta{100, 100};

  // This object's RectTransform, added when missing.
  static RectTransform* Of(SceneObject* obj);

  // The rectangle in this object's local units, relative to the pivot.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  void SetSize(Vec2 s);  // keeps the anchors, adjusts sizeDelta
  // Places the pivot at a local position of the parent (z kept).
  void SetLocalPosition(Vec2 p);

  // Brings this rectangle and its parents up to date with the screen, then answers in
  // screen pixels. Corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> ScreenCorners();
  Rect ScreenRect();   // bounding box of the corners
  Vec2 ScreenCenter();  // the rectangle's centre (not the pivot)
  Vec2 ScreenSize();    // rect size times the world scale
  bool ContainsScreenPoint(Vec2 p);
  // The same without laying out first (for a walk that has just laid everything out).
  bool ContainsScreenPointAsLaidOut(Vec2 p) const;

  // Layout of this object alone from its parent's present rectangle.
  void SyncFromParent();
  // Layout of the chain from the root canvas down to this object.
  void Refresh();
  Canvas* rootCanvas() const;

 private:
  Rect ParentRect() const;
  Vec2 AnchorReference() const;  // where the pivot sits when anchoredPosition is zero
  void Place(Vec2 ref);
  bool written_ = false;
  Vec2 lastWritten_;
};

}  // namespace qh

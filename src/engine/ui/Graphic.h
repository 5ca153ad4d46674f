#pragma once
// A widget that draws: its quads go into the UI draw list; as a raycast target it also
// takes pointer hits (and so blocks what lies under it).
#include <array>

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawList.h"

namespace qh {

class RectTransform;

class Graphic : public Component {
 public:
  Rgba color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Appends this widget's quads; toScreen maps the local rectangle to pixels.
  virtual void AddQuads(UiDrawList& out, const Mat4& toScreen, const Rect& local, Rgba tint) = 0;

 protected:
  static UiQuad MakeQuad(const Mat4& toScreen, const std::array<Vec2, 4>& localCorners, const std::array<Vec2, 4>& uvs,
                         const TexturePtr& tex, Rgba c);
};

}  // namespace qh

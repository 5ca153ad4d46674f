/*
 * Gives drawing widgets their rectangle and builds their quads: four local corners go through the
 * matrix at z = 0, while texture coordinates and colour pass through unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace qh {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(sceneObject()); }

UiQuad Graphic::MakeQuad(const Mat4& m, const std::array<Vec2, 4>& lc, const std::array<Vec2, 4>& uvs,
                         const TexturePtr& tex, Rgba c) {
  UiQuad q;
  q.texture = tex;
  for (size_t i = 0; i < 4; ++i) q.corners[i] = m.MultiplyPoint3x4({lc[i].x, lc[i].y, 0}).xy();
  q.uvs = uvs;
  q.color = c;
  return q;
}

}  // namespace qh

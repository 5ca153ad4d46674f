#pragma once
// A named picture with a pixels-per-unit scale and an ordered outline of vertices
// (in sprite units, relative to the pivot).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Texture.h"

namespace qh {

struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect rect;                 // pixels of the texture used
  Vec2 pivot{0.5f, 0.5f};    // fraction of rect
  float pixelsPerUnit = 100;
  std::vector<Vec2> vertices;  // outline, in units
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace qh

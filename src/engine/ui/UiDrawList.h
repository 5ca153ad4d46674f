#pragma once
// What the widgets of all loaded scenes look like this frame, flattened for a renderer:
// screen-space quads in pixels (origin bottom-left), in drawing order (first = bottom).
// Blend each quad over what is below with straight alpha (src_alpha, one_minus_src_alpha);
// the fragment colour is texture(uv) * color, a null texture reading as opaque white.
// Draw without face culling or depth test. Glyphs are ordinary quads on the font atlas (white RGB, coverage in alpha).
// A renderer calls BuildUiDrawList once per frame after the cameras, with pixels mapped to
// clip space as x' = 2x / screenWidth - 1, y' = 2y / screenHeight - 1 (no y flip: y is up).
// Textures are uploaded the same way as mesh textures (Texture::Apply marks a change).
#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Texture.h"

namespace qh {

class Engine;

struct UiQuad {
  TexturePtr texture;            // null = white
  // Corners in the order bottom-left, top-left, top-right, bottom-right of the quad as
  // drawn; draw it as the triangles (0, 1, 2) and (2, 3, 0). A partly filled image may give
  // quads with two equal corners (triangles in effect).
  std::array<Vec2, 4> corners{};
  std::array<Vec2, 4> uvs{};     // texture coordinates (v = 0 at the texture's bottom row)
  Rgba color{1, 1, 1, 1};
};

struct UiDrawList {
  int screenWidth = 0;   // pixels the quads were laid out for
  int screenHeight = 0;
  std::vector<UiQuad> quads;
};

// The widgets of every active canvas of the loaded scenes, canvases by ascending sort order
// (then scene load order), each canvas's widgets in hierarchy order (parents below children,
// earlier siblings below later ones).
UiDrawList BuildUiDrawList(const Engine& engine);

}  // namespace qh

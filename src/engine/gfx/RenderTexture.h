#pragma once
// An offscreen target a camera draws into; a backend can read it back into a Texture.
#include <memory>

#include "engine/gfx/Texture.h"

namespace qh {

class RenderTexture {
 public:
  RenderTexture(int w, int h) : width(w), height(h) {}
  int width, height;
  int antiAliasing = 1;
  // Filled by the backend after the camera rendered into this target (null backend: clear colour).
  TexturePtr readback;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace qh

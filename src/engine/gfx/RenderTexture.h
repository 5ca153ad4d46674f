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
  // Filled by the backend after each draw of a camera into this target (a width x height
  // RGBA32 texture, rows from the bottom; the null backend fills it with the camera's clear
  // colour). The same Texture object is refilled and Apply()'d while the size stays.
  TexturePtr readback;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace qh

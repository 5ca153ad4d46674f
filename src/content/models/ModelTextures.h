#pragma once
// Procedural surface pictures for the workshop props (deterministic, from seeds).
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/gfx/Texture.h"

namespace qh::models {

// Floor boards running along x, with grain and per-board shade.
TexturePtr PlankTexture(int size = 256, uint32_t seed = 11);
// Slightly mottled paint or metal of a base colour.
TexturePtr MottledTexture(Rgba base, float variation, int size = 64, uint32_t seed = 3);
// Long-grain wood for tool handles (grain along v).
TexturePtr HandleWoodTexture(int size = 128, uint32_t seed = 5);
// Abrasive grit.
TexturePtr GritTexture(int size = 128, uint32_t seed = 7);

// Smooth value noise in [0, 1] on a lattice of the given period.
float ValueNoise(float x, float y, uint32_t seed);

}  // namespace qh::models

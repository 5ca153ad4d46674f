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

// Painted cast iron: a slightly mottled coat over the casting's fine grain; tiles seamlessly.
TexturePtr CastIronPaintTexture(Rgba base, int size = 256, uint32_t seed = 21);
// Detail map for painted parts, read through the second texture channel and doubled over the
// paint: neutral (0.5) on the open face, darker towards the face's edges and corners where
// grime and oil collect.
TexturePtr PaintEdgeTexture(int size = 64, uint32_t seed = 23);
// Machined steel: fine tooling marks as lines of constant v (rings on turned faces, whose v
// runs along the profile), a faint brushed streak along u; tiles seamlessly.
TexturePtr MachinedSteelTexture(Rgba base, int size = 128, uint32_t seed = 25);
// Hand-scraped steel, as on the ways of a machine: rows of crescent flakes whose direction
// alternates like a chequerboard, over a fine grind; tiles seamlessly.
TexturePtr ScrapedSteelTexture(Rgba base, int size = 128, uint32_t seed = 27);

// Smooth value noise in [0, 1] on the integer lattice.
float ValueNoise(float x, float y, uint32_t seed);
// The same on a lattice that repeats every periodX by periodY cells, for pictures that tile.
float TileNoise(float x, float y, int periodX, int periodY, uint32_t seed);

}  // namespace qh::models

/*
 * Paints the props' surface pictures pixel by pixel from hashed noise. A hash turns whole
 * coordinates and a seed into bits, which are scaled to 0..1 and, where soft shapes are wanted,
 * blended between lattice points. Each picture function works out a brightness factor per pixel
 * from such values, applies it to a colour, and calls Apply once after the last pixel is set.
 * Nothing is kept between calls. Layers within a picture mostly take offset seeds, so that their
 * patterns do not line up.
 */
#include "content/models/ModelTextures.h"

#include <cmath>
#include <utility>

#include "engine/core/Mathf.h"

namespace qh::models {

namespace {
// The casts and products wrap modulo 2^32, so negative coordinates are valid input.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps the low 24 bits, which a float holds exactly; both 0 and 1 can occur.
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f; }
// The slope is zero at 0 and 1, so neighbouring noise cells join without a visible crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }
Rgba Clamp(Rgba c) {
  auto q = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
  return {q(c.r), q(c.g), q(c.b), 1};
}
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  // floor, not a plain cast, keeps the fraction in 0..1 below zero: x = -0.25 gives cell -1 and
  // fraction 0.75.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = Smooth(x - static_cast<float>(ix)), fy = Smooth(y - static_cast<float>(iy));
  float a = Unit(Hash(ix, iy, seed)), b = Unit(Hash(ix + 1, iy, seed));
  float c = Unit(Hash(ix, iy + 1, seed)), d = Unit(Hash(ix + 1, iy + 1, seed));
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float TileNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  if (periodX < 1) periodX = 1;
  if (periodY < 1) periodY = 1;
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - static_cast<float>(ix)), fy = Smooth(y - static_cast<float>(iy));
  auto at = [&](int cx, int cy) {
    // The second modulo brings negative cells into range: with a period of 4, cell -1 becomes 3,
    // and cell 4 becomes 0, so the last cell blends into the first.
    return Unit(Hash(((cx % periodX) + periodX) % periodX, ((cy % periodY) + periodY) % periodY, seed));
  };
  const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

TexturePtr CastIronPaintTexture(Rgba base, int size, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "CastIronPaint";
  t->filterMode = TextureFilter::Trilinear;
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Dividing by size rather than size - 1 leaves u = 1 to the next repeat's first pixel. The
      // seam closes because each noise period below equals its multiplier; change them together.
      const float u = static_cast<float>(x) / s, v = static_cast<float>(y) / s;
      // Broad unevenness of the coat, a finer cloud, and the casting's sand grain under it.
      const float broad = TileNoise(u * 3, v * 3, 3, 3, seed) - 0.5f;
      const float cloud = TileNoise(u * 12, v * 12, 12, 12, seed + 1) - 0.5f;
      const float grain = Unit(Hash(x, y, seed + 2)) - 0.5f;
      // The three layers move k by at most 0.0875 either way before pores are applied.
      float k = 1 + 0.09f * broad + 0.05f * cloud + 0.035f * grain;
      // Now and then a pore of the casting the paint did not fill.
      if (Unit(Hash(x, y, seed + 3)) > 0.996f) k *= 0.8f;
      t->SetPixel(x, y, Clamp({base.r * k, base.g * k, base.b * k, 1}));
    }
  t->Apply();
  return t;
}

TexturePtr PaintEdgeTexture(int size, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "PaintEdge";
  t->wrapMode = TextureWrap::Clamp;
  // Here the last pixel must land exactly on 1, the opposite edge, so size has to be at least 2.
  const float s = static_cast<float>(size - 1);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / s, v = static_cast<float>(y) / s;
      // 0 on an edge, 1 at the end of the edge band (uv 0.2) and beyond.
      auto reach = [](float w) { return Mathf::Clamp01(std::fmin(w, 1 - w) / 0.2f); };
      const float ru = reach(u), rv = reach(v);
      // Corners, where two edges meet, collect most.
      const float open = Smooth(ru) * Smooth(rv);
      const float smudge = 0.85f + 0.3f * ValueNoise(u * 9, v * 9, seed);
      // Gives exactly 0.5 where open is 1, and 0.3275 to 0.3725 on the edge itself, depending on
      // the smudge.
      const float k = 0.5f * (1 - 0.3f * (1 - open) * smudge);
      t->SetPixel(x, y, {k, k, k, 1});
    }
  t->Apply();
  return t;
}

TexturePtr MachinedSteelTexture(Rgba base, int size, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "MachinedSteel";
  t->filterMode = TextureFilter::Trilinear;
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    const float v = static_cast<float>(y) / s;
    // Tooling marks: a fine feed pitch with a slower chatter across it, and a few deeper cuts.
    const float feed = 0.5f + 0.5f * std::sin(v * 2 * Mathf::PI * 20);
    const float chatter = TileNoise(0, v * 16, 1, 16, seed) - 0.5f;
    // Hashed by row alone, so a cut runs the full width; about 7 rows in 100 get one.
    const float deep = Unit(Hash(0, y, seed + 1)) > 0.93f ? -0.07f : 0.0f;
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / s;
      const float streak = TileNoise(u * 4, v * 64, 4, 64, seed + 2) - 0.5f;
      const float k = 1 + 0.05f * (feed - 0.5f) + 0.06f * chatter + deep + 0.04f * streak;
      t->SetPixel(x, y, Clamp({base.r * k, base.g * k, base.b * k, 1}));
    }
  }
  t->Apply();
  return t;
}

TexturePtr ScrapedSteelTexture(Rgba base, int size, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "ScrapedSteel";
  t->filterMode = TextureFilter::Trilinear;
  // An even count keeps the chequerboard going across the seam, where cell 11 meets cell 0.
  const int cells = 12;
  const float cell = static_cast<float>(size) / cells;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int cx = static_cast<int>(static_cast<float>(x) / cell), cy = static_cast<int>(static_cast<float>(y) / cell);
      float lx = static_cast<float>(x) / cell - static_cast<float>(cx), ly = static_cast<float>(y) / cell - static_cast<float>(cy);
      // Swapping the local axes turns the stroke by a quarter in every other cell.
      if ((cx + cy) & 1) std::swap(lx, ly);
      // One stroke of the scraper per cell: a crescent about a point off its side.
      const float d = std::sqrt((lx + 0.25f) * (lx + 0.25f) + (ly - 0.5f) * (ly - 0.5f));
      // The stroke spans distances 0.5 to 0.9 and the sine below peaks midway, at 0.7; it fades to
      // nothing at both rims.
      const float band = Mathf::Clamp01((d - 0.5f) / 0.4f);
      const float mark = std::sin(band * Mathf::PI) * (0.6f + 0.4f * Unit(Hash(cx, cy, seed)));
      const float grind = Unit(Hash(x, y, seed + 1)) - 0.5f;
      const float k = 1 + 0.045f * (mark - 0.45f) + 0.025f * grind;
      t->SetPixel(x, y, Clamp({base.r * k, base.g * k, base.b * k, 1}));
    }
  t->Apply();
  return t;
}

TexturePtr PlankTexture(int size, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "WorkshopFloor";
  const int boards = 6;
  for (int y = 0; y < size; ++y) {
    int board = y * boards / size;
    // The remainder is the position across the board: for size 256, y = 50 gives 300, so board 1
    // at 44/256, about 0.17.
    float inBoard = static_cast<float>(y * boards % size) / static_cast<float>(size);
    float shade = 0.85f + 0.3f * Unit(Hash(board, 0, seed));
    // Shifts each board to its own stretch of noise, so the grain does not continue from board to
    // board.
    float offset = 97.0f * Unit(Hash(board, 1, seed));
    for (int x = 0; x < size; ++x) {
      float fx = static_cast<float>(x) / static_cast<float>(size);
      float grain = ValueNoise(fx * 3 + offset, inBoard * 12 + ValueNoise(fx * 8, inBoard * 2, seed) * 3, seed + 1);
      float streak = 0.5f + 0.5f * std::sin((inBoard * 40 + grain * 6) * 1.3f);
      float v = shade * (0.78f + 0.12f * grain + 0.1f * streak);
      if (inBoard < 0.03f || inBoard > 0.97f) v *= 0.45f;  // gap between boards
      // Butt joints, staggered per board.
      float joint = std::fmod(fx + 0.37f * static_cast<float>(board), 1.0f);
      if (joint < 0.006f) v *= 0.5f;
      t->SetPixel(x, y, Clamp({0.55f * v, 0.38f * v, 0.24f * v, 1}));
    }
  }
  t->Apply();
  return t;
}

TexturePtr MottledTexture(Rgba base, float variation, int size, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "Mottled";
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Scaled by pixels, not by size: blotches stay about 8 pixels wide, with finer ones of 2,
      // and a larger picture shows more of them.
      float fx = static_cast<float>(x) / 8.0f, fy = static_cast<float>(y) / 8.0f;
      float n = ValueNoise(fx, fy, seed) * 0.6f + ValueNoise(fx * 4, fy * 4, seed + 9) * 0.4f;
      // The weights of n add up to 1, so k stays within 1 - variation to 1 + variation.
      float k = 1 + (n - 0.5f) * 2 * variation;
      t->SetPixel(x, y, Clamp({base.r * k, base.g * k, base.b * k, 1}));
    }
  t->Apply();
  return t;
}

TexturePtr HandleWoodTexture(int size, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "HandleWood";
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float fx = static_cast<float>(x) / static_cast<float>(size), fy = static_cast<float>(y) / static_cast<float>(size);
      float warp = ValueNoise(fx * 4, fy * 2, seed) * 2;
      // Gives nine light and dark lines across u; the warp, up to 2, can shift a line by one whole
      // spacing.
      float ring = 0.5f + 0.5f * std::sin((fx * 18 + warp) * Mathf::PI);
      float v = 0.8f + 0.2f * ring;
      t->SetPixel(x, y, Clamp({0.62f * v, 0.36f * v, 0.18f * v, 1}));
    }
  t->Apply();
  return t;
}

TexturePtr GritTexture(int size, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "Grit";
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Hashed per pixel without blending, so neighbouring grains are unrelated and the speckle
      // stays sharp.
      float n = Unit(Hash(x, y, seed));
      float v = 0.55f + 0.35f * n;
      t->SetPixel(x, y, Clamp({0.78f * v, 0.66f * v, 0.45f * v, 1}));
    }
  t->Apply();
  return t;
}

}  // namespace qh::models

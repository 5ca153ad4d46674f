/*
 * Paints the interface's pictures on the CPU, pixel by pixel, and wraps textures in sprites. Each
 * painter creates a new texture, works out colour and coverage for its pixels and calls Apply once
 * they are written. Edges are softened through alpha, taken from a distance in the disc, the
 * rounded rectangle and the phone icon, and from counted subsamples in the outline and view icons.
 * Rows run upwards, so a larger y is higher in the picture.
 */
#include "content/ui/UiPictures.h"

#include <algorithm>
#include <cmath>

namespace qh::ui {

namespace {
// Blends alpha along with the colour and does not limit t; the callers here pass values from 0 to
// 1.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

TexturePtr DiscTexture(int size, Rgba fill, Rgba rim, float rimShare) {
  auto t = std::make_shared<Texture>(size, size);
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      float d = std::sqrt(dx * dx + dy * dy);
      // The rim takes the outer share of the radius: at size 64 with a share of 0.1 it begins 28.8
      // pixels from the centre.
      Rgba c = d > r * (1 - rimShare) ? rim : fill;
      // A light from the upper left gives the dial some body.
      float shade = 1.0f + 0.15f * (dy - dx) / r;
      // Within the disc the shade runs from about 0.79 to 1.21, so bright channels have to be
      // clamped.
      c = {Clamp01(c.r * shade), Clamp01(c.g * shade), Clamp01(c.b * shade), c.a};
      // Fades over the last pixel inside the radius and reaches zero at the edge, which also
      // clears the corners.
      c.a *= Clamp01(r - d);
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return t;
}

TexturePtr RoundedRectTexture(int width, int height, float radius, Rgba fill, Rgba border) {
  auto t = std::make_shared<Texture>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // Finds the nearest point of the rectangle inset by the radius, so sides and corners share
      // one distance formula. The clamp needs a radius of at most half the shorter side.
      float cx = std::clamp(px, radius, static_cast<float>(width) - radius);
      float cy = std::clamp(py, radius, static_cast<float>(height) - radius);
      float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
      float edge = radius - d;  // distance inside the outline
      // Pure border up to 1.5 pixels inside the outline, pure fill from 3 on. The distance never
      // exceeds the radius, so a radius below 3 never reaches pure fill.
      Rgba c = Mix(border, fill, Clamp01((edge - 1.5f) / 1.5f));
      c.a *= Clamp01(edge);
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return t;
}

namespace {
// Counts the edges crossed by a ray going right from p; an odd count means inside.
bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    // The one-sided comparison counts a vertex shared by two edges consistently and skips level
    // edges, which would otherwise divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}
}  // namespace

TexturePtr OutlineIcon(const std::vector<Vec2>& outline, int size, Rgba fill, Rgba rim, float tipShare) {
  auto t = std::make_shared<Texture>(size, size);
  if (outline.size() < 3) {
    t->Apply();
    return t;
  }
  Vec2 lo = outline[0], hi = outline[0];
  for (Vec2 p : outline) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  const float w = std::max(hi.x - lo.x, 1e-4f);
  // Keeps only the top of a long outline: 2 wide, reaching up to 10, with a tipShare of 1.5, it is
  // cut at 7. Shorter outlines are shown whole.
  const float bottom = std::max(lo.y, hi.y - w * tipShare);
  const float span = std::max(w, hi.y - bottom);
  const float pad = 0.14f * static_cast<float>(size);
  // The larger extent fills the picture between the pads: a span of 3 at size 100 leaves 72
  // pixels, so 24 per unit.
  const float k = (static_cast<float>(size) - 2 * pad) / span;  // pixels per unit
  const Vec2 mid{(lo.x + hi.x) * 0.5f, (bottom + hi.y) * 0.5f};
  auto toOutline = [&](float px, float py) {
    return Vec2{mid.x + (px - static_cast<float>(size) * 0.5f) / k, mid.y + (py - static_cast<float>(size) * 0.5f) / k};
  };
  // 4 x 4 samples a pixel; the rim is what lies within 1.5 pixels of the outside.
  const float rimUnits = 1.5f / k;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int inside = 0, core = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          Vec2 p = toOutline(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4, static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4);
          if (p.y < bottom || !InsidePolygon(outline, p)) continue;
          ++inside;
          // A sample belongs to the core when its four neighbours at rim distance are inside too.
          // Going below the cut counts as inside, so the cut edge gets no rim.
          if (InsidePolygon(outline, {p.x - rimUnits, p.y}) && InsidePolygon(outline, {p.x + rimUnits, p.y}) &&
              (p.y - rimUnits < bottom || InsidePolygon(outline, {p.x, p.y - rimUnits})) && InsidePolygon(outline, {p.x, p.y + rimUnits}))
            ++core;
        }
      if (inside == 0) {
        t->SetPixel(x, y, {0, 0, 0, 0});
        continue;
      }
      // The core share sets the colour and the inside share the alpha: 8 samples inside, 4 of them
      // core, give an even mix at alpha 0.5.
      Rgba c = Mix(rim, fill, static_cast<float>(core) / static_cast<float>(inside));
      // Steel catches the light towards the tip.
      float shade = 0.85f + 0.3f * (static_cast<float>(y) / static_cast<float>(size));
      c = {Clamp01(c.r * shade), Clamp01(c.g * shade), Clamp01(c.b * shade), static_cast<float>(inside) / 16};
      t->SetPixel(x, y, c);
    }
  t->mipChain = true;
  t->Apply();
  return t;
}

TexturePtr ViewIcon(int view, int size) {
  auto t = std::make_shared<Texture>(size, size);
  const Rgba wood{0.86f, 0.62f, 0.36f, 1}, ring{0.62f, 0.4f, 0.2f, 1}, steel{0.78f, 0.8f, 0.84f, 1};
  const float n = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgba acc{0, 0, 0, 0};
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx) {
          // u, v from -1 to 1 across the picture.
          float u = ((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 3) / n) * 2 - 1;
          float v = ((static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 3) / n) * 2 - 1;
          Rgba c{0, 0, 0, 0};
          if (view == 0) {
            // The piece along the lathe, a chisel pointing up at it from below.
            if (std::fabs(u) < 0.78f && std::fabs(v - 0.22f) < 0.3f) c = std::fabs(v - 0.22f) > 0.24f ? ring : wood;
            // The half-width narrows from 0.12 at v = -0.3 to 0.056 at the tip.
            if (v < -0.14f && v > -0.85f && std::fabs(u) < 0.12f - (v > -0.3f ? (v + 0.3f) * 0.4f : 0)) c = steel;
          } else {
            // The end face with its rings, the chisel at its side.
            const float side = view == 1 ? 1.0f : -1.0f;
            // For view 1 the face is centred at u = -0.22 with the chisel on the right; any other
            // nonzero view mirrors this.
            float cu = u + side * 0.22f, d = std::sqrt(cu * cu + v * v);
            // A ring begins every 0.2 of radius and is 0.05 thick.
            if (d < 0.62f) c = std::fmod(d * 10, 2.0f) < 0.5f ? ring : wood;
            if (d >= 0.56f && d < 0.62f) c = ring;
            float tu = u * side;  // towards the chisel's side
            if (tu > 0.5f && tu < 0.95f && std::fabs(v) < 0.1f - (tu < 0.62f ? (0.62f - tu) * 0.5f : 0)) c = steel;
          }
          // The alpha of acc counts the samples that hit something. Averaging over those alone
          // keeps empty samples from darkening the edges: 3 hits of 9 give their mean colour at
          // alpha 0.33.
          if (c.a > 0) acc = {acc.r + c.r, acc.g + c.g, acc.b + c.b, acc.a + 1};
        }
      if (acc.a == 0) {
        t->SetPixel(x, y, {0, 0, 0, 0});
        continue;
      }
      Rgba c{acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / 9};
      t->SetPixel(x, y, c);
    }
  t->mipChain = true;
  t->Apply();
  return t;
}

TexturePtr TurnPhoneIcon(int size) {
  auto t = std::make_shared<Texture>(size, size);
  const float n = static_cast<float>(size);
  const Rgba body{0.95f, 0.9f, 0.8f, 1}, arrow{1.0f, 0.78f, 0.35f, 1};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / n * 2 - 1, v = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
      // The phone: a rounded frame 0.5 wide and 0.9 tall, left of the middle.
      float px = std::fabs(u + 0.25f) - 0.22f, py = std::fabs(v) - 0.45f;
      // Signed distance to a box with rounded corners, negative inside; subtracting 0.06 rounds
      // the corners by that radius.
      float out = std::sqrt(std::max(px, 0.0f) * std::max(px, 0.0f) + std::max(py, 0.0f) * std::max(py, 0.0f)) +
                  std::min(std::max(px, py), 0.0f) - 0.06f;
      // Keeps only a band just inside that outline, so the middle of the phone stays clear.
      float frame = std::fabs(out + 0.04f) - 0.035f;
      // The arrow: a quarter circle right of the phone with its head at the bottom.
      float ax = u - 0.1f, ay = v + 0.05f, r = std::sqrt(ax * ax + ay * ay);
      // Outside its sector the arc reports a distance of 1, far enough not to be drawn.
      float arc = (ax > 0 && ay > -0.2f) ? std::fabs(r - 0.6f) - 0.05f : 1.0f;
      float hx = u - 0.7f, hy = v + 0.32f;
      float head = std::max(std::fabs(hx) * 1.2f + hy, -hy - 0.12f) - 0.02f;
      float d = std::min(frame, 1.0f);
      // Half the size turns these distances into pixels, giving an edge one pixel wide with alpha
      // 0.5 on the outline itself.
      float a1 = Clamp01(0.5f - d * n * 0.5f), a2 = Clamp01(0.5f - std::min(arc, head) * n * 0.5f);
      // Where the shapes meet, the one with more coverage gives the colour; they are not blended.
      Rgba c = a2 > a1 ? arrow : body;
      c.a = std::max(a1, a2);
      t->SetPixel(x, y, c);
    }
  t->mipChain = true;
  t->Apply();
  return t;
}

SpritePtr SpriteOf(TexturePtr texture, const char* name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  // The size has to be read before the move below, which leaves the parameter null.
  s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  return s;
}

}  // namespace qh::ui

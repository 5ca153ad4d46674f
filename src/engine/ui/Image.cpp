/*
 * Turns a picture widget into quads: one stretched quad, a nine-slice grid or a partial fill.
 * AddQuads multiplies the tint into the colour, takes the texture and its coordinates from
 * drawnTexture and uvRect, then branches on the type. Outside the sliced grid, shapes are given in
 * a unit square that L and U map to corners and texture coordinates alike, so a partial fill cuts
 * the picture off instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"

namespace qh {

// Not-a-number fails the comparison and so becomes 0; std::min alone would hand it back.
void Image::SetFillAmount(float f) { fillAmount_ = f >= 0 ? std::min(f, 1.0f) : 0.0f; }

TexturePtr Image::drawnTexture() const { return sprite ? sprite->texture : texture; }

Rect Image::uvRect() const {
  if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
    float w = static_cast<float>(sprite->texture->width()), h = static_cast<float>(sprite->texture->height());
    const Rect& r = sprite->rect;
    // A 64x32 sprite at (64, 0) in a 256x128 texture gives {0.25, 0, 0.25, 0.25}. An empty sprite
    // rectangle falls through to the whole texture.
    if (r.width > 0 && r.height > 0) return {r.x / w, r.y / h, r.width / w, r.height / h};
  }
  return {0, 0, 1, 1};
}

namespace {

// Boundary point of the unit square seen from its centre in direction (dx, dy).
Vec2 SquareEdge(float dx, float dy) {
  // Dividing by the larger component pushes the point out to the edge: 0 degrees gives (1, 0.5)
  // and 45 degrees the corner (1, 1). The direction must not be zero.
  float m = std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * 0.5f / m, 0.5f + dy * 0.5f / m};
}

}  // namespace

void Image::AddQuads(UiDrawList& out, const Mat4& m, const Rect& r, Rgba tint) {
  Rgba c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  TexturePtr tex = drawnTexture();
  Rect uv = uvRect();
  // Unit-square point -> local corner and texture coordinate.
  auto L = [&](Vec2 f) { return Vec2{r.x + f.x * r.width, r.y + f.y * r.height}; };
  auto U = [&](Vec2 f) { return Vec2{uv.x + f.x * uv.width, uv.y + f.y * uv.height}; };
  auto quad = [&](Vec2 a, Vec2 b, Vec2 cc, Vec2 d) {
    out.quads.push_back(MakeQuad(m, {L(a), L(b), L(cc), L(d)}, {U(a), U(b), U(cc), U(d)}, tex, c));
  };
  if (type == ImageType::Sliced && tex && tex->width() > 0 && tex->height() > 0) {
    const float tw = static_cast<float>(tex->width()) * uv.width, th = static_cast<float>(tex->height()) * uv.height;
    const float ppu = borderPixelsPerUnit > 0 ? borderPixelsPerUnit : 1;
    // Border in local units, shrunk evenly where the rectangle is smaller than two borders.
    float l = border.x / ppu, b = border.y / ppu, rr = border.z / ppu, t = border.w / ppu;
    // Left and right borders of 30 each in a width of 40 give kx = 2/3, so both shrink to 20 and
    // the middle column vanishes.
    const float kx = l + rr > r.width && l + rr > 0 ? r.width / (l + rr) : 1;
    const float ky = b + t > r.height && b + t > 0 ? r.height / (b + t) : 1;
    l *= kx, rr *= kx, b *= ky, t *= ky;
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // The texture is cut at the full border even where the local border shrank, so corners are
    // scaled down rather than cropped.
    const float us[4] = {uv.x, uv.x + border.x / tw * uv.width, uv.x + uv.width - border.z / tw * uv.width, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border.y / th * uv.height, uv.y + uv.height - border.w / th * uv.height,
                         uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        out.quads.push_back(MakeQuad(m, {Vec2{xs[i], ys[j]}, Vec2{xs[i], ys[j + 1]}, Vec2{xs[i + 1], ys[j + 1]}, Vec2{xs[i + 1], ys[j]}},
                                     {Vec2{us[i], vs[j]}, Vec2{us[i], vs[j + 1]}, Vec2{us[i + 1], vs[j + 1]}, Vec2{us[i + 1], vs[j]}},
                                     tex, c));
      }
    return;
  }
  if (type != ImageType::Filled || fillAmount_ >= 1) {
    quad({0, 0}, {0, 1}, {1, 1}, {1, 0});
    return;
  }
  float f = fillAmount_;
  if (f <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    float x0 = fillOrigin == 1 ? 1 - f : 0, x1 = fillOrigin == 1 ? 1 : f;
    quad({x0, 0}, {x0, 1}, {x1, 1}, {x1, 0});
  } else if (fillMethod == FillMethod::Vertical) {
    float y0 = fillOrigin == 1 ? 1 - f : 0, y1 = fillOrigin == 1 ? 1 : f;
    quad({0, y0}, {0, y1}, {1, y1}, {1, y0});
  } else {
    // A fan from the centre: the swept angle's edge points plus every corner passed.
    const float startDeg[4] = {270, 0, 90, 180};  // bottom, right, top, left (counter-clockwise from +x)
    float a0 = startDeg[std::clamp(fillOrigin, 0, 3)];
    float sweep = f * 360.0f * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{a0};
    const float step = 90.0f;
    // Finds the first diagonal, where the square has a corner, past the start: clockwise from 270,
    // floor(225 / 90) * 90 + 45 = 225.
    float first = fillClockwise ? std::floor((a0 - 45.0f) / step) * step + 45.0f
                                : std::ceil((a0 - 45.0f) / step) * step + 45.0f;
    if (first == a0) first += fillClockwise ? -step : step;
    // Each corner passed needs its own point, or a straight edge would cut it off. Half a
    // clockwise fill from 270 gives 270, 225, 135 and 90.
    for (float a = first; fillClockwise ? a > a0 + sweep : a < a0 + sweep; a += fillClockwise ? -step : step)
      angles.push_back(a);
    angles.push_back(a0 + sweep);
    Vec2 centre{0.5f, 0.5f};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
      float ra = angles[i] * Mathf::Deg2Rad, rb = angles[i + 1] * Mathf::Deg2Rad;
      Vec2 pa = SquareEdge(std::cos(ra), std::sin(ra)), pb = SquareEdge(std::cos(rb), std::sin(rb));
      // Repeating the last point turns the quad into a triangle.
      quad(centre, pa, pb, pb);
    }
  }
}

}  // namespace qh

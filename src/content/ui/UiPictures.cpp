#include "content/ui/UiPictures.h"

#include <algorithm>
#include <cmath>

namespace qh::ui {

namespace {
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
      Rgba c = d > r * (1 - rimShare) ? rim : fill;
      // A light from the upper left gives the dial some body.
      float shade = 1.0f + 0.15f * (dy - dx) / r;
      c = {Clamp01(c.r * shade), Clamp01(c.g * shade), Clamp01(c.b * shade), c.a};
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
      float cx = std::clamp(px, radius, static_cast<float>(width) - radius);
      float cy = std::clamp(py, radius, static_cast<float>(height) - radius);
      float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
      float edge = radius - d;  // distance inside the outline
      Rgba c = Mix(border, fill, Clamp01((edge - 1.5f) / 1.5f));
      c.a *= Clamp01(edge);
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return t;
}

SpritePtr SpriteOf(TexturePtr texture, const char* name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  return s;
}

}  // namespace qh::ui

// Paints the web page's home-screen icons: a turned vase with growth rings on the workshop's
// warm dark background, filling the safe circle that a round or squircle mask leaves.
// Usage: quernhollow-icons DIR  (writes DIR/icon-192.png and DIR/icon-512.png)
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/io/Png.h"

namespace {

float Smooth(float edge, float x) { return std::fmin(1.0f, std::fmax(0.0f, x / edge)); }

// RGBA rows from the bottom, as the engine's pictures run.
std::vector<uint8_t> Paint(int n) {
  std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4);
  const float px = 1.0f / static_cast<float>(n);
  for (int y = 0; y < n; ++y) {
    // t runs from the vase's top (0) to its foot (1); texture rows count from the bottom.
    const float fy = (static_cast<float>(n - 1 - y) + 0.5f) * px;
    const float t = (fy - 0.2f) / 0.6f;
    for (int x = 0; x < n; ++x) {
      const float fx = (static_cast<float>(x) + 0.5f) * px;
      // Background: a warm radial gradient, lighter where the lamp shines.
      const float d = std::hypot(fx - 0.5f, fy - 0.42f);
      float r = 0.23f - 0.12f * d, g = 0.16f - 0.08f * d, b = 0.11f - 0.05f * d;
      if (t >= 0 && t <= 1) {
        const float radius = 0.11f + 0.11f * std::sin(t * 3.3f + 0.35f) + (t > 0.85f ? (t - 0.85f) * 0.25f : 0);
        const float u = fx - 0.5f;
        // Soft edge one pixel wide keeps the outline smooth at 192 pixels.
        const float cover = Smooth(px, radius - std::fabs(u)) * Smooth(px, t * 0.6f) * Smooth(px, (1 - t) * 0.6f);
        if (cover > 0) {
          const float ring = 0.5f + 0.5f * std::sin(std::sqrt(std::fabs(u) / radius) * 14.0f + t * 3.0f);
          const float shade = 0.7f + 0.3f * std::cos(u / radius * 1.5f - 0.4f);
          const float vr = (0.69f + 0.17f * ring) * shade, vg = (0.43f + 0.14f * ring) * shade,
                      vb = (0.24f + 0.08f * ring) * shade;
          r += (vr - r) * cover;
          g += (vg - g) * cover;
          b += (vb - b) * cover;
        }
      }
      auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255)); };
      uint8_t* p = &rgba[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = byte(r);
      p[1] = byte(g);
      p[2] = byte(b);
      p[3] = 255;
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quernhollow-icons DIR\n");
    return 1;
  }
  for (int size : {192, 512}) {
    const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
    try {
      qh::Png::Write(path, Paint(size).data(), size, size);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quernhollow-icons: %s\n", e.what());
      return 1;
    }
  }
  return 0;
}

/*
 * Paints stamp tiles from small geometric tests and keeps a shared set of them with picker
 * previews. A design is a name and a painter; the painter calls Draw with one or more shapes,
 * later ones going over earlier ones, on the transparent tile that Blank makes. GeneratePattern
 * runs one design by its position in the table, and PatternPreview lays the result over a wood
 * tone. Patterns does both for the whole table on its first call, so names, textures and previews
 * share one index.
 */
#include "content/paint/PaintPatterns.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/ui/UiPictures.h"
#include "engine/core/Mathf.h"

namespace qh::paint {

namespace {

constexpr float kPi = Mathf::PI;
// The designs below write their centres and periods as plain numbers for a 64-pixel tile, so
// changing kPatternSize alone would not scale them.
constexpr int N = kPatternSize;

using Shape = std::function<bool(float x, float y)>;

// Lays a shape over the tile with 4 x 4 samples a pixel; the shape is tried one tile up and
// down too, so that shapes crossing the top or bottom edge repeat seamlessly.
void Draw(Texture& t, const Shape& inside, Rgba c) {
  for (int py = 0; py < N; ++py)
    for (int px = 0; px < N; ++px) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 within the pixel, evenly spread across
          // it.
          const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4;
          const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4;
          // Shapes are therefore asked about y from -64 to 128, not just 0 to 64. One that uses
          // fmod must allow for negative y, as fmod keeps the sign of its first argument. The ||
          // counts a sample once even if two copies cover it.
          hits += inside(x, y) || inside(x, y + N) || inside(x, y - N);
        }
      // Skipping untouched pixels also keeps outA above zero for a colour with some alpha, so the
      // divisions below are defined.
      if (!hits) continue;
      // Coverage scales the alpha: 8 hits of 16 with an opaque colour give a = 0.5.
      const float a = c.a * static_cast<float>(hits) / 16;
      Rgba d = t.GetPixel(px, py);
      // Over what is drawn already.
      const float outA = a + d.a * (1 - a);
      // Dividing by outA stores the colour unmultiplied by alpha. Over an empty pixel, d.a = 0 and
      // a half-covered white edge keeps the full white with alpha 0.5, so no dark fringe appears.
      Rgba o{(c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
             (c.b * a + d.b * d.a * (1 - a)) / outA, outA};
      t.SetPixel(px, py, o);
    }
}

bool Disc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// A five-pointed star of outer radius r around (cx, cy).
bool Star(float x, float y, float cx, float cy, float r) {
  const float dx = x - cx, dy = y - cy;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d > r) return false;
  // With dx first, the angle is measured from +y instead of from +x.
  float a = std::atan2(dx, dy);  // 0 points up
  const float sector = 2 * kPi / 5;
  // Folds the angle into the one tip's sector, -36 to 36 degrees. Adding a full turn keeps the
  // fmod argument positive, since atan2 can return -180. A direction of 72 degrees gives (72 + 360
  // + 36) mod 72 - 36 = 0, again a tip.
  a = std::fmod(a + 2 * kPi + sector / 2, sector) - sector / 2;
  // Inside the star where the distance is below the edge between a tip and a notch.
  const float inner = r * 0.42f;
  // t is 0 at a tip and 1 at a notch, so the limit falls from r to 0.42 r; for r = 24 that is 24
  // down to about 10.
  const float t = std::fabs(a) / (sector / 2);
  return d <= r + (inner - r) * t;
}

// An ellipse turned by angle (in radians): len and wid are half the length and half the width. The
// point is rotated into the leaf's own axes, u along it and v across it.
bool Leaf(float x, float y, float cx, float cy, float len, float wid, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
  // Beyond the ends the root below would be clamped to 0 and points exactly on the axis would
  // still pass, so they are rejected first.
  if (std::fabs(u) > len) return false;
  const float half = wid * std::sqrt(std::max(0.0f, 1 - (u / len) * (u / len)));
  return std::fabs(v) <= half;
}

// A line from a to b of full width w with round ends: the point is projected on the line, t is
// clamped to its ends, and the distance to that spot is compared with w / 2. The ends must differ,
// or the division is 0 / 0.
bool Segment(float x, float y, float ax, float ay, float bx, float by, float w) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  const float ex = ax + dx * t - x, ey = ay + dy * t - y;
  return ex * ex + ey * ey <= w * w * 0.25f;
}

TexturePtr Blank() {
  auto t = std::make_shared<Texture>(N, N);
  // Full transparency matters to Draw, which reads the existing alpha to blend; the first shape
  // then keeps its own colour unmixed.
  t->Fill({0, 0, 0, 0});
  t->wrapMode = TextureWrap::Clamp;
  return t;
}

const Rgba kWhite{0.97f, 0.96f, 0.92f, 1}, kGold{0.93f, 0.74f, 0.28f, 1}, kBlack{0.08f, 0.07f, 0.06f, 1},
    kRed{0.72f, 0.14f, 0.12f, 1}, kGreen{0.25f, 0.5f, 0.22f, 1}, kBlue{0.16f, 0.34f, 0.64f, 1},
    kTeal{0.15f, 0.52f, 0.55f, 1}, kCream{0.95f, 0.88f, 0.7f, 1}, kBrown{0.42f, 0.26f, 0.14f, 1};

using Painter = std::function<void(Texture&)>;

// The position in this table is the pattern number that GeneratePattern takes, so inserting or
// reordering entries changes which tile a number means.
const std::vector<std::pair<std::string, Painter>>& Designs() {
  static const std::vector<std::pair<std::string, Painter>> designs = {
      {"Dots",
       [](Texture& t) {
         // The second dot is half a tile away in both directions, which staggers the dots as the
         // tile repeats.
         Draw(t, [](float x, float y) { return Disc(x, y, 16, 16, 9) || Disc(x, y, 48, 48, 9); }, kWhite);
       }},
      {"Stars", [](Texture& t) { Draw(t, [](float x, float y) { return Star(x, y, 32, 32, 24); }, kGold); }},
      {"Zigzag",
       [](Texture& t) {
         Draw(t,
              [](float x, float y) {
                // Two zigzags running up the piece.
                const float p = std::fmod(y, 32.0f) / 32;
                const float tri = p < 0.5f ? p * 2 : 2 - p * 2;
                return std::fabs(x - (12 + 40 * tri)) < 5;
              },
              kBlack);
       }},
      {"Rope Twist",
       [](Texture& t) {
         // Two passes, the second moved by 16, half the 32-pixel period, so its brown strands fall
         // between the light ones.
         for (int k = 0; k < 2; ++k)
           Draw(t,
                [k](float x, float y) {
                  // Slanted strands with rounded sides, alternating in tone.
                  if (x < 6 || x > 58) return false;
                  // 256 is eight periods: it keeps the argument positive for y down to -64 without
                  // moving the strands.
                  const float s = std::fmod(y + x * 0.6f + static_cast<float>(k) * 16 + 256, 32.0f);
                  // Each strand is 13 high with 3 pixels of gap to the next. Its half width is 26
                  // at mid-strand (s = 6.5) and about 22 at its edges, which rounds the sides.
                  return s < 13 && std::fabs(x - 32) < 26 - std::fabs(s - 6.5f) * 0.6f;
                },
                k == 0 ? Rgba{0.78f, 0.62f, 0.38f, 1} : kBrown);
       }},
      {"Leaves",
       [](Texture& t) {
         Draw(t, [](float x, float y) { return std::fabs(x - 32) < 1.6f; }, {0.2f, 0.38f, 0.16f, 1});
         Draw(t,
              [](float x, float y) {
                // The angles 0.6 and 2.54 (about pi - 0.6) mirror each other across the stem at x
                // = 32; the leaves sit 11 pixels to either side and half a tile apart in height.
                return Leaf(x, y, 21, 20, 14, 6, 0.6f) || Leaf(x, y, 43, 52, 14, 6, 2.54f);
              },
              kGreen);
       }},
      {"Greek Key",
       [](Texture& t) {
         Draw(t,
              [](float x, float y) {
                // A meander: one square spiral per tile, joined to the next one up.
                const float w = 5;
                // Draw's sample one tile down gives negative ys, which the segment from y = 2 to
                // -6 needs: row 60 is also tried as -4, and so the line runs on into the next
                // tile.
                const float ys = std::fmod(y, 64.0f);
                return Segment(x, ys, 8, 2, 8, 58, w) || Segment(x, ys, 8, 58, 56, 58, w) ||
                       Segment(x, ys, 56, 58, 56, 14, w) || Segment(x, ys, 56, 14, 22, 14, w) ||
                       Segment(x, ys, 22, 14, 22, 44, w) || Segment(x, ys, 22, 44, 42, 44, w) ||
                       Segment(x, ys, 42, 44, 42, 28, w) || Segment(x, ys, 8, 2, 8, -6, w) ||
                       Segment(x, ys, 8, 66, 8, 70, w);
              },
              kRed);
       }},
      {"Checker",
       [](Texture& t) {
         Draw(t,
              [](float x, float y) {
                // Adding 64 keeps the row index from going negative, where the cast would round
                // towards zero and double a row. Four squares of 16 fit the tile, an even number,
                // so the colours still alternate across the seam.
                const int cx = static_cast<int>(x / 16), cy = static_cast<int>(std::fmod(y + 64, 64.0f) / 16);
                return ((cx + cy) & 1) == 0;
              },
              kBlack);
       }},
      {"Waves",
       [](Texture& t) {
         Draw(t,
              [](float x, float y) {
                // Two whole waves per tile, so the curve meets itself at the seam; the centre
                // swings between x = 18 and 46.
                const float c = 32 + 14 * std::sin(y / 64 * 2 * kPi * 2);
                // One band 8 pixels wide, with two 5-pixel lines following it 18 pixels to each
                // side.
                return std::fabs(x - c) < 4 || std::fabs(x - c + 18) < 2.5f || std::fabs(x - c - 18) < 2.5f;
              },
              kBlue);
       }},
      {"Diamonds",
       [](Texture& t) {
         // The sum of the two distances makes a square on its point; the smaller cream one is
         // drawn second to lie on top.
         Draw(t, [](float x, float y) { return std::fabs(x - 32) + std::fabs(y - 32) < 22; }, kRed);
         Draw(t, [](float x, float y) { return std::fabs(x - 32) + std::fabs(y - 32) < 9; }, kCream);
       }},
      {"Chevrons",
       [](Texture& t) {
         Draw(t,
              [](float x, float y) {
                // Three V stripes a tile, pointing up the piece.
                if (x < 6 || x > 58) return false;
                // The period is a third of the tile, so 128 is six periods and keeps the argument
                // positive without shifting the stripes.
                const float s = std::fmod(y - std::fabs(x - 32) * 0.7f + 128, 64.0f / 3);
                return s < 7;
              },
              {0.14f, 0.2f, 0.36f, 1});
       }},
      {"Beads",
       [](Texture& t) {
         Draw(t, [](float x, float y) { return std::fabs(x - 32) < 1.2f; }, kBrown);
         Draw(t, [](float x, float y) { return Disc(x, y, 32, 16, 11) || Disc(x, y, 32, 48, 11); }, kGold);
         // Highlights 4 pixels up and to the left of each bead's centre. With alpha 0.9, a tenth
         // of the gold still shows through.
         Draw(t, [](float x, float y) { return Disc(x, y, 28, 20, 3.5f) || Disc(x, y, 28, 52, 3.5f); },
              {1, 0.95f, 0.78f, 0.9f});
       }},
      {"Scales",
       [](Texture& t) {
         Draw(t,
              [](float x, float y) {
                // Rows of overlapping arcs, each row shifted by half a scale.
                for (int row = -1; row <= 4; ++row) {
                  const float cy = static_cast<float>(row) * 16;
                  // For row -1 the test still gives 1, so odd rows below zero are shifted too. The
                  // shift repeats every two rows, 32 pixels, which divides the tile.
                  const float shift = (row & 1) ? 16.0f : 0.0f;
                  for (int col = -1; col <= 2; ++col) {
                    const float cx = static_cast<float>(col) * 32 + shift;
                    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                    // Keeps just the lower half of a ring between radius 12.5 and 16.
                    if (y <= cy && d < 16 && d > 12.5f) return true;
                  }
                }
                return false;
              },
              kTeal);
       }},
      {"Hearts",
       [](Texture& t) {
         Draw(t,
              [](float x, float y) {
                // A heart pointing down the piece, its lobes up.
                const float u = (x - 32) / 20, v = (y - 30) / 20;
                // The implicit heart curve (u² + v² - 1)³ = u²v³, negative inside. At u = 0 it
                // crosses v = -1, the tip at y = 10, and v = 1, the notch at y = 50.
                const float a = u * u + v * v - 1;
                return a * a * a - u * u * v * v * v <= 0;
              },
              kRed);
       }},
      {"Flowers",
       [](Texture& t) {
         Draw(t,
              [](float x, float y) {
                for (int k = 0; k < 5; ++k) {
                  const float a = static_cast<float>(k) * 2 * kPi / 5;
                  // Petals of radius 8 on a circle of radius 12 reach 20 from the centre, so the
                  // flower stays inside the tile.
                  if (Disc(x, y, 32 + 12 * std::sin(a), 32 + 12 * std::cos(a), 8)) return true;
                }
                return false;
              },
              {0.9f, 0.55f, 0.7f, 1});
         Draw(t, [](float x, float y) { return Disc(x, y, 32, 32, 6); }, kGold);
       }},
  };
  return designs;
}

}  // namespace

const std::vector<std::string>& PatternNames() {
  // Copied from Designs so that names cannot drift out of step with the pattern numbers.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& d : Designs()) n.push_back(d.first);
    return n;
  }();
  return names;
}

TexturePtr GeneratePattern(int n) {
  const auto& designs = Designs();
  // The sign is checked before the cast, as a negative n would turn into a huge size_t.
  if (n < 0 || static_cast<size_t>(n) >= designs.size()) return nullptr;
  TexturePtr t = Blank();
  t->name = "Pattern " + designs[static_cast<size_t>(n)].first;
  designs[static_cast<size_t>(n)].second(*t);
  return t;
}

TexturePtr PatternPreview(const Texture& pattern) {
  auto p = std::make_shared<Texture>(pattern.width(), pattern.height());
  p->name = pattern.name + " preview";
  const Rgba wood{0.86f, 0.72f, 0.52f, 1};
  for (int y = 0; y < pattern.height(); ++y)
    for (int x = 0; x < pattern.width(); ++x) {
      const Rgba s = pattern.GetPixel(x, y);
      // Draw stores colours unmultiplied, so the mix uses s.rgb directly; the target's alpha is
      // set to 1, which leaves the preview opaque. Where the tile is empty the wood shows
      // unchanged.
      p->SetPixel(x, y, Rgba::Lerp(wood, {s.r, s.g, s.b, 1}, s.a));
    }
  return p;
}

const PatternSet& Patterns() {
  static const PatternSet set = [] {
    PatternSet s;
    for (int i = 0; static_cast<size_t>(i) < Designs().size(); ++i) {
      TexturePtr t = GeneratePattern(i);
      s.textures.push_back(t);
      // The name pointer comes from PatternNames' static vector, so it stays valid for the rest of
      // the program.
      s.previews.push_back(ui::SpriteOf(PatternPreview(*t), PatternNames()[static_cast<size_t>(i)].c_str()));
    }
    return s;
  }();
  return set;
}

}  // namespace qh::paint

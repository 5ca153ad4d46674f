#include "content/wood/WoodPictures.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/SpeedMaterialGenerator.h"

namespace qh {

namespace {

// Looks. A board cut through the pith: picture row v sits at signed distance d = 2v - 1 from
// the pith, in blank radii, so a ring of the log at radius r shows as the rows |d| = r and the
// turned surface of radius R shows every ring inside R.
enum class Figure {
  Plain,      // straight rings and fibres
  Knotty,     // a few knots with rings bent around them
  Oak,        // ring pores and medullary ray flecks
  Curly,      // tiger stripes across the grain
  Ribbon,     // interlocked ribbon stripes
  Streaky,    // wild dark streaks (olive)
  Zebra,      // bold dark stripes
  Burl,       // swirling figure full of eyes
  Spalted,    // black zone lines and grey blotches
  Resin,      // swirling poured layers
  Galaxy,     // dark resin with sparkles
  Amber,      // golden resin with bubbles
  River,      // walnut with a resin river
  Metal,      // turned metal: fine turning rings, brushed streaks
  Rusty,      // iron: metal with oxide blotches
};

struct Look {
  Figure figure;
  Rgba early, late, sap;  // earlywood, latewood, sapwood (woods); palette (resins, metals)
  float rings;             // rings across one blank radius
  float lateShare;         // share of a ring that darkens towards latewood
  float wobble;            // ring distortion
  float fibre;             // strength of the fibre streaks
  float sapFrom;           // |d| where sapwood starts (> 1: none)
  Rgba extra{0, 0, 0, 1};  // figure colour (streaks, zone lines, resin third colour, rust)
  float pores = 0;         // open grain: short dark pore lines along the fibres
};

// Colours are sRGB 0..1.
constexpr Rgba C(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

const WoodKind kKinds[kWoodMaterialCount] = {
    {1, "Pine", WoodFamily::Wood, RingsType::Standard, 0.25f, 0},
    {2, "Oak", WoodFamily::Wood, RingsType::Standard, 0.3f, 0},
    {3, "Walnut", WoodFamily::Wood, RingsType::Sin, 0.35f, 0},
    {4, "Cherry", WoodFamily::Wood, RingsType::Standard, 0.35f, 0},
    {5, "Curly maple", WoodFamily::Wood, RingsType::Sin, 0.35f, 0},
    {6, "Ash", WoodFamily::Wood, RingsType::Standard, 0.3f, 0},
    {7, "Mahogany", WoodFamily::Wood, RingsType::Standard, 0.4f, 0},
    {8, "Ebony", WoodFamily::Wood, RingsType::Standard, 0.55f, 0},
    {9, "Ocean resin", WoodFamily::Resin, RingsType::Sin, 0.9f, 0},
    {10, "Ruby resin", WoodFamily::Resin, RingsType::Sin, 0.9f, 0},
    {11, "Silver", WoodFamily::Metal, RingsType::Standard, 0.85f, 1},
    {12, "Iron", WoodFamily::Metal, RingsType::Standard, 0.55f, 0.9f},
    {13, "Gold", WoodFamily::Metal, RingsType::Standard, 0.85f, 1},
    {14, "Emerald resin", WoodFamily::Resin, RingsType::Sin, 0.9f, 0},
    {15, "Amber resin", WoodFamily::Resin, RingsType::Standard, 0.9f, 0},
    {16, "Galaxy resin", WoodFamily::Resin, RingsType::Sin, 0.9f, 0},
    {17, "Pearl resin", WoodFamily::Resin, RingsType::Sin, 0.9f, 0},
    {18, "Walnut river resin", WoodFamily::Resin, RingsType::Standard, 0.8f, 0},
    {19, "Olive", WoodFamily::Wood, RingsType::Sin, 0.4f, 0},
    {20, "Zebrawood", WoodFamily::Wood, RingsType::Standard, 0.4f, 0},
    {21, "Purpleheart", WoodFamily::Wood, RingsType::Standard, 0.45f, 0},
    {22, "Amboyna burl", WoodFamily::Wood, RingsType::Sin, 0.45f, 0},
    {23, "Spalted beech", WoodFamily::Wood, RingsType::Standard, 0.3f, 0},
    {24, "Padauk", WoodFamily::Wood, RingsType::Standard, 0.4f, 0},
};

Look LookOf(int number) {
  switch (number) {
    case 1: return {Figure::Knotty, C(236, 204, 150), C(196, 128, 62), C(242, 222, 178), 9, 0.35f, 0.5f, 0.5f, 2};
    case 2: return {Figure::Oak, C(214, 178, 126), C(160, 116, 68), C(226, 204, 164), 14, 0.4f, 0.3f, 0.7f, 0.92f};
    case 3: return {Figure::Plain, C(110, 74, 50), C(62, 40, 28), C(214, 188, 148), 11, 0.5f, 0.8f, 0.8f, 0.86f,
                    C(0, 0, 0), 0.6f};
    case 4: return {Figure::Plain, C(196, 118, 80), C(150, 80, 50), C(226, 188, 150), 12, 0.45f, 0.35f, 0.55f, 0.9f,
                    C(90, 40, 30)};
    case 5: return {Figure::Curly, C(240, 218, 180), C(214, 184, 138), C(240, 222, 190), 10, 0.3f, 0.25f, 0.4f, 2};
    case 6: return {Figure::Oak, C(232, 214, 178), C(170, 140, 100), C(236, 222, 192), 8, 0.45f, 0.25f, 0.5f, 2};
    case 7: return {Figure::Ribbon, C(150, 66, 40), C(112, 44, 28), C(200, 130, 100), 10, 0.4f, 0.2f, 0.6f, 2,
                    C(0, 0, 0), 0.7f};
    case 8: return {Figure::Plain, C(44, 34, 30), C(20, 16, 15), C(70, 56, 46), 16, 0.5f, 0.3f, 1.1f, 2};
    case 9: return {Figure::Resin, C(20, 90, 190), C(90, 200, 230), C(10, 30, 90), 4, 0, 1.6f, 0.1f, 2, C(240, 250, 255)};
    case 10: return {Figure::Resin, C(180, 20, 40), C(250, 90, 90), C(70, 5, 20), 4, 0, 1.5f, 0.1f, 2, C(255, 210, 190)};
    case 11: return {Figure::Metal, C(200, 204, 210), C(150, 155, 162), C(235, 238, 242), 60, 0, 0.02f, 0.5f, 2};
    case 12: return {Figure::Rusty, C(108, 110, 114), C(70, 72, 76), C(140, 142, 146), 60, 0, 0.02f, 0.6f, 2,
                     C(140, 70, 34)};
    case 13: return {Figure::Metal, C(232, 190, 80), C(180, 132, 40), C(250, 222, 140), 60, 0, 0.02f, 0.5f, 2};
    case 14: return {Figure::Resin, C(10, 140, 80), C(110, 220, 150), C(5, 50, 30), 4, 0, 1.7f, 0.1f, 2, C(220, 255, 200)};
    case 15: return {Figure::Amber, C(230, 150, 30), C(250, 200, 90), C(150, 70, 10), 3, 0, 1.0f, 0.1f, 2, C(255, 240, 200)};
    case 16: return {Figure::Galaxy, C(40, 20, 90), C(140, 60, 200), C(8, 6, 24), 4, 0, 1.8f, 0.1f, 2, C(80, 200, 255)};
    case 17: return {Figure::Resin, C(236, 232, 240), C(250, 214, 226), C(200, 220, 245), 4, 0, 1.6f, 0.1f, 2,
                     C(255, 255, 255)};
    case 18: return {Figure::River, C(110, 74, 50), C(62, 40, 28), C(214, 188, 148), 11, 0.5f, 0.8f, 0.7f, 2,
                     C(30, 190, 200)};
    case 19: return {Figure::Streaky, C(222, 196, 140), C(190, 156, 100), C(230, 210, 160), 9, 0.4f, 1.0f, 0.6f, 2,
                     C(80, 56, 30)};
    case 20: return {Figure::Zebra, C(226, 200, 140), C(60, 40, 24), C(230, 210, 160), 13, 0.3f, 0.6f, 0.5f, 2,
                     C(0, 0, 0), 0.5f};
    case 21: return {Figure::Plain, C(130, 50, 110), C(96, 30, 84), C(200, 170, 150), 12, 0.45f, 0.3f, 0.7f, 0.94f,
                     C(0, 0, 0), 0.4f};
    case 22: return {Figure::Burl, C(200, 110, 60), C(140, 60, 30), C(220, 150, 100), 12, 0.4f, 3.0f, 0.4f, 2,
                     C(60, 24, 12)};
    case 23: return {Figure::Spalted, C(232, 216, 186), C(200, 180, 150), C(236, 224, 200), 9, 0.3f, 0.4f, 0.35f, 2,
                     C(20, 18, 16)};
    case 24: return {Figure::Plain, C(214, 80, 40), C(170, 50, 26), C(226, 170, 130), 12, 0.4f, 0.35f, 0.7f, 2,
                     C(110, 30, 16), 0.6f};
    default: return {Figure::Plain, C(200, 160, 110), C(150, 110, 70), C(210, 180, 140), 10, 0.4f, 0.3f, 0.5f, 2};
  }
}

// Value noise over a wrapping 256 x 256 lattice: smooth, deterministic, cheap.
class ValueNoise {
 public:
  explicit ValueNoise(uint64_t seed) {
    Random r(seed);
    for (float& v : t_) v = r.value();
  }
  float operator()(float x, float y) const {
    float fx = std::floor(x), fy = std::floor(y);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    unsigned ix = static_cast<unsigned>(static_cast<int>(fx)) & 255u, iy = static_cast<unsigned>(static_cast<int>(fy)) & 255u;
    unsigned ix1 = (ix + 1) & 255u, iy1 = (iy + 1) & 255u;
    float a = t_[iy * 256 + ix], b = t_[iy * 256 + ix1], c = t_[iy1 * 256 + ix], d = t_[iy1 * 256 + ix1];
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
  }
  // Sum of octaves, normalised to 0..1.
  float Fbm(float x, float y, int octaves) const {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
      sum += amp * (*this)(x + 17.3f * static_cast<float>(i), y - 9.1f * static_cast<float>(i));
      norm += amp;
      x *= 2.03f;
      y *= 2.03f;
      amp *= 0.5f;
    }
    return sum / norm;
  }

 private:
  std::array<float, 256 * 256> t_;
};

float Hash01(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float Smoothstep(float a, float b, float x) {
  float t = Mathf::Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) { return Rgba::Lerp(a, b, Mathf::Clamp01(t)); }
Rgba Shade(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// A branch cut across: an oval whose long axis follows the fibres. Offsets across the grain are
// in d, offsets along it are scaled by kKnotAlong, so a knot of size s spans s / kKnotAlong in u
// (v = (d + 1) / 2, so in pixels it is 2 / kKnotAlong times as long as it is tall).
struct Knot {
  float u, d, size;
  float rings;       // the branch's own rings across its radius
  bool dead;         // a dead branch: a dark bark ring and checks from the heart
  float check1, check2;  // angles of its checks
};
constexpr float kKnotAlong = 1.4f;

// Colour of a resin swirl: a cyclic blend through the palette early -> late -> sap -> early,
// with thin bright veins at the layer borders.
Rgba ResinColour(const Look& look, float phase, float vein) {
  float t = phase - std::floor(phase);
  Rgba c;
  if (t < 1.0f / 3)
    c = Mix(look.early, look.late, Smoothstep(0, 1, t * 3));
  else if (t < 2.0f / 3)
    c = Mix(look.late, look.sap, Smoothstep(0, 1, t * 3 - 1));
  else
    c = Mix(look.sap, look.early, Smoothstep(0, 1, t * 3 - 2));
  return Mix(c, look.extra, vein);
}

// A knot over the wood colour `wood` at e knot radii from its heart (x, y: offset in knot space,
// in knot radii). The heart is darkest and the branch's own tight rings lighten towards its rim;
// outside, the tree's rings wrap it in a halo of close lines, eye-shaped, that open out into the
// grain. A dead knot has a dark bark ring and a check or two from the heart.
Rgba KnotColour(const Look& look, const ValueNoise& n1, const Knot& k, float e, float x, float y, const Rgba& wood) {
  if (e >= 1.0f) {
    // Streamline distance from the rim: 0 on it, e - 1/e at the flanks, 0 straight up or down the grain.
    const float psi = std::fabs(y) / e * (1 - 1 / (e * e));
    const float q = 0.45f * (e - 1) + 0.55f * psi + 0.08f * (n1(x * 3 + 40, y * 3) - 0.5f);
    const float t = q * 3.2f - std::floor(q * 3.2f);
    const float line = Smoothstep(0.55f, 0.85f, t) * (1 - Smoothstep(0.88f, 1.0f, t));
    const float fade = 1 - Smoothstep(1.0f, 3.0f, e);
    Rgba c = Mix(wood, Shade(look.late, 0.92f), line * fade * 0.85f);
    return Shade(c, 1 - 0.12f * (1 - Smoothstep(1.0f, 1.8f, e)));  // resin round the branch
  }
  const Rgba brown = Mix(look.late, C(96, 46, 22), 0.5f);
  const float kr = e * k.rings + 0.5f * (n1(x * 8 + k.u * 90, y * 8) - 0.5f);
  const float kt = kr - std::floor(kr);
  const float kl = Smoothstep(0.35f, 0.95f, kt) * (1 - Smoothstep(0.95f, 1.0f, kt));
  Rgba c = Mix(Shade(brown, 0.5f), Mix(brown, look.late, 0.5f), e * e);
  c = Mix(c, Shade(c, 0.66f), kl);
  c = Shade(c, 1 - 0.3f * (1 - Smoothstep(0.05f, 0.16f, e)));  // the branch's pith
  if (k.dead) {
    c = Mix(c, Shade(look.late, 0.25f), Smoothstep(0.86f, 0.94f, e));
    const float a = std::atan2(y, x);
    for (float ca : {k.check1, k.check2}) {
      float da = std::fabs(a - ca);
      da = std::min(da, 2 * Mathf::PI - da);
      const float line = (1 - Smoothstep(0.015f, 0.04f, da * e)) * (1 - Smoothstep(0.5f, 0.75f, e));
      c = Mix(c, Shade(look.late, 0.2f), line * 0.8f);
    }
  }
  // Soft rim: the last tenth blends into the wood round it.
  return Mix(c, Shade(wood, 0.8f), Smoothstep(0.9f, 1.0f, e) * (k.dead ? 0.3f : 0.7f));
}

Rgba PixelColour(const Look& look, const ValueNoise& n1, const ValueNoise& n2, const std::vector<Knot>& knots,
                 uint32_t seed, float u, float d, float px) {
  const float r = std::fabs(d);
  switch (look.figure) {
    case Figure::Resin:
    case Figure::Galaxy:
    case Figure::Amber: {
      // Poured layers by radius, stirred into swirls.
      float warp = look.wobble * (n1.Fbm(u * 3, d * 3, 4) - 0.5f);
      float swirl = 0.35f * std::sin(2 * Mathf::PI * (u * 1.5f + n2.Fbm(u * 2, d * 2, 3)));
      float phase = r * look.rings + warp + swirl * look.wobble * 0.3f;
      float border = std::fabs(phase - std::round(phase) - 0.0f);
      float vein = (1 - Smoothstep(0.0f, 0.025f, border)) * 0.7f;
      Rgba c = ResinColour(look, phase, vein);
      float depth = 0.85f + 0.3f * n2.Fbm(u * 6, d * 6, 2);
      c = Shade(c, depth);
      if (look.figure == Figure::Galaxy) {
        uint32_t cell = static_cast<uint32_t>(u * px) * 2654435761u ^ static_cast<uint32_t>((d + 1) * px) * 40503u ^ seed;
        float h = Hash01(cell);
        if (h > 0.996f) c = Mix(c, Rgba::white(), (h - 0.996f) / 0.004f);
        c = Mix(c, look.extra, 0.35f * Smoothstep(0.62f, 0.8f, n1.Fbm(u * 2.5f + 40, d * 2.5f, 4)));
      }
      if (look.figure == Figure::Amber) {
        // Bubbles: bright rims around small round voids.
        float gu = u * 24, gd = (d + 1) * 24;
        float cu = std::floor(gu), cd = std::floor(gd);
        uint32_t cell = static_cast<uint32_t>(cu) * 73856093u ^ static_cast<uint32_t>(cd) * 19349663u ^ seed;
        if (Hash01(cell) > 0.72f) {
          float bu = cu + 0.5f + 0.3f * (Hash01(cell + 1) - 0.5f), bd = cd + 0.5f + 0.3f * (Hash01(cell + 2) - 0.5f);
          float rad = 0.08f + 0.18f * Hash01(cell + 3);
          float dist = std::sqrt((gu - bu) * (gu - bu) + (gd - bd) * (gd - bd));
          if (dist < rad) c = Mix(c, look.extra, 0.25f + 0.6f * Smoothstep(rad * 0.6f, rad, dist));
        }
      }
      return c;
    }
    case Figure::Metal:
    case Figure::Rusty: {
      // Fine turning rings by radius, brushed streaks along the axis, a soft sheen band.
      float ring = 0.5f + 0.5f * std::sin(2 * Mathf::PI * (r * look.rings + look.wobble * n1(u * 4, r * 8)));
      float brush = n2(u * 3, d * 380);
      float sheen = Smoothstep(0.0f, 1.0f, 1 - std::fabs(d * 1.4f - 0.35f));
      Rgba c = Mix(look.late, look.early, 0.55f + 0.25f * ring * 0.4f + (brush - 0.5f) * look.fibre);
      c = Mix(c, look.sap, 0.45f * sheen);
      if (look.figure == Figure::Rusty) {
        float ox = n1.Fbm(u * 5 + 11, d * 5, 4);
        float rust = Smoothstep(0.58f, 0.72f, ox);
        float pit = Smoothstep(0.75f, 0.8f, n2(u * 60, d * 60));
        c = Mix(c, Shade(look.extra, 0.8f + 0.4f * n2(u * 30, d * 30)), rust * 0.85f);
        c = Shade(c, 1 - 0.3f * pit);
      }
      return c;
    }
    default: break;
  }

  // Wood. Ring widths vary from year to year; the rings wander with the fibres.
  float wob = look.figure == Figure::Burl ? look.wobble * (n1.Fbm(u * 6, d * 6, 4) - 0.5f)
                                           : look.wobble * (n1.Fbm(u * 2.2f, d * 1.5f, 4) - 0.5f) +
                                                 0.1f * (n2(u * 9 + 60, d * 5) - 0.5f);
  // Around a knot the rings flow past it as streamlines flow round a post (psi = y (1 - s^2 / rho^2)):
  // one ring hugs its rim and the next ones crowd at its flanks, thinning out with distance.
  float dd = d;
  const Knot* knot = nullptr;
  float knotE = 1e9f, knotX = 0, knotY = 0;
  for (const Knot& kn : knots) {
    const float x = (u - kn.u) * kKnotAlong, y = d - kn.d;
    const float rho2 = x * x + y * y, s2 = kn.size * kn.size;
    if (rho2 >= 81 * s2) continue;  // nine radii out neither the knot nor its pull on the rings reach
    const float e = std::sqrt(rho2) / kn.size;
    if (e < knotE) {
      knotE = e;
      knot = &kn;
      knotX = x / kn.size;
      knotY = y / kn.size;
    }
    if (e > 1) dd -= y * s2 / rho2 * (1 - Smoothstep(3, 9, e));
    else dd = kn.d;
  }
  const float rr = std::fabs(dd);
  // Wide and narrow years: a monotonic warp of the ring count (its slope stays positive).
  float year = rr * look.rings + 1.2f * (n2(rr * look.rings * 0.3f, 3.5f) - 0.5f) + wob;
  float ringIndex = std::floor(year);
  float t = year - ringIndex;
  // Earlywood grows light, latewood darkens towards the ring's end and stops sharply.
  float late = look.lateShare > 0 ? Smoothstep(1 - look.lateShare, 1, t) * (1 - Smoothstep(0.97f, 1.0f, t)) : 0;
  float ringTone = 0.85f + 0.3f * Hash01(static_cast<uint32_t>(static_cast<int>(ringIndex) + 1000) * 2246822519u ^ seed);
  Rgba c = Mix(look.early, look.late, late * ringTone);

  // Fibres: streaks that run along the axis, fast across it.
  float fibre = n2(u * 5, d * 230) - 0.5f;
  float fine = n1(u * 40, d * 700) - 0.5f;
  float k = 1 + look.fibre * (0.35f * fibre + 0.15f * fine);
  if (look.pores > 0) {
    // Open grain: pores cut lengthwise, short dark dashes along the fibres.
    const float pore = Smoothstep(0.72f, 0.8f, n1(u * 55 + 3, d * 480));
    k *= 1 - 0.4f * look.pores * pore;
  }

  switch (look.figure) {
    case Figure::Oak: {
      // Ring pores in the earlywood, and rays cut lengthwise: thin light flecks along the fibres.
      float pore = Smoothstep(0.62f, 0.7f, n1(u * 90, d * 520)) * (1 - Smoothstep(0.0f, 0.35f, t));
      k *= 1 - 0.35f * pore;
      float ray = Smoothstep(0.74f, 0.82f, n2(u * 45 + 5, d * 150));
      c = Mix(c, Shade(look.sap, 1.04f), ray * 0.3f);
      break;
    }
    case Figure::Curly: {
      float stripe = std::sin(2 * Mathf::PI * (u * 22 + 1.5f * n1.Fbm(u * 2, d * 3, 3)));
      k *= 1 + 0.16f * stripe;
      break;
    }
    case Figure::Ribbon: {
      float ribbon = std::sin(2 * Mathf::PI * (d * 9 + 0.6f * n1(u * 2, d)));
      k *= 1 + 0.12f * ribbon;
      break;
    }
    case Figure::Streaky: {
      float streak = Smoothstep(0.58f, 0.72f, n1.Fbm(u * 1.2f + 30, year * 0.8f, 3));
      c = Mix(c, look.extra, streak * 0.85f);
      break;
    }
    case Figure::Zebra: {
      float stripe = Smoothstep(0.55f, 0.68f, t) * (1 - Smoothstep(0.92f, 1.0f, t));
      c = Mix(look.early, look.late, stripe);
      break;
    }
    case Figure::Burl: {
      // Eyes: clusters of small dark dots with light halos, everywhere in swirling grain.
      float gu = u * 40, gd = (d + 1) * 40;
      float cu = std::floor(gu), cd = std::floor(gd);
      uint32_t cell = static_cast<uint32_t>(cu) * 73856093u ^ static_cast<uint32_t>(cd) * 19349663u ^ seed;
      if (Hash01(cell) > 0.45f) {
        float eu = cu + 0.5f + 0.5f * (Hash01(cell + 1) - 0.5f), ed = cd + 0.5f + 0.5f * (Hash01(cell + 2) - 0.5f);
        float dist = std::sqrt((gu - eu) * (gu - eu) + (gd - ed) * (gd - ed));
        c = Mix(c, look.extra, 1 - Smoothstep(0.08f, 0.2f, dist));
        c = Mix(c, look.sap, 0.35f * (Smoothstep(0.15f, 0.22f, dist) - Smoothstep(0.22f, 0.4f, dist)));
      }
      break;
    }
    case Figure::Spalted: {
      float field = n1.Fbm(u * 3 + 70, d * 3, 4);
      float line = 1 - Smoothstep(0.004f, 0.012f, std::fabs(field - 0.5f));
      float line2 = 1 - Smoothstep(0.003f, 0.009f, std::fabs(n2.Fbm(u * 4, d * 4 + 20, 3) - 0.45f));
      float blotch = Smoothstep(0.55f, 0.7f, n2.Fbm(u * 2 + 3, d * 2, 3));
      c = Mix(c, C(150, 140, 128), blotch * 0.45f);
      c = Mix(c, look.extra, std::max(line, line2 * 0.9f));
      break;
    }
    case Figure::River: {
      float edge = n1.Fbm(u * 1.2f + 50, 0.5f, 4) * 0.5f - 0.25f;
      float river = 1 - Smoothstep(0.16f, 0.2f, std::fabs(d - edge));
      if (river > 0) {
        float swirl = n2.Fbm(u * 4, d * 4, 3);
        Rgba resin = Mix(look.extra, Shade(look.extra, 0.45f), Smoothstep(0.3f, 0.7f, swirl));
        c = Mix(Shade(c, k), resin, river);
        return c;
      }
      break;
    }
    default:
      if (look.extra.r > 0 || look.extra.g > 0 || look.extra.b > 0) {
        // Fine dark flecks (gum, mineral streaks).
        float fleck = Smoothstep(0.8f, 0.86f, n1(u * 50 + 9, d * 180));
        c = Mix(c, look.extra, fleck * 0.5f);
      }
      break;
  }

  // Lighter sapwood towards the bark.
  if (r > look.sapFrom) c = Mix(c, look.sap, Smoothstep(look.sapFrom, look.sapFrom + 0.05f, r + 0.03f * wob));
  c = Shade(c, k);
  if (knot && knotE < 3.0f) c = KnotColour(look, n1, *knot, knotE, knotX, knotY, c);
  return c;
}

std::vector<Knot> KnotsOf(const Look& look, uint32_t seed) {
  std::vector<Knot> knots;
  if (look.figure == Figure::Knotty) {
    Random r(seed + 7);
    for (int i = 0; i < 3; ++i) {
      Knot k{};
      k.size = r.Range(0.05f, 0.09f);
      // Branches leave the trunk apart: a place clear of the knots so far, where one is found.
      for (int attempt = 0; attempt < 20; ++attempt) {
        k.u = r.Range(0.1f, 0.9f);
        k.d = r.Range(-0.7f, 0.7f);
        bool clear = true;
        for (const Knot& o : knots)
          clear = clear && std::hypot((k.u - o.u) * kKnotAlong, k.d - o.d) > 4 * (k.size + o.size);
        if (clear) break;
      }
      k.rings = r.Range(4.0f, 7.0f);
      k.dead = i == 1;
      k.check1 = r.Range(-Mathf::PI, Mathf::PI);
      k.check2 = k.check1 + r.Range(2.0f, 4.0f);
      if (k.check2 > Mathf::PI) k.check2 -= 2 * Mathf::PI;
      knots.push_back(k);
    }
  }
  return knots;
}

}  // namespace

const WoodKind* FindWoodKind(int number) {
  if (number < 1 || number > kWoodMaterialCount) return nullptr;
  return &kKinds[number - 1];
}

std::vector<WoodKnot> WoodKnots(int number) {
  std::vector<WoodKnot> out;
  if (!FindWoodKind(number)) return out;
  for (const Knot& k : KnotsOf(LookOf(number), static_cast<uint32_t>(number) * 0x9E3779B9u))
    out.push_back({k.u, (k.d + 1) * 0.5f, k.size / kKnotAlong, k.size * 0.5f});
  return out;
}

TexturePtr GenerateWoodPicture(int number, int size) {
  if (!FindWoodKind(number) || size < 1) return nullptr;
  const Look look = LookOf(number);
  const uint32_t seed = static_cast<uint32_t>(number) * 0x9E3779B9u;
  ValueNoise n1(seed), n2(seed ^ 0xA5A5A5A5u);
  const std::vector<Knot> knots = KnotsOf(look, seed);
  auto tex = std::make_shared<Texture>(size, size);
  char name[32];
  std::snprintf(name, sizeof name, "WoodPicture%02d", number);
  tex->name = name;
  auto& px = tex->pixels32();
  const float inv = 1.0f / static_cast<float>(size), fsize = static_cast<float>(size);
  // The noise fields are laid out on the 1024 picture; smaller pictures are the same board.
  for (int y = 0; y < size; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) * inv;
    const float d = 2 * v - 1;
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) * inv;
      px[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
          Rgba32::From(PixelColour(look, n1, n2, knots, seed, u, d, fsize));
    }
  }
  tex->Apply();
  return tex;
}

namespace {
std::map<int, TexturePtr>& PictureCache() {
  static std::map<int, TexturePtr> cache;
  return cache;
}
std::map<int, TexturePtr>& SpeedCache() {
  static std::map<int, TexturePtr> cache;
  return cache;
}
}  // namespace

TexturePtr WoodPicture(int number) {
  auto& cache = PictureCache();
  auto it = cache.find(number);
  if (it != cache.end()) return it->second;
  TexturePtr t = GenerateWoodPicture(number);
  if (t) cache[number] = t;
  return t;
}

TexturePtr BakeSpeedPicture(int number, const TexturePtr& picture, int width, int height) {
  const WoodKind* kind = FindWoodKind(number);
  if (!kind || !picture) return nullptr;
  SpeedMaterialGenerator gen;
  gen.BaseMaterial = std::make_shared<Material>();
  gen.BaseMaterial->mainTexture = picture;
  if (kind->rings == RingsType::Sin)
    gen.TextureRings = std::make_shared<TextureRingsSin>();
  else
    gen.TextureRings = std::make_shared<TextureRingsStandard>();
  gen.MaterialSize = {width, height};
  TexturePtr t = gen.Bake();
  if (t) t->name = picture->name + "_speed";
  return t;
}

TexturePtr WoodSpeedPicture(int number) {
  auto& cache = SpeedCache();
  auto it = cache.find(number);
  if (it != cache.end()) return it->second;
  TexturePtr t = BakeSpeedPicture(number, WoodPicture(number), 256, 256);
  if (t) cache[number] = t;
  return t;
}

namespace {
constexpr float kWoodSheen = 0.08f;
}  // namespace

WoodMaterial* AddWoodMaterials(Scene& scene) {
  WoodMaterial* first = nullptr;
  for (int n = 1; n <= kWoodMaterialCount; ++n) {
    const WoodKind& kind = *FindWoodKind(n);
    char name[32];
    std::snprintf(name, sizeof name, "WoodMaterial%02d", n);
    SceneObject* o = scene.CreateObject(name);
    auto* wm = o->AddComponent<WoodMaterial>();
    // Woods come off the tool with a faint satin and leave the finishing with more; resins
    // and metals shine by their own gloss.
    const float sheen = kind.family == WoodFamily::Wood ? kWoodSheen : 0.0f;
    auto lit = [&](ShaderKind shader, const char* suffix, float sheenScale = 1) {
      auto m = std::make_shared<Material>(shader);
      m->name = std::string(kind.name) + suffix;
      m->SetFloat(MaterialProperty::Glossiness, kind.glossiness);
      m->SetFloat(MaterialProperty::Metallic, kind.metallic);
      m->SetFloat(MaterialProperty::Sheen, sheen * sheenScale);
      return m;
    };
    wm->Material = lit(ShaderKind::Standard, "");
    wm->PaintingMaterial = lit(ShaderKind::Standard, " (painting)");
    wm->ReadyMaterial = lit(ShaderKind::Standard, " (finished)", 1.0f);
    wm->TransparentMaterial = lit(ShaderKind::Transparent, " (see-through)");
    wm->TransparentMaterial->color = {1, 1, 1, 0.45f};
    wm->MaterialSpeed = lit(ShaderKind::Standard, " (spinning)");
    wm->RingsType = kind.rings;
    // Metals and resins keep their own colour in the finished piece: no oil tint.
    if (kind.family != WoodFamily::Wood) wm->DefaultOilColor = Rgba::white();
    wm->mainTextureProvider = [n] { return WoodPicture(n); };
    wm->speedTextureProvider = [n] { return WoodSpeedPicture(n); };
    if (!first) first = wm;
  }
  return first;
}

}  // namespace qh

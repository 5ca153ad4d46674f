/*
 * Turns silhouette designs into outlines, sprites and pictures. SilhouetteKeyOutline scales a
 * design's nodes to the blank and has SampleSegment fill in the curves, giving points whose y is
 * the negative radius. MakeSilhouetteSprite converts those points to sprite vertices and, on
 * request, has RenderSilhouettePicture rasterise the same outline. SilhouetteSprite keeps finished
 * sprites in a function-local cache, from which SilhouetteSprites builds the full list that
 * InstallSilhouettes offers to the level catalogue.
 */
#include "content/silhouettes/Silhouettes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "content/silhouettes/SilhouetteDesign.h"
#include "engine/core/Mathf.h"
#include "progress/LevelCollection.h"
#include "progress/LevelSprites.h"

namespace qh {

namespace {

// Blanks of the free mode for the silhouettes no level shows.
struct SpareBlank {
  int spriteNr;
  SilhouetteBlank blank;
};
// Read only after the levels have been searched, so a level that shows one of these sprites takes
// precedence over its entry here.
constexpr SpareBlank kSpareBlanks[] = {
    {2, {5, 1.5f}}, {14, {5, 0.8f}}, {15, {2, 2.5f}}, {16, {4, 2.5f}}, {17, {2, 2}}, {20, {5.5f, 2}},
};

// Longest gap between samples on a straight run, in profile units: a run of 0.5 is cut into 7
// pieces of about 0.071.
constexpr double kStraightSpacing = 0.08;

struct P {
  double x, r;  // absolute: along the axis, radius
};

// Samples of one segment, its end included and its start left out.
void SampleSegment(P a, P b, SilhouetteSeg seg, double p, std::vector<P>& out) {
  const double len = b.x - a.x, dr = b.r - a.r;
  const double size = std::fabs(len) + std::fabs(dr) + 2 * std::fabs(p);
  // Longer or higher segments get more samples: a size of 0.72 gives 15. The floor of 6 keeps tiny
  // curves round, and the cap of 40 is reached at a size of 2.
  const int n = std::clamp(static_cast<int>(std::ceil(size / 0.05)), 6, 40);
  auto add = [&out](double x, double r) { out.push_back({x, r}); };
  // The score measures point to line both ways, so straight runs carry points too.
  auto straight = [&add](P from, P to) {
    const double d = std::hypot(to.x - from.x, to.r - from.r);
    // A run of zero length still yields one point, which SilhouetteKeyOutline later drops as a
    // duplicate.
    const int m = std::max(1, static_cast<int>(std::ceil(d / kStraightSpacing)));
    for (int i = 1; i <= m; ++i) {
      const double t = static_cast<double>(i) / m;
      add(from.x + (to.x - from.x) * t, from.r + (to.r - from.r) * t);
    }
  };
  switch (seg) {
    case SilhouetteSeg::Line:
      straight(a, b);
      return;
    case SilhouetteSeg::Step:
      // Only the radius changes here; b.x is ignored, which is why the caller gives a step's end
      // the x of its start.
      straight(a, {a.x, b.r});
      return;
    case SilhouetteSeg::Smooth:
      for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        add(a.x + len * t, a.r + dr * (1 - std::cos(Mathf::PIDouble * t)) / 2);
      }
      return;
    case SilhouetteSeg::Dome:
    case SilhouetteSeg::Hollow: {
      // Rising domes and falling hollows start square to the axis; the others end so.
      const bool steepStart = (seg == SilhouetteSeg::Dome) == (dr > 0);
      // Both branches trace a quarter ellipse that lands exactly on b. With n = 6 a steep start
      // covers about 3% of the length but 26% of the radius change in its first sample.
      for (int i = 1; i <= n; ++i) {
        const double th = Mathf::PIDouble / 2 * i / n;
        if (steepStart)
          add(b.x - len * std::cos(th), b.r - dr * (1 - std::sin(th)));
        else
          add(a.x + len * std::sin(th), a.r + dr * (1 - std::cos(th)));
      }
      return;
    }
    case SilhouetteSeg::Bead:
    case SilhouetteSeg::Cove: {
      // Half an ellipse laid over the chord from a to b: the sine is zero at both ends, so the
      // nodes are met exactly, and at mid-length the offset is the full h, outwards for a bead and
      // inwards for a cove. The cosine spacing crowds samples near the ends, where the curve is
      // steepest.
      const double h = seg == SilhouetteSeg::Bead ? p : -p;
      for (int i = 1; i <= n; ++i) {
        const double ph = Mathf::PIDouble * i / n;
        const double t = (1 - std::cos(ph)) / 2;
        add(a.x + len * t, a.r + dr * t + h * std::sin(ph));
      }
      return;
    }
  }
}

}  // namespace

std::string SilhouetteName(int spriteNr) {
  // Ten letters, at most eleven characters for an int and the terminator make 22, so no number is
  // cut short.
  char buf[24];
  std::snprintf(buf, sizeof buf, "Silhouette%02d", spriteNr);
  return buf;
}

SilhouetteBlank SilhouetteBlankFor(int spriteNr) {
  if (spriteNr < 0 || spriteNr >= kSilhouetteCount) return {};
  // Built on the first valid request and kept, so later lookups only search the list.
  static const std::vector<Level> levels = LevelCollection::DefaultLevels();
  for (const Level& l : levels)
    if (l.SpriteNr == spriteNr) return {l.Shape.width, l.Shape.height};
  for (const SpareBlank& s : kSpareBlanks)
    if (s.spriteNr == spriteNr) return s.blank;
  return {};
}

std::vector<Vec2> SilhouetteKeyOutline(int spriteNr) {
  const SilhouetteDesign* d = FindSilhouetteDesign(spriteNr);
  const SilhouetteBlank blank = SilhouetteBlankFor(spriteNr);
  if (!d || d->nodes.empty() || blank.width <= 0) return {};
  // The waste shares are fractions of the blank's width: a width of 5 with 0.1 wasted at each end
  // starts at 0.5 and leaves a length of 4.
  const double left = d->wasteLeft * blank.width;
  const double length = blank.width * (1.0 - d->wasteLeft - d->wasteRight);
  const double radius = blank.height * (1.0 - kSilhouetteRadiusMargin);

  std::vector<P> pts;
  pts.push_back({left, 0});
  P prev{left + d->nodes[0].x * length, d->nodes[0].r * radius};
  // The end faces stay single segments: the blank's own faces lie along them, and points
  // there would only dilute the score's view of the mantle.
  pts.push_back(prev);
  for (size_t i = 1; i < d->nodes.size(); ++i) {
    const SilhouetteNode& n = d->nodes[i];
    // Node x runs from 0 to 1 over the length without waste. A step stays at the previous x
    // whatever its node says, which keeps its wall square to the axis.
    P next{n.seg == SilhouetteSeg::Step ? prev.x : left + n.x * length, n.r * radius};
    SampleSegment(prev, next, n.seg, n.p * radius, pts);
    prev = next;
  }
  pts.push_back({prev.x, 0});

  std::vector<Vec2> out;
  out.reserve(pts.size());
  for (const P& p : pts) {
    const Vec2 v{static_cast<float>(p.x), static_cast<float>(-p.r)};
    // Compared after narrowing to float, so points that only then coincide are merged too. A first
    // node of radius 0, for example, falls together with the axis point before it.
    if (out.empty() || out.back() != v) out.push_back(v);
  }
  return out;
}

std::vector<Vec2> SpriteVerticesForProfilePoints(const std::vector<Vec2>& outline, float scale) {
  std::vector<Vec2> v;
  v.reserve(outline.size() * 2);
  for (Vec2 p : outline) {
    // Dividing cancels the scale the scoring applies later: at 0.3515, an x of 0.703 is stored as
    // 2.
    const Vec2 s = p / scale;
    v.push_back(s);
    v.push_back(s);
  }
  return v;
}

namespace {

// Radius of an outline that runs forwards along the axis, at x; 0 off the piece.
class RadiusLookup {
 public:
  explicit RadiusLookup(const std::vector<Vec2>& outline) : pts_(outline) {}
  float At(float x) const {
    if (pts_.size() < 2 || x < pts_.front().x || x > pts_.back().x) return 0;
    auto it = std::lower_bound(pts_.begin(), pts_.end(), x, [](Vec2 p, float v) { return p.x < v; });
    if (it == pts_.begin()) return -it->y;
    if (it == pts_.end()) return -pts_.back().y;
    const Vec2 b = *it, a = *(it - 1);
    if (b.x == a.x) return std::max(-a.y, -b.y);
    // Here a.x < x <= b.x. Between (1, -2) and (3, -1), x = 2 gives t = 0.5 and a radius of 1.5.
    const float t = (x - a.x) / (b.x - a.x);
    return -(a.y + (b.y - a.y) * t);
  }

 private:
  const std::vector<Vec2>& pts_;
};

}  // namespace

TexturePtr RenderSilhouettePicture(const std::vector<Vec2>& keyOutline, SilhouetteBlank blank, Vec2* pivot,
                                   float* pixelsPerUnit) {
  const float k = kSilhouettePixelsPerProfileUnit;
  const float border = 0.1f;
  // Rounded up so the border is never cropped: a 5 by 1.5 blank needs 249.6 by 153.6 pixels and
  // gets 250 by 154.
  const int w = std::max(1, static_cast<int>(std::ceil((blank.width + 2 * border) * k)));
  const int h = std::max(1, static_cast<int>(std::ceil((2 * blank.height + 2 * border) * k)));
  auto tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA32, false);
  tex->wrapMode = TextureWrap::Clamp;
  tex->Fill(Rgba32{0, 0, 0, 0});
  const float ox = border * k, oy = (blank.height + border) * k;  // pixel of the profile origin

  // Coverage of the solid, four samples across each column to soften end faces and steps.
  const RadiusLookup radius(keyOutline);
  std::vector<float> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
  auto at = [w](int x, int y) { return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w); };
  constexpr int kSub = 4;
  for (int px = 0; px < w; ++px) {
    std::array<float, kSub> r{};
    for (int s = 0; s < kSub; ++s) {
      const float x = (static_cast<float>(px) + (s + 0.5f) / kSub - ox) / k;
      r[static_cast<size_t>(s)] = radius.At(x) * k;
    }
    for (int py = 0; py < h; ++py) {
      const float d = std::fabs(static_cast<float>(py) + 0.5f - oy);  // pixels from the axis
      float c = 0;
      // Each sample fades over one pixel about the outline: radius 10 at distance 9.75 counts
      // 0.75. Zero radii must be skipped, or a pixel 0.3 from the axis would get 0.2 even beyond
      // the ends of the piece.
      for (float rs : r)
        if (rs > 0) c += std::clamp(rs - d + 0.5f, 0.0f, 1.0f);
      cover[at(px, py)] = c / kSub;
    }
  }
  // A light rim inside the outline and a dark halo outside it keep the target readable over
  // pale and dark woods alike: both come from the coverage within two pixels.
  auto nearMax = [&](const std::vector<float>& v) {
    constexpr int kReach = 2;
    // The maximum over a 5 by 5 square is taken as a row pass and then a column pass, ten reads a
    // pixel in place of 25.
    std::vector<float> across(v.size()), out(v.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float m = 0;
        for (int dx = -kReach; dx <= kReach; ++dx) m = std::max(m, v[at(std::clamp(x + dx, 0, w - 1), y)]);
        across[at(x, y)] = m;
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float m = 0;
        for (int dy = -kReach; dy <= kReach; ++dy) m = std::max(m, across[at(x, std::clamp(y + dy, 0, h - 1))]);
        out[at(x, y)] = m;
      }
    return out;
  };
  std::vector<float> uncover(cover.size());
  for (size_t i = 0; i < cover.size(); ++i) uncover[i] = 1 - cover[i];
  const std::vector<float> nearOutside = nearMax(uncover), nearInside = nearMax(cover);
  const Rgba fill{0.98f, 0.95f, 0.86f, 0.3f};
  const Rgba rim{1.0f, 0.98f, 0.92f, 0.95f};
  const Rgba halo{0.12f, 0.08f, 0.05f, 0.55f};
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const size_t i = at(px, py);
      const float c = cover[i];
      const Rgba in = Rgba::Lerp(fill, rim, nearOutside[i]);
      // Coverage weighs the body against the halo. Half covered at the outline, the body gives
      // 0.475 and the halo 0.275, together an alpha of 0.75.
      const float inA = c * in.a, outA = (1 - c) * halo.a * nearInside[i];
      const float a = inA + outA;
      if (a <= 0) continue;
      // Dividing by the total alpha turns the weighted sum back into a plain colour; the test
      // before it avoids dividing by zero and leaves the pixel clear.
      tex->SetPixel(px, py, {(in.r * inA + halo.r * outA) / a, (in.g * inA + halo.g * outA) / a,
                             (in.b * inA + halo.b * outA) / a, a});
    }
  tex->Apply();
  // Fractions of the rounded-up size, so the axis need not lie at exactly one half.
  if (pivot) *pivot = {ox / static_cast<float>(w), oy / static_cast<float>(h)};
  // A sprite unit is 0.3515 profile units, hence 16.872 pixels.
  if (pixelsPerUnit) *pixelsPerUnit = k * kSilhouetteScale;
  return tex;
}

SpritePtr MakeSilhouetteSprite(int spriteNr, bool withPicture) {
  std::vector<Vec2> outline = SilhouetteKeyOutline(spriteNr);
  if (outline.empty()) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = SilhouetteName(spriteNr);
  s->vertices = SpriteVerticesForProfilePoints(outline, kSilhouetteScale);
  // Without a picture the pivot, pixels per unit and rect keep the defaults of Sprite.
  if (withPicture) {
    s->texture = RenderSilhouettePicture(outline, SilhouetteBlankFor(spriteNr), &s->pivot, &s->pixelsPerUnit);
    s->texture->name = s->name;
    s->rect = Rect(0, 0, static_cast<float>(s->texture->width()), static_cast<float>(s->texture->height()));
  }
  return s;
}

SpritePtr SilhouetteSprite(int spriteNr) {
  if (spriteNr < 0 || spriteNr >= kSilhouetteCount) return nullptr;
  static std::array<SpritePtr, kSilhouetteCount> cache;
  // A reference into the cache, so the assignment below fills the slot. Every caller shares that
  // one sprite, and changes to it show everywhere.
  SpritePtr& s = cache[static_cast<size_t>(spriteNr)];
  if (!s) s = MakeSilhouetteSprite(spriteNr, true);
  return s;
}

std::vector<SpritePtr> SilhouetteSprites() {
  std::vector<SpritePtr> all;
  all.reserve(kSilhouetteCount);
  // A null sprite is still pushed, which keeps index and sprite number equal.
  for (int i = 0; i < kSilhouetteCount; ++i) all.push_back(SilhouetteSprite(i));
  return all;
}

void InstallSilhouettes() { SetLevelSpriteSource(&SilhouetteSprites); }

}  // namespace qh

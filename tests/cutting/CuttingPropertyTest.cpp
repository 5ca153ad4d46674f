// Random sweeps of every tool kind in every orientation, checking after each frame that the
// profile stays a sound piece of wood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "CuttingFixture.h"

using namespace qh;
using namespace qh::testing;

namespace {

constexpr float kTol = 0.001f;  // the simplification limit
// The run's own clean-up drops points within 1e-5 of a line, and coordinates are floats.
constexpr double kRounding = 0.00002;

// The closed outline of a piece: its profile and the stretch of the axis between its ends.
struct Piece {
  std::vector<Vec2> p;

  bool Contains(Vec2 q) const {  // even-odd rule, in doubles
    bool in = false;
    const size_t n = p.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const double xi = p[i].x, yi = p[i].y, xj = p[j].x, yj = p[j].y;
      if ((yi > q.y) != (yj > q.y) && q.x < (xj - xi) * (q.y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  }
  double BoundaryDistance(Vec2 q) const {
    double best = 1e30;
    const size_t n = p.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) best = std::min(best, SegmentDistance(q, p[j], p[i]));
    return best;
  }
  // How far q lies outside; 0 inside.
  double Outside(Vec2 q) const { return Contains(q) ? 0 : BoundaryDistance(q); }
  double Area() const {
    double a = 0;
    const size_t n = p.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) a += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
    return std::fabs(a) / 2;
  }

  static double SegmentDistance(Vec2 q, Vec2 a, Vec2 b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((double(q.x) - a.x) * dx + (double(q.y) - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - q.x, ey = a.y + t * dy - q.y;
    return std::sqrt(ex * ex + ey * ey);
  }
};

double Orient(Vec2 a, Vec2 b, Vec2 c) {
  return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

bool ProperCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const double o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
  return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

// Parameters along a-b where it meets the outline's edges, with both ends.
std::vector<double> Splits(Vec2 a, Vec2 b, const std::vector<Vec2>& outline) {
  std::vector<double> t{0, 1};
  const size_t n = outline.size();
  const double rx = double(b.x) - a.x, ry = double(b.y) - a.y;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 c = outline[j], d = outline[i];
    const double sx = double(d.x) - c.x, sy = double(d.y) - c.y;
    const double den = rx * sy - ry * sx;
    if (den == 0) continue;
    const double u = ((double(c.x) - a.x) * sy - (double(c.y) - a.y) * sx) / den;
    const double v = ((double(c.x) - a.x) * ry - (double(c.y) - a.y) * rx) / den;
    if (u > 0 && u < 1 && v >= 0 && v <= 1) t.push_back(u);
  }
  std::sort(t.begin(), t.end());
  return t;
}

std::string Dump(const char* what, const std::vector<Vec2>& pts) {
  std::ostringstream o;
  o.precision(9);
  o << what << " (" << pts.size() << "):";
  for (Vec2 p : pts) o << " (" << p.x << ", " << p.y << ")";
  return o.str() + "\n";
}

}  // namespace

class CuttingProperties : public CuttingFixture {
 protected:
  std::mt19937 rng;
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

  // The tool's world position that puts the middle of its cutting end at tip.
  Vec3 ToolPositionFor(Vec2 tip) const {
    const float w = tool->width, h = tool->height;
    if (tool->ToolOrientation == CuttingOrientation::Front) return {tip.x - w / 2, tip.y - h, 0};
    return {tip.x + h, tip.y - w / 2, 0};  // the cutting end points along -x
  }

  Vec2 RandomTip() {
    const float W = profile->Width, H = profile->Height;
    if (tool->ToolOrientation == CuttingOrientation::Front) return {Uniform(-1, W + 1), Uniform(-H - 0.6f, 0.8f)};
    // Side views work on the right end face, reaching past the axis and into the piece.
    return {Uniform(W - 2, W + 0.8f), Uniform(-H - 0.8f, 0.8f)};
  }

  void NewBlank() {
    profile->Width = Uniform(2.5f, 6);
    profile->Height = Uniform(0.8f, 2.5f);
    profile->GenerateStartPoints(5);
  }

  // Empty when the profile is sound; otherwise what is wrong.
  std::string Check(const std::vector<Vec2>& before) const {
    std::string err;
    const auto& P = *profile->Points;
    const auto& O = *profile->OrientatedPoints;
    const float W = profile->Width;
    if (P.size() < 2) err += "fewer than two points\n";
    for (const auto* list : {&P, &O})
      for (const auto& p : *list)
        if (!std::isfinite(p->position.x) || !std::isfinite(p->position.y)) err += "non-finite point\n";
    for (const auto& p : P) {
      if (p->position.y > 0) err += "point above the axis\n";
      if (p->position.x < 0 || p->position.x > W) err += "point outside 0 .. Width\n";
    }
    if (!P.empty() && (P.front()->position.y != 0 || P.back()->position.y != 0)) err += "an end left the axis\n";
    if (O.size() != P.size()) {
      err += "Points and OrientatedPoints differ in size\n";
    } else if (profile->Orientation == CuttingOrientation::Left) {
      for (size_t i = 0; i < O.size(); ++i) {
        const auto& mirror = P[P.size() - 1 - i];
        if (O[i] == mirror || O[i]->position != Vec2(W - mirror->position.x, mirror->position.y))
          err += "OrientatedPoints is not the mirror of Points\n";
      }
    } else {
      for (size_t i = 0; i < O.size(); ++i)
        if (O[i] != P[i]) err += "OrientatedPoints does not share the points of Points\n";
    }
    if (!err.empty()) return err;

    // Never gains material: no point of the new outline lies farther than the simplification
    // limit outside the old piece (an undercut or a notch bridged by a chord shows here, where
    // comparing radii at each x would not), and the area does not grow beyond what that limit
    // allows along the changed stretch.
    const std::vector<Vec2> after = Canonical();
    const Piece was{before}, is{after};
    const size_t n = after.size();
    size_t same = 0, sameTail = 0;
    while (same < n && same < before.size() && after[same] == before[same]) ++same;
    while (sameTail < n - same && sameTail < before.size() - same &&
           after[n - 1 - sameTail] == before[before.size() - 1 - sameTail])
      ++sameTail;
    // Segments i .. i+1 with both ends in the common head or tail are old ones.
    auto changed = [&](size_t i) { return !(i + 1 < same) && !(i + sameTail >= n); };
    std::ostringstream o;
    o.precision(9);
    double changedLength = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
      if (!changed(i)) continue;
      const Vec2 a = after[i], b = after[i + 1];
      changedLength += Vec2::Distance(a, b);
      const std::vector<double> t = Splits(a, b, before);
      for (size_t k = 0; k + 1 < t.size(); ++k) {
        auto at = [&](double u) {
          return Vec2{static_cast<float>(a.x + (double(b.x) - a.x) * u),
                      static_cast<float>(a.y + (double(b.y) - a.y) * u)};
        };
        if (was.Contains(at((t[k] + t[k + 1]) / 2))) continue;
        for (int s = 0; s <= 16; ++s) {
          const Vec2 q = at(t[k] + (t[k + 1] - t[k]) * s / 16);
          const double out = was.Outside(q);
          if (out > kTol + kRounding) {
            o << "gained material: (" << q.x << ", " << q.y << ") on segment " << i << " lies " << out
              << " outside the old piece\n";
            return o.str();
          }
        }
      }
    }
    const double gain = is.Area() - was.Area();
    if (gain > kTol * changedLength + 1e-6) {
      o << "area grew by " << gain << " along " << changedLength << " of changed outline\n";
      return o.str();
    }
    // Never crosses itself: a crossing needs a changed segment, the old outline had none.
    for (size_t i = 0; i + 1 < n; ++i) {
      if (!changed(i)) continue;
      for (size_t j = 0; j + 1 < n; ++j) {
        if (j == i) continue;
        const Vec2 a = after[i], b = after[i + 1], c = after[j], d = after[j + 1];
        const bool adjacent = j + 1 == i || i + 1 == j;
        // Neighbours meet at their shared point; they overlap only when one folds back along
        // the other (a spike of no width).
        const bool folds = j + 1 == i ? Orient(c, d, b) == 0 && (double(b.x) - d.x) * (double(c.x) - d.x) +
                                                                    (double(b.y) - d.y) * (double(c.y) - d.y) > 0
                                      : i + 1 == j && Orient(a, b, d) == 0 &&
                                            (double(a.x) - b.x) * (double(d.x) - b.x) +
                                                    (double(a.y) - b.y) * (double(d.y) - b.y) > 0;
        if (adjacent ? folds : ProperCross(a, b, c, d)) {
          o << "the outline crosses itself: segments " << std::min(i, j) << " and " << std::max(i, j) << "\n";
          return o.str();
        }
      }
    }
    return {};
  }

  // steps frames of random tool motion; returns the first fault found, with its context.
  std::string Sweep(ToolTypeEnum kind, CuttingOrientation orientation, int steps, bool switchViews) {
    profile->ChangeOrientation(orientation);
    tool->ChangeOrientation(orientation);
    tool->ChangeTool(Tool::ToolTypeName(kind));
    tool->ChangeToolPosition(tool->transform().localPosition(), 0);
    tool->transform().SetPosition(ToolPositionFor(RandomTip()));
    tool->lastPosition = tool->transform().position();
    Vec2 tip = RandomTip();
    for (int step = 0; step < steps; ++step) {
      if (Points().empty() || MinY() == 0 || Chance(0.01f)) NewBlank();
      if (switchViews && Chance(0.03f)) {
        const auto o = static_cast<CuttingOrientation>(std::uniform_int_distribution<int>(0, 2)(rng));
        profile->ChangeOrientation(o);
        tool->ChangeOrientation(o);
        tool->transform().SetPosition(ToolPositionFor(RandomTip()));
        tool->lastPosition = tool->transform().position();
      }
      engine.time.fixedDeltaTime = Chance(0.5f) ? 0.02f : 0.4f;
      // Mostly a short stroke, now and then a jump across the piece, sometimes a reset.
      const float r = Uniform(0, 1);
      if (r < 0.1f) {
        tip = RandomTip();
      } else if (r < 0.15f) {
        tip = RandomTip();
        tool->transform().SetPosition(ToolPositionFor(tip));
        tool->lastPosition = tool->transform().position();
      } else {
        const float len = Chance(0.2f) ? 0.6f : 0.12f;
        tip = tip + Vec2{Uniform(-len, len), Uniform(-len, len)};
      }
      tool->transform().SetPosition(ToolPositionFor(tip));

      const std::vector<Vec2> before = Canonical();
      const Vec3 from = tool->lastPosition, to = tool->transform().position();
      engine.Frame(0.02f);
      const std::string err = Check(before);
      if (!err.empty()) {
        std::ostringstream o;
        o.precision(9);
        o << Tool::ToolTypeName(kind) << " orientation " << static_cast<int>(profile->Orientation) << " step " << step
          << " W " << profile->Width << " tool " << from.x << "," << from.y << " -> " << to.x << "," << to.y << "\n"
          << err << Dump("before", before) << Dump("after", Canonical());
        return o.str();
      }
    }
    return {};
  }

  std::vector<Vec2> Points() const { return Canonical(); }
  float MinY() const {
    float m = 0;
    for (const auto& p : *profile->Points) m = std::min(m, p->position.y);
    return m;
  }
};

// Each seed: 18 x 1000 frames of one kind in one view.
TEST_F(CuttingProperties, RandomSweepsKeepTheProfileSound) {
  for (unsigned seed : {20261223u, 2u, 3u}) {
    rng.seed(seed);
    SCOPED_TRACE(seed);
    for (ToolTypeEnum kind : {ToolTypeEnum::Narrow, ToolTypeEnum::Right, ToolTypeEnum::Left, ToolTypeEnum::Round,
                            ToolTypeEnum::Double, ToolTypeEnum::Sandpaper})
    for (CuttingOrientation o : {CuttingOrientation::Front, CuttingOrientation::Right, CuttingOrientation::Left}) {
        const std::string err = Sweep(kind, o, 1000, false);
        ASSERT_TRUE(err.empty()) << err;
      }
  }
}

// The player turns the view now and then: cuts from the side leave end faces that fold back
// on themselves, and cuts from the front then meet them.
TEST_F(CuttingProperties, RandomSweepsAcrossChangingViews) {
  for (unsigned seed : {20261223u, 2u, 3u, 4u, 5u}) {
    rng.seed(seed);
    SCOPED_TRACE(seed);
    for (ToolTypeEnum kind : {ToolTypeEnum::Narrow, ToolTypeEnum::Right, ToolTypeEnum::Left, ToolTypeEnum::Round,
                              ToolTypeEnum::Double, ToolTypeEnum::Sandpaper}) {
      const std::string err = Sweep(kind, CuttingOrientation::Front, 3000, true);
      ASSERT_TRUE(err.empty()) << err;
    }
  }
}

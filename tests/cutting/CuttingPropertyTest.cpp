// Random sweeps of every tool kind in every orientation, checking after each frame that the
// profile stays a sound piece of wood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <cstdlib>
#include <sstream>
#include <string>

#include "CuttingFixture.h"

using namespace qh;
using namespace qh::testing;

namespace {

constexpr float kTol = 0.001f;  // the simplification limit

struct Segment {
  Vec2 p, q;
};

std::vector<Segment> Segments(const std::vector<Vec2>& pts) {
  std::vector<Segment> s;
  for (size_t i = 0; i + 1 < pts.size(); ++i) s.push_back({pts[i], pts[i + 1]});
  return s;
}

// Largest radius of the outline over [x0, x1] (the outer envelope; 0 where nothing covers).
float MaxRadius(const std::vector<Segment>& segs, float x0, float x1) {
  float r = 0;
  for (const Segment& s : segs) {
    const float lo = std::max(std::min(s.p.x, s.q.x), x0);
    const float hi = std::min(std::max(s.p.x, s.q.x), x1);
    if (lo > hi) continue;
    if (s.p.x == s.q.x) {
      r = std::max(r, std::max(-s.p.y, -s.q.y));
      continue;
    }
    const float slope = (s.q.y - s.p.y) / (s.q.x - s.p.x);
    r = std::max(r, -(s.p.y + (lo - s.p.x) * slope));
    r = std::max(r, -(s.p.y + (hi - s.p.x) * slope));
  }
  return r;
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

    // Never gains material: the radius after is at most the radius before within the
    // simplification limit, both along the axis and across it.
    const std::vector<Vec2> after = Canonical();
    const auto was = Segments(before), is = Segments(after);
    std::vector<float> xs;
    for (size_t i = 0; i < after.size(); ++i) {
      xs.push_back(after[i].x);
      if (i + 1 < after.size()) xs.push_back((after[i].x + after[i + 1].x) / 2);
    }
    for (int i = 0; i <= 64; ++i) xs.push_back(W * static_cast<float>(i) / 64);
    for (float x : xs) {
      const float now = MaxRadius(is, x, x);
      const float then = MaxRadius(was, x - kTol, x + kTol);
      if (now > then + kTol) {
        std::ostringstream o;
        o << "gained material at x = " << x << ": radius " << then << " -> " << now << "\n";
        return o.str();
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
      if (std::getenv("DBGSTEP") && step == std::atoi(std::getenv("DBGSTEP")) && kind == ToolTypeEnum::Double) setenv("DBG", "1", 1); else unsetenv("DBG");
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
  for (unsigned seed : {20261223u, 2u, 3u}) {
    rng.seed(seed);
    SCOPED_TRACE(seed);
    for (ToolTypeEnum kind : {ToolTypeEnum::Narrow, ToolTypeEnum::Left, ToolTypeEnum::Round, ToolTypeEnum::Double,
                              ToolTypeEnum::Sandpaper}) {
      const std::string err = Sweep(kind, CuttingOrientation::Front, 3000, true);
      ASSERT_TRUE(err.empty()) << err;
    }
  }
}

#include "cutting/CutCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <type_traits>

#include "geometry/MathPoints.h"
#include "geometry/PointsReduction.h"

namespace qh::cutcore {

namespace {

// A crossing this close to a vertex is on it whatever the angle.
constexpr float kOnVertex = 0.00001f;
// Sine of the angle (about 0.6 degrees) below which two segments count as nearly parallel.
constexpr float kClearAngle = 0.01f;
// Sine of the angle below which a tool segment runs along a profile segment.
constexpr float kCollinear = 0.0001f;
// Segment parameters this far beyond an end still meet that end.
constexpr float kEndSlack = 0.000001f;
// A loop of a new run this thin is a sliver to cut away (the simplification limit).
constexpr float kSliver = 0.001f;

enum class Origin { Profile, Crossing, Tool };

// The boxes of a polyline's segments, worked out once for the many pairs a run's checks test.
struct Box {
  float x0, x1, y0, y1;
};
Box BoxOf(Vec2 p, Vec2 q) { return {std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.y, q.y), std::max(p.y, q.y)}; }
// Whether two segments' boxes overlap (closed): segments whose boxes are apart cannot meet.
bool Meet(const Box& a, const Box& b) { return !(a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0); }

// Calls visit(a, b), a + 2 <= b, for every two segments of p that are not neighbours and whose
// boxes meet, until it returns true; whether it did. Sorted along x, a segment is only held
// against those that start before it ends: a run's segments mostly lie side by side, so few
// pairs are left. A run mostly heads one way along x and is sorted as it stands.
template <class Visit>
bool AnyMeetingPair(const std::vector<Vec2>& p, Visit&& visit) {
  const auto n = static_cast<uint32_t>(p.size() > 1 ? p.size() - 1 : 0);
  float sum = 0;  // finite unless a coordinate is not (or the sum overflows: the long way then)
  bool rising = true;
  for (size_t i = 0; i < p.size(); ++i) {
    sum += p[i].x + p[i].y;
    rising = rising & (i == 0 || !(p[i].x < p[i - 1].x));
  }
  static thread_local std::vector<Box> box;
  if (!std::isfinite(sum)) {  // a box with NaN meets every other one, and no order sorts it
    box.resize(n);
    for (uint32_t a = 0; a < n; ++a) box[a] = BoxOf(p[a], p[a + 1]);
    for (uint32_t a = 0; a < n; ++a)
      for (uint32_t b = a + 2; b < n; ++b)
        if (Meet(box[a], box[b]) && visit(a, b)) return true;
    return false;
  }
  if (rising) {
    // Segment a spans p[a].x .. p[a + 1].x, and those after its neighbour start at p[a + 1].x
    // or later: their boxes meet a's only while the points between stand at that one x.
    for (uint32_t a = 0; a < n; ++a) {
      const float y0 = std::min(p[a].y, p[a + 1].y), y1 = std::max(p[a].y, p[a + 1].y);
      for (uint32_t b = a + 2; b < n && !(p[a + 1].x < p[b].x); ++b)
        if (!(y1 < std::min(p[b].y, p[b + 1].y) || std::max(p[b].y, p[b + 1].y) < y0) && visit(a, b)) return true;
    }
    return false;
  }
  box.resize(n);
  for (uint32_t a = 0; a < n; ++a) box[a] = BoxOf(p[a], p[a + 1]);
  static thread_local std::vector<uint32_t> order;
  order.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const float x0 = box[i].x0;
    uint32_t k = i;
    for (; k > 0 && x0 < box[order[k - 1]].x0; --k) order[k] = order[k - 1];
    order[k] = i;
  }
  for (uint32_t i = 0; i < n; ++i) {
    const Box& A = box[order[i]];
    for (uint32_t k = i + 1; k < n && !(A.x1 < box[order[k]].x0); ++k) {
      const Box& B = box[order[k]];
      const uint32_t a = std::min(order[i], order[k]), b = std::max(order[i], order[k]);
      if (b < a + 2 || A.y1 < B.y0 || B.y1 < A.y0) continue;
      if (visit(a, b)) return true;
    }
  }
  return false;
}

// Segments that clearly cross each other (touching and collinear ones do not), in double
// precision.
bool ProperlyCross(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
  auto det = [](Vec2 p, Vec2 q, Vec2 r) {
    return (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
  };
  auto opposite = [](double u, double v) { return (u > 1e-7 && v < -1e-7) || (u < -1e-7 && v > 1e-7); };
  return opposite(det(b1, b2, a1), det(b1, b2, a2)) && opposite(det(a1, a2, b1), det(a1, a2, b2));
}

// b is not before a along the tool outline.
bool IsAheadOnOutline(const CrossPoint& a, const CrossPoint& b, const std::vector<Vec2>& toolPoints) {
  if (a.p1 != b.p1) return a.p1 < b.p1;
  const Vec2 start = toolPoints[static_cast<size_t>(a.p1)];
  return !(Vec2::Distance(b.p2, start) < Vec2::Distance(a.p2, start));
}

// The segment intersection with end points included, where "at an end" allows for rounding: a
// tool edge that leaves the wood through a profile vertex meets the segments on either side of
// it with parameters a hair beyond 0 or 1 (by some 1e-8), and the exit would be missed.
bool MeetWithinRounding(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2& P) {
  const Vec2 s1 = p1 - p0, s2 = p3 - p2;
  const float den = s1.x * s2.y - s1.y * s2.x;
  const float t = ((p0.y - p2.y) * s2.x - (p0.x - p2.x) * s2.y) / den;
  if (!(t >= -kEndSlack && t <= 1 + kEndSlack)) return false;
  const float u = (s1.x * (p0.y - p2.y) - s1.y * (p0.x - p2.x)) / den;
  if (!(u >= -kEndSlack && u <= 1 + kEndSlack)) return false;
  P = p0 + s1 * std::clamp(t, 0.0f, 1.0f);
  return true;
}

// Whether MeetWithinRounding(tool..., profile...) is bound to say no, found without dividing;
// reach: at least the 1-norm of its p0 - p2. Skipping such pairs must not
// change what it finds, near-parallel and near-collinear pairs included, where its t and u are
// mostly rounding. Where it says yes, p0 + t s1 and p2 + u s2 lie within 1.2e-6 |s| of their
// segments' boxes. The identity den (p0 - p2) + tn s1 - un s2 = 0 (tn, un: the numerators of t
// and u), with den, tn and un each a difference of two float products (off by at most 2^-23
// of their size) and the divisions rounded, keeps those two points within
// 6.03 * 2^-24 |s1| |s2| reach / |den| + 1.2e-7 (|s1| + |s2|) of each other (1-norms). So
// boxes a gap G > 5e-6 (|s1| + |s2|) apart, with |den| G > 2e-6 |s1| |s2| reach, cannot meet by
// it: that is 2.7 times the bound, room for this test's own rounding.
// The tool's segments are laid out side by side so that one profile segment is held against
// all of them at once (the loop vectorises); only the pairs left go through the formula.
class ToolSegments {
 public:
  // A tool held still gives the same outline cut after cut.
  void Set(const std::vector<Vec2>& points) {
    if (points.size() == points_.size() && std::memcmp(points.data(), points_.data(), points.size() * sizeof(Vec2)) == 0)
      return;
    points_ = points;
    const size_t n = points.size() - 1;
    for (std::vector<float>* v : {&x0_, &x1_, &y0_, &y1_, &sx_, &sy_, &size_}) v->resize(n);
    need_.resize(n);
    all_ = BoxOf(points[0], points[0]);
    for (size_t j = 0; j < n; ++j) {
      const Vec2 p = points[j], q = points[j + 1], s = q - p;
      x0_[j] = std::min(p.x, q.x);
      x1_[j] = std::max(p.x, q.x);
      y0_[j] = std::min(p.y, q.y);
      y1_[j] = std::max(p.y, q.y);
      sx_[j] = s.x;
      sy_[j] = s.y;
      size_[j] = std::fabs(s.x) + std::fabs(s.y);
      all_ = {std::min(all_.x0, x0_[j]), std::max(all_.x1, x1_[j]), std::min(all_.y0, y0_[j]), std::max(all_.y1, y1_[j])};
    }
  }
  // Per tool segment, whether the formula must judge it against the profile segment a, b;
  // none: false.
  bool Need(Vec2 a, Vec2 b) {
    const Vec2 s = b - a;
    const float px0 = std::min(a.x, b.x), px1 = std::max(a.x, b.x), py0 = std::min(a.y, b.y),
                py1 = std::max(a.y, b.y), size = std::fabs(s.x) + std::fabs(s.y);
    // No tool point lies farther than this from a or b (1-norm).
    const float reach = ((std::max(all_.x1, px1) - std::min(all_.x0, px0)) +
                         (std::max(all_.y1, py1) - std::min(all_.y0, py0))) * 1.0001f;
    const size_t n = need_.size();
    int32_t* need = need_.data();
    if (!std::isfinite(reach)) {
      std::fill(need, need + n, 1);
      return true;
    }
    const float far = 2e-6f * size * reach;
    const float *x0 = x0_.data(), *x1 = x1_.data(), *y0 = y0_.data(), *y1 = y1_.data(), *sx = sx_.data(),
                *sy = sy_.data(), *sz = size_.data();
    int32_t any = 0;
    for (size_t j = 0; j < n; ++j) {
      const float gx = std::max(px0 - x1[j], x0[j] - px1), gy = std::max(py0 - y1[j], y0[j] - py1);
      const float gap = std::max(gx, gy);
      const float den = sx[j] * s.y - sy[j] * s.x;
      const bool apart = (gap > 5e-6f * (sz[j] + size)) & (std::fabs(den) * gap > far * sz[j] + 1e-30f);
      need[j] = !apart;
      any |= need[j];
    }
    return any != 0;
  }
  const int32_t* need() const { return need_.data(); }

 private:
  std::vector<Vec2> points_;
  std::vector<float> x0_, x1_, y0_, y1_, sx_, sy_, size_;
  Box all_{};
  std::vector<int32_t> need_;
};

// Strict crossing of two segments by exact signs (doubles hold float products exactly enough):
// a chord that passes a thin sliver of the outline by 1e-6 counts.
bool CrossExactly(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
  auto det = [](Vec2 p, Vec2 q, Vec2 r) {
    return (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
  };
  auto opposite = [](double u, double v) { return (u > 0 && v < 0) || (u < 0 && v > 0); };
  return opposite(det(b1, b2, a1), det(b1, b2, a2)) && opposite(det(a1, a2, b1), det(a1, a2, b2));
}

}  // namespace

// v[first, last) becomes count entries (those kept in front are left as they were, new ones
// are value-initialised); what follows moves once, if at all.
template <class T>
void ResizeMiddle(std::vector<T>& v, size_t first, size_t last, size_t count) {
  const size_t removed = last - first;
  if (count < removed)
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(first + count), v.begin() + static_cast<std::ptrdiff_t>(last));
  else if (count > removed)
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(last), count - removed, T{});
}

// How many entries from a on of ascending, distinct v run one after the other (v[a], v[a] + 1,
// ...): where v[a + d] - v[a] == d all between are, so the run's end is found by galloping.
template <class V>
size_t RunLength(const V& v, size_t a) {
  using T = std::decay_t<decltype(v[a])>;
  const size_t n = v.size();
  auto within = [&](size_t d) { return v[a + d] - v[a] == static_cast<T>(d); };
  size_t good = 0, step = 1;
  while (a + good + step < n && within(good + step)) {
    good += step;
    step *= 2;
  }
  // The end lies before good + step (or at the list's end).
  size_t bad = std::min(good + step, n - a);
  while (bad - good > 1) {
    const size_t m = good + (bad - good) / 2;
    if (within(m))
      good = m;
    else
      bad = m;
  }
  return good + 1;
}

namespace {

// Where a chord of kept can have dropped points: a from .. to - 1 (chord a runs to a + 1).
size_t GapsFrom(const std::vector<size_t>&) { return 0; }
size_t GapsTo(const std::vector<size_t>& kept) { return kept.size(); }
size_t GapsFrom(const KeptRuns& kept) { return kept.head > 0 ? kept.head - 1 : 0; }
size_t GapsTo(const KeptRuns& kept) { return kept.size() - kept.tail; }
void InsertAt(std::vector<size_t>& kept, size_t a, size_t i) {
  kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(a), i);
}
void InsertAt(KeptRuns& kept, size_t a, size_t i) {
  kept.middle.insert(kept.middle.begin() + static_cast<std::ptrdiff_t>(a - kept.head), i);
}

// The simplification judges each point by its distance from a chord alone; on a thin sliver
// (a sanding layer's corner, a chisel's trace along a wall) the chord can pass through the
// outline next to it, and the piece would cross itself. Such a chord gets back the point that
// lies farthest from it, until no chord crosses. kept: ascending indices of positions.
template <class Kept>
void KeepOutlineSimpleOn(const Vec2List& positions, Kept& kept, bool knownRising) {
  if (kept.size() == positions.size() || kept.size() < 2) return;
  // Along a profile whose x never falls (as one turned from the front is) the segments that
  // can reach a chord's box are found by bisection. Unless the caller knows it, the kept
  // positions are laid side by side and looked at.
  static thread_local std::vector<Vec2> side;
  bool rising = knownRising;
  const Vec2* at = nullptr;
  auto gather = [&] {
    if (knownRising) return;
    side.resize(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) side[i] = positions[kept[i]];
    at = side.data();
    rising = true;
    for (size_t i = 0; i + 1 < side.size(); ++i) rising &= side[i].x <= side[i + 1].x;
  };
  gather();
  auto pos = [&](size_t i) { return at ? at[i] : positions[kept[i]]; };
  for (bool again = true; again;) {
    again = false;
    const size_t gapsTo = std::min(GapsTo(kept), kept.size() - 1);
    for (size_t a = GapsFrom(kept); a < gapsTo && !again; ++a) {
      if (kept[a + 1] == kept[a] + 1) {  // no point was dropped here, nor up to the run's end
        a += RunLength(kept, a) - 2;
        continue;
      }
      const Vec2 p = pos(a), q = pos(a + 1);
      const Vec2 lo{std::min(p.x, q.x), std::min(p.y, q.y)}, hi{std::max(p.x, q.x), std::max(p.y, q.y)};
      size_t from = 0, to = kept.size() - 1;  // segments b from .. to - 1
      if (rising) {
        // Before from both ends lie left of the box, from to on both right of it.
        size_t l = 0, h = kept.size() - 1;
        while (l < h) {
          const size_t m = (l + h) / 2;
          if (pos(m + 1).x < lo.x)
            l = m + 1;
          else
            h = m;
        }
        from = l;
        h = kept.size() - 1;
        while (l < h) {
          const size_t m = (l + h) / 2;
          if (!(pos(m).x > hi.x))
            l = m + 1;
          else
            h = m;
        }
        to = l;
      }
      for (size_t b = from; b < to; ++b) {
        if (b + 1 == a || b == a || b == a + 1) continue;
        const Vec2 r = pos(b), t = pos(b + 1);
        if (std::max(r.x, t.x) < lo.x || std::min(r.x, t.x) > hi.x || std::max(r.y, t.y) < lo.y ||
            std::min(r.y, t.y) > hi.y || !CrossExactly(p, q, r, t))
          continue;
        size_t far = kept[a] + 1;
        float best = -1;
        for (size_t i = kept[a] + 1; i < kept[a + 1]; ++i) {
          const float d = Vec2::Distance(positions[i], MathPoints::GetClosestPointOnLineSegment(p, q, positions[i]));
          if (d > best) {
            best = d;
            far = i;
          }
        }
        InsertAt(kept, a + 1, far);
        gather();
        again = true;
        break;
      }
    }
  }
}

}  // namespace

void KeepOutlineSimple(const Vec2List& positions, std::vector<size_t>& kept, bool knownRising) {
  KeepOutlineSimpleOn(positions, kept, knownRising);
}

void KeepOutlineSimple(const Vec2List& positions, KeptRuns& kept, bool knownRising) {
  KeepOutlineSimpleOn(positions, kept, knownRising);
}

// Where a new run touches itself, the stretch between is a sliver pinched off from the rest:
// the tool left a wedge of wood thinner than rounding beside its own corner (a sanding band's
// end at a step of the face). Its segments cross by a hair and would stay so for as long as the
// sliver lasts. A loop thinner than the clean-up limit is cut away at the crossing (closing a
// pocket of air that thin moves the outline no farther than the simplification may). False
// when crossings keep coming.
bool CutAwaySlivers(std::vector<Vec2>& run) {
  for (size_t guard = run.size(); guard > 0; --guard) {
    // The first crossing along the run: the earliest segment, then the earliest it crosses.
    size_t i = 0, j = 0;
    AnyMeetingPair(run, [&](uint32_t a, uint32_t b) {
      if (b >= a + 2 && (!j || a < i || (a == i && b < j)) &&
          CrossExactly(run[a], run[a + 1], run[b], run[b + 1])) {
        i = a;
        j = b;
      }
      return false;
    });
    if (!j) return true;
    const Vec2 p = run[i], r = run[i + 1] - p, q = run[j], t = run[j + 1] - q;
    const double den = double(r.x) * t.y - double(r.y) * t.x;
    const double u = ((double(q.x) - p.x) * t.y - (double(q.y) - p.y) * t.x) / den;
    const Vec2 X{static_cast<float>(p.x + u * r.x), static_cast<float>(p.y + u * r.y)};
    double area = 0, length = 0;
    Vec2 prev = X;
    for (size_t k = i + 1; k <= j + 1; ++k) {
      const Vec2 c = k <= j ? run[k] : X;
      area += double(prev.x) * c.y - double(c.x) * prev.y;
      length += Vec2::Distance(prev, c);
      prev = c;
    }
    area /= 2;
    // A wide loop is no rounding artefact; the walk's own checks deal with such runs.
    if (std::fabs(area) > kSliver * length / 2) return true;
    run.erase(run.begin() + static_cast<std::ptrdiff_t>(i + 1), run.begin() + static_cast<std::ptrdiff_t>(j + 1));
    run.insert(run.begin() + static_cast<std::ptrdiff_t>(i + 1), X);
  }
  return false;
}

bool LaidPartCrosses(const std::vector<Vec2>& points, const std::vector<uint8_t>& laid) {
  return AnyMeetingPair(points, [&](uint32_t a, uint32_t b) {
    return b >= a + 2 && (laid[a] || laid[b]) && ProperlyCross(points[a], points[a + 1], points[b], points[b + 1]);
  });
}

CrossPointList CrossPoints(const std::vector<Vec2>& run, const std::vector<Vec2>& toolPoints) {
  CrossPointList result;
  result.reserve(8);
  const size_t count = run.size(), toolCount = toolPoints.size();
  if (count < 2 || toolCount < 2) return result;
  static thread_local ToolSegments tool;
  tool.Set(toolPoints);
  for (size_t i = 0; i + 1 < count; ++i) {
    const Vec2 a = run[i], b = run[i + 1];
    if (!tool.Need(a, b)) continue;
    const int32_t* need = tool.need();
    for (size_t j = 0; j + 1 < toolCount; ++j) {
      Vec2 P;
      if (!need[j]) continue;
      if (!MeetWithinRounding(toolPoints[j], toolPoints[j + 1], a, b, P)) continue;
      // The point is found along the tool segment; rounding can put it a hair off the
      // profile segment (beyond an end face, past the axis). Keep it on the profile's side.
      P.x = std::clamp(P.x, std::min(a.x, b.x), std::max(a.x, b.x));
      P.y = std::clamp(P.y, std::min(a.y, b.y), std::max(a.y, b.y));
      const bool known =
          std::any_of(result.begin(), result.end(), [P](const CrossPoint& c) { return c.p2 == P; });
      if (!known) result.push_back({static_cast<int32_t>(j), P, static_cast<int32_t>(i), true});
    }
  }
  return result;
}

CrossPointList EntriesAndExits(const CrossPointList& crossPoints, const std::vector<Vec2>& run,
                               const std::vector<Vec2>& toolPoints) {
  CrossPointList kept;
  kept.reserve(crossPoints.size());
  if (run.empty() || toolPoints.empty()) return kept;
  const auto lastProfile = static_cast<int32_t>(run.size()) - 1;
  const auto lastTool = static_cast<int32_t>(toolPoints.size()) - 1;
  auto profileAt = [&](int32_t i) { return run[static_cast<size_t>(std::clamp(i, 0, lastProfile))]; };
  auto toolAt = [&](int32_t j) { return toolPoints[static_cast<size_t>(std::clamp(j, 0, lastTool))]; };
  // A crossing on a vertex decides by the point after that vertex. Within the point tolerance
  // (0.001) of it counts as on it where the two segments are nearly parallel (they meet
  // anywhere along their overlap); where they meet at a clear angle only within rounding does:
  // else a crossing near the top of a 0.002 step, or anywhere on the 0.001 side of a sanding
  // band, would be judged by the wrong segment.
  auto unit = [](Vec2 v) { return v.normalized(); };
  bool inside = false;
  for (const CrossPoint& c : crossPoints) {
    const Vec2 st = unit(toolAt(c.p1 + 1) - toolAt(c.p1)), sp = unit(profileAt(c.p3 + 1) - profileAt(c.p3));
    const bool clearAngle = std::fabs(st.x * sp.y - st.y * sp.x) > kClearAngle;
    auto onVertex = [clearAngle](Vec2 p, Vec2 v) {
      return MathPoints::IsTheSamePoints(p, v) && (!clearAngle || Vec2::Distance(p, v) < kOnVertex);
    };
    int32_t pi = onVertex(c.p2, profileAt(c.p3 + 1)) ? c.p3 + 2 : c.p3 + 1;
    int32_t ti = onVertex(c.p2, toolAt(c.p1 + 1)) ? c.p1 + 2 : c.p1 + 1;
    pi = std::min(pi, lastProfile);
    ti = std::min(ti, lastTool);
    // Where the tool runs along the profile (an edge it cut earlier), the two part only at the
    // end of that overlap, and only there does it show whether the tool heads into the wood:
    // at the start their directions agree up to rounding.
    Vec2 at = c.p2;
    bool along = false;
    for (int32_t guard = lastProfile + lastTool; guard > 0; --guard) {
      const Vec2 dt = toolAt(ti) - at, dp = profileAt(pi) - at;
      const float lt = dt.magnitude(), lp = dp.magnitude();
      if (!(lt > 0 && lp > 0) || Vec2::Dot(dt, dp) <= 0 || std::fabs(dt.x * dp.y - dt.y * dp.x) > kCollinear * lt * lp)
        break;
      along = true;
      if (lp <= lt) {
        at = profileAt(pi);
        if (pi == lastProfile) break;
        ++pi;
        if (lp == lt && ti < lastTool) ++ti;
      } else {
        at = toolAt(ti);
        if (ti == lastTool) break;
        ++ti;
      }
    }
    const bool entry = MathPoints::IsVectorLookAtRight(at, toolAt(ti), at, profileAt(pi));
    if (entry != inside) {
      // After an overlap the tool enters or leaves where the two part; the cut starts or ends
      // there (a sanding band is laid from there), on the segments that meet at that place.
      kept.push_back(along ? CrossPoint{ti - 1, at, pi - 1, true} : c);
      inside = entry;
    }
  }
  return kept;
}

void SortAlongRun(CrossPointList& L, const std::vector<Vec2>& run) {
  auto along = [&](const CrossPoint& c) { return Vec2::Distance(c.p2, run[static_cast<size_t>(c.p3)]); };
  auto before = [&](const CrossPoint& x, const CrossPoint& y) {
    if (x.p3 != y.p3) return x.p3 < y.p3;
    return along(x) < along(y);
  };
  // A cut has a handful of crossings: sorting them by insertion gives the same stable order
  // without the buffer a stable sort asks for (any stable sort does, for finite distances).
  const bool finite = std::all_of(L.begin(), L.end(), [&](const CrossPoint& c) { return std::isfinite(along(c)); });
  if (L.size() > 16 || !finite) {
    std::stable_sort(L.begin(), L.end(), before);
    return;
  }
  for (size_t i = 1; i < L.size(); ++i)
    for (size_t j = i; j > 0 && before(L[j], L[j - 1]); --j) std::swap(L[j], L[j - 1]);
}

std::vector<Vec2> Walk(const std::vector<Vec2>& run, const std::vector<Vec2>& toolPoints, const CrossPointList& L,
                       const std::function<void(int32_t, int32_t)>& cutPoints) {
  const auto n = static_cast<int32_t>(L.size());
  const auto count = static_cast<int32_t>(run.size());
  auto at = [&L](int32_t i) -> const CrossPoint& { return L[static_cast<size_t>(i)]; };

  std::vector<Vec2> out;
  // Where each point of out comes from (a buffer kept between cuts: one allocation less).
  static thread_local std::vector<Origin> from;
  from.clear();
  from.reserve(run.size() + toolPoints.size() + 2);
  out.reserve(run.size() + toolPoints.size() + 2);
  auto add = [&](Vec2 p, Origin o) {
    out.push_back(p);
    from.push_back(o);
  };
  int32_t k = 0;
  for (int32_t i = 0; i < count; ++i) {
    add(run[static_cast<size_t>(i)], Origin::Profile);
    if (!(k < n && n >= 2) || at(k).p3 != i) continue;

    add(at(k).p2, Origin::Crossing);
    int32_t e = 0, nextK = 0;
    if (k + 2 >= n) {
      e = std::min(k + 1, n - 1);
      nextK = k + 2;
    } else {
      for (int32_t j = k + 1;; j += 2) {
        const CrossPoint& X = at(j);
        const CrossPoint& N = at(j + 1);
        const bool leavesFirst =
            X.p1 < N.p1 ||
            (X.p1 == N.p1 && !(Vec2::Distance(X.p2, toolPoints[static_cast<size_t>(X.p1)]) >
                               Vec2::Distance(N.p2, toolPoints[static_cast<size_t>(N.p1)])));
        if (leavesFirst) {
          e = j;
          nextK = j + 1;
          break;
        }
        // The outline comes back into the wood before it left: the profile in between is
        // inside the tool.
        cutPoints(X.p3 + 1, N.p3);
        if (j + 3 >= n) {
          // Without an exit after the returning entry (the outline ends in the wood or leaves
          // it across the axis, where there is no profile to cross), the last real exit closes
          // the cut; leaving at an entry would draw a chord through the air.
          e = j + 2 < n ? j + 2 : j;
          nextK = j + 1;
          break;
        }
      }
    }
    // The outline runs from the entry forward to the exit. An exit that lies behind the entry
    // on the outline cannot be reached that way (the two crossings belong to different passes
    // of the tool through air and wood); joining them would fill what lies between, so that
    // stretch of the profile stays as it is.
    if (!IsAheadOnOutline(at(k), at(e), toolPoints)) {
      k = nextK;
      continue;
    }
    for (int32_t t = at(k).p1 + 1; t <= at(e).p1; ++t) add(toolPoints[static_cast<size_t>(t)], Origin::Tool);
    add(at(e).p2, Origin::Crossing);
    k = nextK;
    i = at(e).p3;
  }
  // The walk assumes that the outline between an entry and its exit runs through the wood. On
  // a profile folded back on itself by cuts from the side it may not, and the new run would
  // cross the profile. Such a frame leaves the run as it was rather than tangle the piece.
  static thread_local std::vector<uint8_t> laid;
  laid.resize(out.size() > 1 ? out.size() - 1 : 0);
  for (size_t i = 0; i + 1 < out.size(); ++i)
    laid[i] = from[i] == Origin::Tool || from[i + 1] == Origin::Tool ||
              (from[i] == Origin::Crossing && from[i + 1] == Origin::Crossing);
  if (LaidPartCrosses(out, laid)) return run;
  return out;
}


std::vector<Vec2> CleanUpRun(const std::vector<Vec2>& points) {
  // Points count as the same by the key x * 10000 + y, and only when they also lie within the
  // clean-up tolerance of each other: in 32-bit floats the key alone cannot tell apart points
  // up to 0.004 above one another, nor (1, -2) from (1.0001, -3). Only a repeat of the point
  // just before goes: a run may come back to where it was (the tool's side down a wall and the
  // wall back up), and dropping that return would join the points around it with a chord
  // through air.
  auto same = [](Vec2 a, Vec2 b) {
    return a.x * 10000 + a.y == b.x * 10000 + b.y && std::fabs(a.x - b.x) <= 0.00001f &&
           std::fabs(a.y - b.y) <= 0.00001f;
  };
  static thread_local std::vector<Vec2> unique;
  unique.clear();
  unique.reserve(points.size());
  for (Vec2 p : points)
    if (unique.empty() || !same(unique.back(), p)) unique.push_back(p);
  std::vector<Vec2> out;
  if (unique.empty()) return out;
  out.reserve(unique.size() + 1);
  out.push_back(unique.front());
  // A point goes when it lies on the line from the last point kept to the next one. Judging
  // it against its original neighbours instead would let two nearly coincident points both go
  // (each one on the line through the other), and the profile would cut a chord through air.
  // MathPoints::GetPointOnLine's y, term for term, where the loop below can see it.
  auto offLine = [](Vec2 from, Vec2 to, Vec2 p) {
    const float slope = (to.y - from.y) / (to.x - from.x);
    return std::fabs(from.y + (p.x - from.x) * slope - p.y) > 0.00001f;
  };
  // Most points stay, so the point kept last is mostly the one just before (never the same as
  // it, repeats are gone): each point is judged against that one first, apart, where the
  // divisions need not wait for one another's outcome.
  static thread_local std::vector<uint8_t> offAfterPrevious;
  const size_t m = unique.size();
  offAfterPrevious.resize(m);
  const Vec2* u = unique.data();
  uint8_t* off = offAfterPrevious.data();
  for (size_t i = 1; i + 1 < m; ++i) off[i] = offLine(u[i - 1], u[i + 1], u[i]);
  for (size_t i = 1, last = 0; i + 1 < m; ++i) {  // last: where in unique out.back() comes from
    const bool off = last + 1 == i ? offAfterPrevious[i] != 0
                                   : !same(unique[i], out.back()) && offLine(out.back(), unique[i + 1], unique[i]);
    if (off) {
      out.push_back(unique[i]);
      last = i;
    }
  }
  out.push_back(unique.back());
  return out;
}


namespace {

bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The Douglas-Peucker split over indices of the whole profile, with a memo of the last one.
// Positions before index same_ are the memo's own, and so are the last sameTail_ ones (shifted
// by shift_); what lies between is what changed.
class Splitter {
 public:
  Splitter(const std::vector<Vec2>& p, float tolerance, SimplifyMemo& memo, bool useMemo)
      : p_(p), tolerance_(tolerance), memo_(memo), keep_(memo.scratchKeep), back_(memo.scratchBack),
        ahead_(memo.scratchAhead), written_(memo.scratchWritten) {
    const size_t n = p.size();
    // Only what the last split wrote is cleared: a cut's split writes little of a long profile.
    if (keep_.size() != back_.size() || keep_.size() != ahead_.size()) written_.clear();
    for (int32_t i : written_) {
      const auto u = static_cast<size_t>(i);
      keep_[u] = 0;
      back_[u] = ahead_[u] = 0;
    }
    written_.clear();
    keep_.resize(n, 0);
    back_.resize(n, 0);
    ahead_.resize(n, 0);
    memo.scratchWholes.clear();
    if (!useMemo || memo.kept.empty()) return;
    const std::vector<Vec2>& k = memo.kept;
    const size_t most = std::min(n, k.size());
    // Block by block first: most of a long profile is the memo's.
    constexpr size_t kBlock = 32;
    auto sameBlock = [](const Vec2* a, const Vec2* b) { return std::memcmp(a, b, kBlock * sizeof(Vec2)) == 0; };
    while (same_ + kBlock <= most && sameBlock(&p[same_], &k[same_])) same_ += kBlock;
    while (same_ < most && SameBits(p[same_], k[same_])) ++same_;
    while (sameTail_ + kBlock <= most - same_ &&
           sameBlock(&p[n - sameTail_ - kBlock], &k[k.size() - sameTail_ - kBlock]))
      sameTail_ += kBlock;
    while (sameTail_ < most - same_ && SameBits(p[n - 1 - sameTail_], k[k.size() - 1 - sameTail_])) ++sameTail_;
    shift_ = static_cast<int32_t>(k.size()) - static_cast<int32_t>(n);
    // A box around the changed points: a chord far from all of it needs none of them measured.
    if (same_ + sameTail_ < n) {
      double x0 = p[same_].x, x1 = x0, y0 = p[same_].y, y1 = y0;
      double* most = changedMost_;
      for (int d = 0; d < 4; ++d) most[d] = -HUGE_VAL;
      for (size_t i = same_; i < n - sameTail_; ++i) {
        const double x = p[i].x, y = p[i].y;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
        most[0] = std::max(most[0], x + y);
        most[1] = std::max(most[1], -x - y);
        most[2] = std::max(most[2], x - y);
        most[3] = std::max(most[3], y - x);
      }
      changedBox_[0] = x1;
      changedBox_[1] = -x0;
      changedBox_[2] = y1;
      changedBox_[3] = -y0;
      // A cut mostly changes what the last one did, or less: where its changed points lie
      // inside the last run's octagon, a chord clear of that one is clear of them.
      covered_ = !memo.known.empty();
      for (int d = 0; d < 4; ++d)
        covered_ = covered_ && changedMost_[d] <= memo.knownReach[d] && changedBox_[d] <= memo.knownReach[4 + d];
      changedCentre_ = {(x0 + x1) / 2, (y0 + y1) / 2};
      changedRadius_ = std::hypot(x1 - x0, y1 - y0) / 2 * (1 + 1e-12);
      changedReach_ = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
    }
  }

  void Keep(int32_t i) {
    keep_[static_cast<size_t>(i)] = 1;
    written_.push_back(i);
  }

  void Split(int32_t first, int32_t last) {
    if (last - first < 2) return;  // nothing between to split
    float maxDistance = 0;
    int32_t far = 0;
    if (!Remembered(first, last, far, maxDistance))
      far = DouglasPeuckerPointsReduction::Farthest(p_, first, last, maxDistance);
    else if (far < 0)
      return;
    // As the recursive step: the chord's own start never splits it (rounding on short chords).
    if (!(maxDistance > tolerance_) || far == first) return;
    Keep(far);
    back_[static_cast<size_t>(far)] = far - first;
    ahead_[static_cast<size_t>(far)] = last - far;
    Split(first, far);
    Split(far, last);
  }

  // Kept indices ascending; the memo then describes this split.
  const std::vector<int32_t>& Finish(int32_t rootFirst, int32_t rootLast) {
    memo_.known.clear();
    const size_t n = p_.size();
    std::vector<int32_t>& kept = memo_.scratchKept;
    // Inside a chord taken whole every point is kept, split as in the memo: its entries are the
    // memo's (they count kept points, and none between was dropped). Only the point that split
    // the chord itself tells the end it came from. Only what lies outside them is looked at.
    std::vector<SimplifyMemo::WholeChord>& wholes = memo_.scratchWholes;
    std::sort(wholes.begin(), wholes.end(),
              [](const SimplifyMemo::WholeChord& a, const SimplifyMemo::WholeChord& b) { return a.first < b.first; });
    std::vector<int32_t>& dropped = memo_.scratchDropped;
    std::vector<int32_t>& loose = memo_.scratchLoose;  // ranks of the kept points outside them
    kept.resize(n + 1);
    dropped.clear();
    loose.clear();
    size_t k = 0;
    auto scan = [&](size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) {
        kept[k] = static_cast<int32_t>(i);
        if (keep_[i])
          loose.push_back(static_cast<int32_t>(k++));
        else
          dropped.push_back(static_cast<int32_t>(i));
      }
    };
    size_t at = 0;
    for (const SimplifyMemo::WholeChord& w : wholes) {
      scan(at, static_cast<size_t>(w.first) + 1);
      const auto count = static_cast<size_t>(w.last - w.first - 1);
      std::iota(kept.begin() + static_cast<std::ptrdiff_t>(k), kept.begin() + static_cast<std::ptrdiff_t>(k + count),
                w.first + 1);
      k += count;
      at = static_cast<size_t>(w.last);
    }
    scan(at, n);
    kept.resize(k);
    auto rankOf = [&dropped](size_t i) { return RankOf(dropped, i); };
    // The memo is written over in place. Before the first changed or dropped point and after
    // the last one, every point is kept and keeps its place in the kept list (shifted by as
    // much as the middle grew or shrank); what a chord taken whole there holds is the memo's
    // already. The middle is made anew; so are the entries of the points outside the chords
    // taken whole, which alone can have changed there.
    const size_t oldK = memo_.kept.size();
    const size_t lo = std::min(same_, dropped.empty() ? same_ : static_cast<size_t>(dropped.front()));
    const size_t hi = std::max(n - sameTail_, dropped.empty() ? 0 : static_cast<size_t>(dropped.back()) + 1);
    const size_t oldHi = sameTail_ == 0 ? oldK : static_cast<size_t>(static_cast<int32_t>(hi) + shift_);
    const size_t newHi = hi - dropped.size();
    SpliceMemo(lo, oldHi, newHi - lo);
    auto clear = [&](size_t r) { memo_.back[r] = memo_.ahead[r] = memo_.rightSplit[r] = memo_.leftSplit[r] = 0; };
    for (size_t r = lo; r < newHi; ++r) clear(r);
    for (int32_t r : loose) clear(static_cast<size_t>(r));
    memo_.rootFirst = rootFirst >= 0 ? rankOf(static_cast<size_t>(rootFirst)) : -1;
    memo_.rootLast = rootLast >= 0 ? rankOf(static_cast<size_t>(rootLast)) : -1;
    memo_.rootSplit = -1;
    auto entry = [&](size_t r) { WriteEntry(r, static_cast<size_t>(kept[r]), dropped); };
    for (const SimplifyMemo::WholeChord& w : wholes) {
      const size_t rf = static_cast<size_t>(rankOf(static_cast<size_t>(w.first)));
      const size_t count = static_cast<size_t>(w.last - w.first - 1), at = static_cast<size_t>(w.memoFirst) + 1;
      // A chord's inside lies wholly in the middle or wholly outside it.
      if (rf + 1 >= lo && rf + 1 < newHi) CopyWhole(lo, at, count, rf + 1);
      if (w.memoSplit >= 0) entry(rf + static_cast<size_t>(w.memoSplit - w.memoFirst));
    }
    for (int32_t r : loose) entry(static_cast<size_t>(r));
    return kept;
  }

  // Whether the positions are the very ones the memo's split kept, split from first .. last:
  // splitting them again splits them the same way and keeps them all.
  bool Unchanged(int32_t first, int32_t last) const {
    return same_ == p_.size() && memo_.kept.size() == p_.size() && memo_.rootFirst == first && memo_.rootLast == last;
  }

  // Follows the memo's split down from its first chord, first .. last, for as long as every
  // change lies inside one half of a chord whose split stands: the other half is the memo's
  // whole, and nothing above needs looking at again. from .. to: the lowest chord that holds
  // the change, to be split anew. False unless the memo's first chord is first .. last, with
  // the change inside it.
  bool Descend(int32_t first, int32_t last, int32_t& from, int32_t& to) {
    std::vector<SimplifyMemo::PathChord>& path = memo_.scratchPath;
    path.clear();
    from = first;
    to = last;
    if (same_ == 0 && sameTail_ == 0) return false;
    // The changed points are L .. R - 1 (none where points were only dropped, between L - 1 and L).
    const auto L = static_cast<int32_t>(same_), R = static_cast<int32_t>(p_.size() - sameTail_);
    if (!(first < L && R <= last) || first != memo_.rootFirst || last + shift_ != memo_.rootLast) return false;
    // The chords the last run passed that were clear of its octagon stand as they are when
    // the change lies inside it and inside the half the deepest of them was followed into:
    // that half lies inside every one above, so their ends and splits are unchanged too.
    const std::vector<SimplifyMemo::PathChord>& known = memo_.known;
    size_t clear = 0;
    if (covered_)
      while (clear < known.size() && known[clear].clear) ++clear;
    auto inRun = [&](int32_t r) {  // memo index r as an index of the run, -1 where it changed
      return r < L ? r : static_cast<size_t>(r) + sameTail_ >= memo_.kept.size() ? r - shift_ : -1;
    };
    while (clear > 0) {
      const SimplifyMemo::PathChord& deepest = known[clear - 1];
      const int32_t f = inRun(deepest.first), l = inRun(deepest.last), m = inRun(deepest.split);
      const bool left = m >= R, right = m >= 0 && m < L;
      if (f >= 0 && l >= 0 && f < L && R <= l && (left || right) && (left ? f : m) < L && R <= (left ? m : l)) break;
      --clear;
    }
    for (size_t d = 0; d < clear; ++d) {
      SimplifyMemo::PathChord c = known[d];
      c.first = inRun(c.first);
      c.last = inRun(c.last);
      c.split = inRun(c.split);
      path.push_back(c);
      Keep(c.split);
      back_[static_cast<size_t>(c.split)] = c.split - c.first;
      ahead_[static_cast<size_t>(c.split)] = c.last - c.split;
      if (R <= c.split)
        to = c.split;
      else
        from = c.split;
    }
    while (from < L && R <= to) {
      SimplifyMemo::PathChord c{};
      if (!Stands(path.size(), from, to, c)) break;
      const int32_t far = c.split;
      path.push_back(c);
      Keep(far);
      back_[static_cast<size_t>(far)] = far - from;
      ahead_[static_cast<size_t>(far)] = to - far;
      if (R <= far)
        to = far;
      else
        from = far;
    }
    return true;
  }

  // Whether the memo's split of first .. last (ends unchanged, the change inside) stands:
  // no changed point lies as far from the chord as the point that split it. c: the chord
  // measured. What the last run measured of a chord it passed is taken from the memo.
  bool Stands(size_t depth, int32_t first, int32_t last, SimplifyMemo::PathChord& c) {
    const int32_t a = first, b = last + shift_;
    const std::vector<SimplifyMemo::PathChord>& known = memo_.known;
    int32_t split = -1;
    const bool measured = depth < known.size() && known[depth].first == a && known[depth].last == b;
    if (measured) {
      c = known[depth];
      split = c.split;
    } else if (!MemoChord(a, b, split) || split < 0) {
      return false;
    }
    const int32_t s = split < static_cast<int32_t>(same_)                                   ? split
                      : static_cast<size_t>(split) + sameTail_ >= memo_.kept.size() ? split - shift_
                                                                                     : -1;
    if (s <= first || s >= last) return false;  // it was a point that changed
    if (!measured) {
      c = LineOf(first, last);
      DouglasPeuckerPointsReduction::Farthest(p_, first, last, s, s + 1, c.distance);
      if (!(c.distance > tolerance_)) return false;
    }
    c.first = first;
    c.last = last;
    c.split = s;
    const int32_t from = std::max(first, static_cast<int32_t>(same_));
    const int32_t to = std::min(last, static_cast<int32_t>(p_.size() - sameTail_));
    const bool wasClear = measured && c.clear;
    c.clear = false;
    if (from >= to) return true;
    if (wasClear && covered_) {
      c.clear = true;
      return true;
    }
    if (ChangedNearer(c, c.distance, &c.clear)) return true;
    float dc = 0;
    const int32_t at = DouglasPeuckerPointsReduction::Farthest(p_, first, last, from, to, dc);
    return !(dc > c.distance || (dc == c.distance && at != 0 && at < s));
  }

  static SimplifyMemo::PathChord LineOf(const std::vector<Vec2>& p, int32_t first, int32_t last) {
    const Vec2 a = p[static_cast<size_t>(first)], b = p[static_cast<size_t>(last)];
    SimplifyMemo::PathChord c{};
    c.first = first;
    c.last = last;
    c.split = -1;
    c.ax = a.x;
    c.ay = a.y;
    c.dx = double(b.x) - a.x;
    c.dy = double(b.y) - a.y;
    c.length = std::sqrt(c.dx * c.dx + c.dy * c.dy);
    c.endReach = std::max({std::fabs(double(a.x)), std::fabs(double(a.y)), std::fabs(double(b.x)), std::fabs(double(b.y))});
    return c;
  }
  SimplifyMemo::PathChord LineOf(int32_t first, int32_t last) const { return LineOf(p_, first, last); }

  // Finish after Descend stopped at first .. last: every point outside it is kept as the memo
  // has it, and only the memo's entries inside it are made anew. Of the rest only those whose
  // chord reaches across it (the chords Descend passed) change, by as much as it grew or
  // shrank; what follows it moves once. The kept indices between first and last, ascending.
  const std::vector<int32_t>& FinishWithin(int32_t first, int32_t last) {
    std::vector<int32_t>& kept = memo_.scratchKept;
    std::vector<SimplifyMemo::WholeChord>& wholes = memo_.scratchWholes;
    std::sort(wholes.begin(), wholes.end(),
              [](const SimplifyMemo::WholeChord& a, const SimplifyMemo::WholeChord& b) { return a.first < b.first; });
    std::vector<int32_t>& dropped = memo_.scratchDropped;
    std::vector<int32_t>& loose = memo_.scratchLoose;
    kept.clear();
    dropped.clear();
    loose.clear();
    const auto lo = static_cast<size_t>(first) + 1;
    auto scan = [&](size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) {
        if (keep_[i]) {
          loose.push_back(static_cast<int32_t>(lo + kept.size()));
          kept.push_back(static_cast<int32_t>(i));
        } else {
          dropped.push_back(static_cast<int32_t>(i));
        }
      }
    };
    size_t at = lo;
    for (const SimplifyMemo::WholeChord& w : wholes) {
      scan(at, static_cast<size_t>(w.first) + 1);
      for (int32_t i = w.first + 1; i < w.last; ++i) kept.push_back(i);
      at = static_cast<size_t>(w.last);
    }
    scan(at, static_cast<size_t>(last));
    auto rankOf = [&dropped](size_t i) { return RankOf(dropped, i); };
    // In the memo the stretch is a .. b (last lies in the unchanged tail).
    const auto a = static_cast<size_t>(first), b = static_cast<size_t>(last + shift_);
    const size_t newHi = lo + kept.size();
    const int32_t delta = static_cast<int32_t>(newHi) - static_cast<int32_t>(b);
    // The entry that told the stretch's split goes (read as MemoChord reads it).
    if (static_cast<int32_t>(a) == memo_.rootFirst && static_cast<int32_t>(b) == memo_.rootLast)
      memo_.rootSplit = -1;
    else if (memo_.ahead[a] && a + static_cast<size_t>(memo_.ahead[a]) == b)
      memo_.rightSplit[a] = 0;
    else if (memo_.back[b] && b - static_cast<size_t>(memo_.back[b]) == a)
      memo_.leftSplit[b] = 0;
    auto across = [&](int32_t& off, size_t x, int32_t dir) {
      if (!off) return;
      const auto y = static_cast<size_t>(static_cast<int32_t>(x) + dir * off);
      if (std::min(x, y) <= a && std::max(x, y) >= b) off += delta;
    };
    for (const SimplifyMemo::PathChord& c : memo_.scratchPath) {
      if (delta == 0) break;
      const auto x = static_cast<size_t>(static_cast<size_t>(c.split) < same_ ? c.split : c.split + shift_);
      across(memo_.back[x], x, -1);
      across(memo_.ahead[x], x, 1);
      across(memo_.rightSplit[x], x, 1);
      across(memo_.leftSplit[x], x, -1);
    }
    if (memo_.rootLast >= static_cast<int32_t>(b)) memo_.rootLast += delta;
    if (memo_.rootSplit >= static_cast<int32_t>(b)) memo_.rootSplit += delta;
    // The chords passed, for the next run, at the places the memo gives their points now.
    memo_.known = memo_.scratchPath;
    for (int d = 0; d < 4; ++d) {
      memo_.knownReach[d] = changedMost_[d];
      memo_.knownReach[4 + d] = changedBox_[d];
    }
    for (SimplifyMemo::PathChord& c : memo_.known) {
      auto rank = [&](int32_t i) { return i <= first ? i : i - static_cast<int32_t>(dropped.size()); };
      c.first = rank(c.first);
      c.last = rank(c.last);
      c.split = rank(c.split);
    }
    SpliceMemo(lo, b, newHi - lo);
    for (size_t r = lo; r < newHi; ++r) memo_.back[r] = memo_.ahead[r] = memo_.rightSplit[r] = memo_.leftSplit[r] = 0;
    auto entry = [&](size_t r) { WriteEntry(r, static_cast<size_t>(kept[r - lo]), dropped); };
    for (const SimplifyMemo::WholeChord& w : wholes) {
      const auto rf = static_cast<size_t>(rankOf(static_cast<size_t>(w.first)));
      const auto count = static_cast<size_t>(w.last - w.first - 1), at = static_cast<size_t>(w.memoFirst) + 1;
      CopyWhole(lo, at, count, rf + 1);
      if (w.memoSplit >= 0) entry(rf + static_cast<size_t>(w.memoSplit - w.memoFirst));
    }
    for (int32_t r : loose) entry(static_cast<size_t>(r));
    return kept;
  }

 private:
  // Where kept point i lies in the kept list, dropped (ascending) the points the split
  // dropped: a cut drops few points.
  static int32_t RankOf(const std::vector<int32_t>& dropped, size_t i) {
    const auto before = std::lower_bound(dropped.begin(), dropped.end(), static_cast<int32_t>(i)) - dropped.begin();
    return static_cast<int32_t>(i) - static_cast<int32_t>(before);
  }
  // The memo's entries lo .. end - 1 make room for count new ones; what they held is kept in
  // its earlier arrays (which so start at lo).
  void SpliceMemo(size_t lo, size_t end, size_t count) {
    auto splice = [&](auto& v, auto& earlier) {
      earlier.assign(v.begin() + static_cast<std::ptrdiff_t>(lo), v.begin() + static_cast<std::ptrdiff_t>(end));
      ResizeMiddle(v, lo, end, count);
    };
    splice(memo_.kept, memo_.earlierKept);
    splice(memo_.back, memo_.earlierBack);
    splice(memo_.ahead, memo_.earlierAhead);
    splice(memo_.rightSplit, memo_.earlierRightSplit);
    splice(memo_.leftSplit, memo_.earlierLeftSplit);
  }
  // The memo's entry r for the kept position i. Chord ends are kept points: in the kept list
  // they lie as many points away as there are kept points between.
  void WriteEntry(size_t r, size_t i, const std::vector<int32_t>& dropped) {
    memo_.kept[r] = p_[i];
    if (!back_[i]) return;
    const size_t f = i - static_cast<size_t>(back_[i]), l = i + static_cast<size_t>(ahead_[i]);
    const int32_t rf = RankOf(dropped, f), rl = RankOf(dropped, l), rm = static_cast<int32_t>(r);
    memo_.back[r] = rm - rf;
    memo_.ahead[r] = rl - rm;
    // The chord this point split is a half of the chord that one of its ends split, or the
    // first chord of all.
    if (ahead_[f] && f + static_cast<size_t>(ahead_[f]) == l)
      memo_.rightSplit[static_cast<size_t>(rf)] = rm - rf;
    else if (back_[l] && l - static_cast<size_t>(back_[l]) == f)
      memo_.leftSplit[static_cast<size_t>(rl)] = rl - rm;
    else
      memo_.rootSplit = rm;
  }
  // The entries of a chord taken whole: count of them from the earlier arrays at `at` (which
  // start at lo) to r on.
  void CopyWhole(size_t lo, size_t at, size_t count, size_t r) {
    auto copy = [&](const auto& from, auto& to) {
      std::copy(from.begin() + static_cast<std::ptrdiff_t>(at - lo),
                from.begin() + static_cast<std::ptrdiff_t>(at - lo + count), to.begin() + static_cast<std::ptrdiff_t>(r));
    };
    copy(memo_.earlierKept, memo_.kept);
    copy(memo_.earlierBack, memo_.back);
    copy(memo_.earlierAhead, memo_.ahead);
    copy(memo_.earlierRightSplit, memo_.rightSplit);
    copy(memo_.earlierLeftSplit, memo_.leftSplit);
  }
  // Index in the memo of position i, or -1 where it changed.
  int32_t InMemo(int32_t i) const {
    if (static_cast<size_t>(i) < same_) return i;
    if (static_cast<size_t>(i) + sameTail_ >= p_.size()) return i + shift_;
    return -1;
  }
  // Whether first .. last was a chord of the memo's split; split: the point that split it,
  // -1 for none.
  bool MemoChord(int32_t a, int32_t b, int32_t& split) const {
    const size_t ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (a == memo_.rootFirst && b == memo_.rootLast) {
      split = memo_.rootSplit;
    } else if (memo_.ahead[ua] && a + memo_.ahead[ua] == b) {
      split = memo_.rightSplit[ua] ? a + memo_.rightSplit[ua] : -1;
    } else if (memo_.back[ub] && b - memo_.back[ub] == a) {
      split = memo_.leftSplit[ub] ? b - memo_.leftSplit[ub] : -1;
    } else {
      return false;
    }
    return true;
  }

  // The farthest point of first .. last found from the memo (far -1: the chord splits no
  // more), or false. A chord the memo split over the very same positions keeps them all,
  // split as before. A chord whose ends are the memo's but which now holds changed points
  // between: the farthest of the unchanged ones is the one the memo found (the first one that
  // far then too); only the changed ones are measured, and the earlier of equals wins.
  bool Remembered(int32_t first, int32_t last, int32_t& far, float& maxDistance) {
    if (same_ == 0 && sameTail_ == 0) return false;
    const int32_t a = InMemo(first), b = InMemo(last);
    if (a < 0 || b < 0) return false;
    int32_t split = -1;
    if (!MemoChord(a, b, split)) return false;
    const bool whole = (static_cast<size_t>(last) < same_) || (static_cast<size_t>(first) + sameTail_ >= p_.size());
    if (whole) {
      // Every point between is kept (Finish lays them out from the chord); of their chords
      // only the one that split this chord is read again, to tell which end it came from.
      if (split >= 0) {
        const auto at = static_cast<size_t>(first + (split - a)), m = static_cast<size_t>(split);
        back_[at] = memo_.back[m];
        ahead_[at] = memo_.ahead[m];
        written_.push_back(static_cast<int32_t>(at));
      }
      memo_.scratchWholes.push_back({first, last, a, split});
      far = -1;
      return true;
    }
    if (split < 0) return false;
    const int32_t s = split < static_cast<int32_t>(same_) ? split
                      : static_cast<size_t>(split) + sameTail_ >= memo_.kept.size() ? split - shift_
                                                                                     : -1;
    if (s <= first || s >= last) return false;  // it was a point that changed
    float ds = 0;
    DouglasPeuckerPointsReduction::Farthest(p_, first, last, s, s + 1, ds);
    const int32_t from = std::max(first, static_cast<int32_t>(same_));
    const int32_t to = std::min(last, static_cast<int32_t>(p_.size() - sameTail_));
    float dc = 0;
    const int32_t c = from < to && !ChangedNearer(first, last, ds)
                          ? DouglasPeuckerPointsReduction::Farthest(p_, first, last, from, to, dc)
                          : 0;
    if (dc > ds || (dc == ds && c != 0 && c < s)) {
      far = c;
      maxDistance = dc;
    } else {
      far = s;
      maxDistance = ds;
    }
    return true;
  }

  // Whether no changed point can come out of Farthest as far from the chord first .. last as
  // distance, or farther: the measure is a distance from the chord's line, so it moves no more
  // than a point does, and what stays is its float rounding (the products in double cancel to
  // no more than a few units of 1e-16 of the squared coordinates), a tiny part of the margins.
  bool ChangedNearer(int32_t first, int32_t last, float distance) const {
    return ChangedNearer(LineOf(first, last), distance);
  }
  // clear, where given: whether the octagon alone tells so.
  bool ChangedNearer(const SimplifyMemo::PathChord& c, float distance, bool* clear = nullptr) const {
    const double dx = c.dx, dy = c.dy, length = c.length;
    const struct {
      double x, y;
    } a{c.ax, c.ay};
    const double reach = std::max(changedReach_, c.endReach);
    if (!(length > 1e-30) || !std::isfinite(length) || !std::isfinite(reach) || !std::isfinite(changedRadius_))
      return false;
    const double centre =
        std::fabs(dx * (changedCentre_.y - a.y) - dy * (changedCentre_.x - a.x)) / length;
    // The signed measure dx (y - a.y) - dy (x - a.x) is linear: over the changed points it is
    // no more than over the octagon their largest x, y, x + y and x - y each way bound. Its
    // normal is a sum with factors of at least 0 of an axis and a diagonal next to it, and
    // the octagon's reach in it no more than the same sum of its reaches in those two.
    auto reachIn = [this](double nx, double ny) {
      const double ax = std::fabs(nx), ay = std::fabs(ny);
      const double diagonal = nx >= 0 ? (ny >= 0 ? changedMost_[0] : changedMost_[2])
                                      : (ny >= 0 ? changedMost_[3] : changedMost_[1]);
      return ax >= ay ? (ax - ay) * changedBox_[nx >= 0 ? 0 : 1] + ay * diagonal
                      : (ay - ax) * changedBox_[ny >= 0 ? 2 : 3] + ax * diagonal;
    };
    const double at = dx * a.y - dy * a.x;
    const double octagon = std::max(reachIn(-dy, dx) - at, reachIn(dy, -dx) + at) / length;
    const double margin = 1e-12 * reach * reach / length;
    if (clear) *clear = octagon * (1 + 1e-5) + margin < double(distance);
    return std::min(centre + changedRadius_, octagon) * (1 + 1e-5) + margin < double(distance);
  }

  const std::vector<Vec2>& p_;
  const float tolerance_;
  SimplifyMemo& memo_;
  std::vector<uint8_t>& keep_;
  std::vector<int32_t>&back_, &ahead_, &written_;
  size_t same_ = 0, sameTail_ = 0;
  int32_t shift_ = 0;
  struct {
    double x, y;
  } changedCentre_{0, 0};
  double changedRadius_ = 0, changedReach_ = 0;
  // The largest x + y, -x - y, x - y, y - x and x, -x, y, -y of the changed points.
  double changedMost_[4] = {0, 0, 0, 0}, changedBox_[4] = {0, 0, 0, 0};
  bool covered_ = false;
};

}  // namespace

std::vector<size_t> Simplify(const std::vector<Vec2>& positions, SimplifyMemo* memo) {
  std::vector<size_t> kept;
  Simplify(positions, memo, kept);
  return kept;
}

void Simplify(const std::vector<Vec2>& positions, SimplifyMemo* memo, std::vector<size_t>& kept, bool rising) {
  static thread_local KeptRuns runs;
  Simplify(positions, memo, runs, rising);
  kept.resize(runs.size());
  for (size_t a = 0; a < kept.size(); ++a) kept[a] = runs[a];
}

void Simplify(const std::vector<Vec2>& positions, SimplifyMemo* memo, KeptRuns& kept, bool rising) {
  // The profile's simplification (five points kept at each end, Douglas-Peucker between) on
  // indices into the one list rather than on copies of it.
  constexpr int32_t kEnds = 5;
  const auto n = static_cast<int32_t>(positions.size());
  kept.n = positions.size();
  kept.head = kept.tail = 0;
  kept.middle.clear();
  if (n < 3 * kEnds) {
    kept.head = positions.size();
    if (memo) *memo = SimplifyMemo();  // nothing was split
    return;
  }
  SimplifyMemo local;
  Splitter split(positions, DouglasPeuckerPointsReduction().GetTolerance(), memo ? *memo : local, memo != nullptr);
  for (int32_t i = 0; i < kEnds; ++i) split.Keep(i);
  for (int32_t i = n - kEnds; i < n; ++i) split.Keep(i);
  const int32_t first = kEnds, lastMiddle = n - kEnds - 1;
  split.Keep(first);
  split.Keep(lastMiddle);
  // The chord must end on a point other than the first; a tail repeating the first point is
  // left out (its very last point stays all the same).
  int32_t last = lastMiddle;
  while (last > first && positions[static_cast<size_t>(first)] == positions[static_cast<size_t>(last)]) --last;
  if (last > first && split.Unchanged(first, last)) {
    kept.head = positions.size();
    return;
  }
  int32_t from = first, to = last;
  bool within = false;
  if (last > first) {
    split.Keep(last);
    // Past the first chord only its end's points are kept (none of a tail repeating the first).
    within = last == lastMiddle && split.Descend(first, last, from, to);
    split.Split(from, to);
  }
  // What the split keeps: points 0 .. head - 1, then middle, then tailFrom .. n - 1.
  size_t head = 0, tailFrom = positions.size();
  const std::vector<int32_t>& middle = within ? split.FinishWithin(from, to) : split.Finish(first, last > first ? last : -1);
  if (within) {
    head = static_cast<size_t>(from) + 1;
    tailFrom = static_cast<size_t>(to);
  }
  const size_t count = head + middle.size() + (positions.size() - tailFrom);
  auto want = [&](size_t j) {
    if (j < head) return j;
    const size_t m = j - head;
    return m < middle.size() ? static_cast<size_t>(middle[m]) : tailFrom + (m - middle.size());
  };
  // Which points stand for the kept positions: the first of equal ones, as matching the
  // simplified positions back onto the profile would pick. A run of points kept one after
  // the other stands for itself (nothing lies between to match earlier): the head does, and
  // the tail from where it meets its own point.
  kept.head = head;
  size_t i = head, j = head;
  for (; i < positions.size() && j < count; ++i) {
    const size_t w = want(j);
    if (w == i) {
      if (j >= head + middle.size()) break;
      kept.middle.push_back(i);
      ++j;
    } else if (std::memcmp(&positions[i], &positions[w], sizeof(Vec2)) == 0) {
      kept.middle.push_back(i);
      ++j;
    }
  }
  kept.tail = count - j;
  KeepOutlineSimple(positions, kept, rising);
}

}  // namespace qh::cutcore

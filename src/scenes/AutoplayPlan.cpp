#include "scenes/AutoplayPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qh {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Never closer to the axis than this outside a deliberate parting cut.
constexpr float kHighestSweep = -0.02f;

float YAt(Vec2 p, Vec2 q, float x) { return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x); }

// The surface of the piece on a grid along the axis: the lowest y of each cell.
struct Surface {
  float dx = 0.01f;
  std::vector<float> y;  // cell j covers x = j * dx +- dx / 2
  float x(size_t j) const { return static_cast<float>(j) * dx; }

  Surface(const std::vector<Vec2>& piece, float width, float dx_) : dx(dx_) {
    size_t n = static_cast<size_t>(std::ceil(width / dx)) + 1;
    y.resize(n);
    for (size_t j = 0; j < n; ++j) {
      float v = LowestOver(piece, x(j) - dx / 2, x(j) + dx / 2);
      y[j] = std::isfinite(v) ? std::min(v, 0.0f) : 0.0f;
    }
  }
  // The deepest surface under a chisel end spanning [x0, x1].
  float LowestIn(float x0, float x1) const {
    float v = kInf;
    for (size_t j = 0; j < y.size(); ++j)
      if (x(j) >= x0 && x(j) <= x1) v = std::min(v, y[j]);
    return v;
  }
  void Carve(float x0, float x1, float top) {
    for (size_t j = 0; j < y.size(); ++j)
      if (x(j) >= x0 && x(j) <= x1) y[j] = std::max(y[j], top);
  }
  // The chisel's end carried straight from a to b (reference corner, end width w).
  void CarveAlong(Vec2 a, Vec2 b, float w) {
    float len = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    int n = std::max(1, static_cast<int>(std::ceil(len / (dx * 0.5f))));
    for (int i = 0; i <= n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n);
      Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      Carve(p.x, p.x + w, std::min(p.y, 0.0f));
    }
  }
};

// Drops waypoints that lie on the straight way between their neighbours.
std::vector<Vec2> DropCollinear(const std::vector<Vec2>& pts) {
  if (pts.size() < 3) return pts;
  std::vector<Vec2> out{pts.front()};
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    Vec2 a = out.back(), b = pts[i], c = pts[i + 1];
    Vec2 ac{c.x - a.x, c.y - a.y};
    float len = std::sqrt(ac.x * ac.x + ac.y * ac.y);
    float off = len > 0 ? std::fabs(ac.x * (b.y - a.y) - ac.y * (b.x - a.x)) / len : 1;
    if (off > 1e-5f) out.push_back(b);
  }
  out.push_back(pts.back());
  return out;
}

}  // namespace

float LowestOver(const std::vector<Vec2>& line, float x0, float x1) {
  float v = kInf;
  if (line.size() == 1 && line[0].x >= x0 && line[0].x <= x1) return line[0].y;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    Vec2 p = line[i], q = line[i + 1];
    float lo = std::min(p.x, q.x), hi = std::max(p.x, q.x);
    if (hi < x0 || lo > x1) continue;
    if (p.x == q.x) {
      v = std::min(v, std::min(p.y, q.y));
      continue;
    }
    float a = std::max(lo, x0), b = std::min(hi, x1);
    v = std::min(v, std::min(YAt(p, q, a), YAt(p, q, b)));
  }
  return v;
}

AutoplayPlan PlanAutoplay(const std::vector<Vec2>& target, const std::vector<Vec2>& piece, float width, float height,
                          const AutoplayPlanOptions& o) {
  AutoplayPlan plan;
  if (target.size() < 2 || width <= 0 || height <= 0) return plan;
  float xL = kInf, xR = -kInf;
  for (Vec2 p : target) {
    xL = std::min(xL, p.x);
    xR = std::max(xR, p.x);
  }
  xL = std::clamp(xL, 0.0f, width);
  xR = std::clamp(xR, 0.0f, width);
  plan.targetLeft = xL;
  plan.targetRight = xR;
  const float w = o.toolWidth, dx = o.step, eps = o.faceMargin;

  // The highest the chisel's end may stand with its reference corner at x0: below the target
  // over the whole end, below the waste level where the blank lies outside the target. The
  // end's span is widened by one step each way, so that the straight way between two
  // neighbouring waypoints is as safe as the waypoints themselves.
  auto allowed = [&](float x0) {
    float a = x0 - dx + eps, b = x0 + w + dx - eps;
    float v = kInf;
    float ta = std::max(a, xL), tb = std::min(b, xR);
    if (ta <= tb) v = std::min(v, LowestOver(target, ta, tb));
    if (std::max(a, 0.0f) < std::min(b, xL)) v = std::min(v, o.wasteLevel);
    if (std::max(a, xR) < std::min(b, width)) v = std::min(v, o.wasteLevel);
    if (!std::isfinite(v)) v = o.wasteLevel;  // beside the blank: air
    return std::min(v, kHighestSweep);
  };

  const float xStart = -w - 0.05f, xEnd = width + 0.05f;
  std::vector<float> xs;
  for (int i = 0;; ++i) {
    float x = xStart + static_cast<float>(i) * dx;
    if (x >= xEnd) break;
    xs.push_back(x);
  }
  xs.push_back(xEnd);
  std::vector<float> fin(xs.size());
  for (size_t i = 0; i < xs.size(); ++i) fin[i] = allowed(xs[i]);

  Surface surface(piece, width, dx);
  float lowest = -height;
  for (Vec2 p : piece) lowest = std::min(lowest, p.y);
  const float yLow = lowest - o.clearance;

  // Sweeps from left to right, each at most maxDepth under the surface it meets, until one
  // follows the target all along.
  for (int k = 1; k <= 8; ++k) {
    std::vector<float> path(xs.size());
    bool final = true;
    for (size_t i = 0; i < xs.size(); ++i) {
      float deepest = surface.LowestIn(xs[i] - dx, xs[i] + w + dx);
      float limit = std::isfinite(deepest) ? deepest + o.maxDepth : kInf;
      path[i] = std::min(fin[i], limit);
      if (path[i] < fin[i]) final = false;
    }
    AutoplayPass pass;
    pass.what = final ? "finishing" : "roughing " + std::to_string(k);
    pass.waypoints.push_back({xStart, yLow});
    std::vector<Vec2> sweep;
    for (size_t i = 0; i < xs.size(); ++i) sweep.push_back({xs[i], path[i]});
    sweep = DropCollinear(sweep);
    pass.waypoints.insert(pass.waypoints.end(), sweep.begin(), sweep.end());
    pass.waypoints.push_back({xEnd, yLow});
    for (size_t i = 0; i + 1 < sweep.size(); ++i) surface.CarveAlong(sweep[i], sweep[i + 1], w);
    plan.passes.push_back(std::move(pass));
    if (final) break;
  }

  // Parting: under the turned-down waste to the target's face, then through the axis.
  const float under = o.wasteLevel - 0.05f;
  if (xR < width - 0.02f) {
    AutoplayPass pass;
    pass.what = "parting right";
    pass.waypoints = {{xEnd, yLow}, {xEnd, under}, {xR, under}, {xR, o.partingTop}, {xR, yLow}};
    plan.passes.push_back(std::move(pass));
  }
  if (xL > 0.02f) {
    AutoplayPass pass;
    pass.what = "parting left";
    pass.waypoints = {{xStart, yLow}, {xStart, under}, {xL - w, under}, {xL - w, o.partingTop}, {xL - w, yLow}};
    plan.passes.push_back(std::move(pass));
  }
  return plan;
}

std::vector<Vec2> PredictSurface(const AutoplayPlan& plan, const std::vector<Vec2>& piece, float width,
                                 const AutoplayPlanOptions& o) {
  Surface surface(piece, width, o.step);
  for (const AutoplayPass& pass : plan.passes) {
    if (pass.what.rfind("parting", 0) == 0) continue;
    for (size_t i = 0; i + 1 < pass.waypoints.size(); ++i)
      surface.CarveAlong(pass.waypoints[i], pass.waypoints[i + 1], o.toolWidth);
  }
  std::vector<Vec2> out;
  for (size_t j = 0; j < surface.y.size(); ++j) out.push_back({surface.x(j), surface.y[j]});
  return out;
}

}  // namespace qh

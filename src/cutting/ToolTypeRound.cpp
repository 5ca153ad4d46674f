/*
 * Builds a round-headed chisel by scaling one quarter curve and mirroring it across the width.
 * Edge band and flanks follow from that outline, and the mesh joins half-ellipse rings, each
 * spanning a left point and its mirrored partner. The outline is not swept by motion.
 */
#include "cutting/ToolTypeRound.h"

#include <cmath>

#include "cutting/Tool.h"
#include "engine/core/Mathf.h"

namespace qh {

namespace {
// Quarter of the head, from the top (1, 1) down the flank to (0, 0.42846).
constexpr Vec2 kHeadCurve[8] = {{1, 1},           {0.73901f, 1},      {0.52014f, 0.95056f},
                                {0.36025f, 0.87969f}, {0.2276f, 0.78959f}, {0.1326f, 0.69694f},
                                {0.04266f, 0.55557f}, {0, 0.42846f}};
constexpr float kHeadCentre = 0.2f;
constexpr float kHeadHeight = 0.5f;
constexpr float kRingDepth = 0.2f;
constexpr float kSideStep = 0.05f;
}  // namespace

void ToolTypeRound::SetCustomVariables() {
  Tool->width = 0.75f;
  Tool->edgeWidth = 0.15f;
  Tool->thickness = 0.05f;
}

void ToolTypeRound::SetPoints() {
  const float w = Tool->width, h = Tool->height;
  // For width 0.75 this is 0.3, so the curves end at x = 0.3 and x = 0.45 with a flat top between
  // them.
  const float k = w * (1 - kHeadCentre) * 0.5f;
  auto y = [&](float v) { return v * kHeadHeight + h - kHeadHeight; };
  std::vector<Vec2> pts;
  pts.reserve(18);
  pts.push_back({0, 0});
  // Walked backwards to climb the left flank; the second loop runs forwards down the right one,
  // which keeps the outline in order.
  for (int i = 7; i >= 0; --i) pts.push_back({kHeadCurve[i].x * k, y(kHeadCurve[i].y)});
  for (int i = 0; i < 8; ++i) pts.push_back({w - kHeadCurve[i].x * k, y(kHeadCurve[i].y)});
  pts.push_back({w, 0});
  Tool->points = std::move(pts);
}

void ToolTypeRound::SetEdgePoints() {
  const auto& p = Tool->points;
  const Vec2 down{0, Tool->edgeWidth};
  std::vector<Vec2> e;
  // The two feet are skipped, so edgePoints[i] belongs to points[i + 1].
  for (size_t i = 1; i + 1 < p.size(); ++i) e.push_back(p[i] - down);
  Tool->edgePoints = std::move(e);
}

void ToolTypeRound::SetBreakLines() {
  const auto& p = Tool->points;
  const auto& e = Tool->edgePoints;
  Tool->breakLines = FlankBreakLines(p.front(), e.front(), e.back(), p.back());
}

void ToolTypeRound::AddHalfEllipseRing(std::vector<Vec3>& out, Vec3 S, Vec3 E, float depth) {
  const float half = (E.x - S.x) / 2;
  const Vec3 c{S.x + half, S.y, S.z};
  constexpr float pi = Mathf::PI;
  for (int i = 0; i <= 8; ++i) {
    // The angle runs from 270 down to 110 degrees in steps of 20. The tenth vertex is E itself,
    // pushed below, so the ring closes without rounding error.
    const float a = 3 * pi / 2 - static_cast<float>(i) * pi / 9;
    out.push_back({c.x + half * std::sin(a), c.y, c.z - depth * std::cos(a)});
  }
  out.push_back(E);
}

std::shared_ptr<Mesh> ToolTypeRound::GenerateEdgeMesh() {
  const auto& P = Tool->points;
  const size_t n = P.size();
  auto mesh = std::make_shared<Mesh>();
  // The indices up to P[2] and down to P[n - 3] need this many points.
  if (n < 4) return mesh;
  const Vec2 d1dir = P[2] - P[1];
  // Scales the first head segment to an x step of kSideStep, so the side strip's inner corner
  // continues that slope.
  const Vec2 d1 = d1dir * (kSideStep / d1dir.x);
  const Vec2 d2dir = P[n - 2] - P[n - 3];
  const Vec2 d2 = d2dir * (kSideStep / d2dir.x);
  std::vector<Vec3> v;
  v.push_back(Vec3(P[0]));
  v.push_back(Vec3(P[1]));
  v.push_back(Vec3(P[1] + d1));
  v.push_back(Vec3(P[0] + Vec2{kSideStep, 0}));
  v.push_back(Vec3(P[n - 1] - Vec2{kSideStep, 0}));
  v.push_back(Vec3(P[n - 2] - d2));
  v.push_back(Vec3(P[n - 2]));
  v.push_back(Vec3(P[n - 1]));
  AddHalfEllipseRing(v, v[3], v[4], kRingDepth);
  AddHalfEllipseRing(v, v[2], v[5], kRingDepth);
  const size_t rings = (n - 2) / 2;
  for (size_t j = 1; j <= rings; ++j) AddHalfEllipseRing(v, Vec3(P[j]), Vec3(P[n - 1 - j]), kRingDepth);
  mesh->vertices = std::move(v);

  std::vector<int> tris = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  auto strip = [&tris](int s) {
    for (int i = s; i <= s + 8; ++i) {
      tris.insert(tris.end(), {i, i + 10, i + 1});
      tris.insert(tris.end(), {i + 1, i + 10, i + 11});
    }
  };
  strip(8);
  // Head rings start at vertex 28, after 8 side vertices and two shank rings of 10. An 18-point
  // outline has 8 head rings, hence 7 strips.
  for (int i = 0; i + 2 <= static_cast<int>(rings); ++i) strip(28 + 10 * i);
  mesh->SetSubMeshCount(3);
  mesh->SetTriangles(std::move(tris), 1);
  mesh->RecalculateNormals();
  return mesh;
}

std::vector<Vec2> ToolTypeRound::GetPointsIncludeMove(Vec2 /*m*/) { return Tool->points; }

}  // namespace qh

/*
 * Tests the ring builder and its normals on bare arrays, without a scene or renderer. Build turns
 * a profile into positions, normals and triangles, and the helpers then judge the result as a
 * solid: its edges must pair up, and its signed volume must match a value computed from the
 * profile alone. Random profiles are tried with and without a seam column, and a last test covers
 * the index offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "engine/core/Mathf.h"
#include "render/TurnedSurface.h"

namespace qh {
namespace {

// v and n run in parallel, one entry per vertex; t holds three indices into them per triangle.
struct Turned {
  std::vector<Vec3> v, n;
  std::vector<int> t;
};
// The builders write through raw pointers, so the arrays must have their full size first. Indices
// are counted by steps and not by columns, because a seam column adds vertices but no quads: 4
// points and 5 steps need 6 * 5 * 3 = 90 either way. Positions come before normals, which are
// computed from them.
Turned Build(const std::vector<Vec2>& pts, int steps, bool seam) {
  RingTable ring;
  ring.Prepare(steps);
  Turned m;
  const size_t columns = TurnedColumns(steps, seam);
  m.v.resize(pts.size() * columns);
  m.n.resize(m.v.size());
  m.t.resize(pts.size() > 1 ? 6 * static_cast<size_t>(steps) * (pts.size() - 1) : 0);
  BuildTurnedRings(pts.data(), pts.size(), ring, seam, m.v.data(), m.t.data());
  TurnedRingNormals(m.v.data(), pts.size(), ring, seam, m.n.data());
  return m;
}

// i is the place of the first corner in t, not a triangle number. The result is not normalised:
// its length is twice the area, and zero marks a collapsed triangle.
Vec3 FaceNormal(const Turned& m, size_t i) {
  const Vec3 a = m.v[static_cast<size_t>(m.t[i])], b = m.v[static_cast<size_t>(m.t[i + 1])],
             c = m.v[static_cast<size_t>(m.t[i + 2])];
  return Vec3::Cross(b - a, c - a);
}

// Directed edges of the triangles with area, by position: a closed surface wound one way
// uses each edge once in each direction.
int UnpairedEdges(const Turned& m) {
  using Key = std::tuple<long, long, long>;
  // Rounding to a grid of 0.0001 joins vertices that share a place but not an index, such as the
  // two sides of the seam or a ring on the axis.
  auto key = [](Vec3 p) { return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; };
  std::map<std::pair<Key, Key>, int> directed;
  for (size_t i = 0; i + 2 < m.t.size(); i += 3) {
    // Where a band meets the axis, one triangle of each quad collapses, and its edges would upset
    // the count.
    if (FaceNormal(m, i).sqrMagnitude() == 0) continue;
    for (size_t e = 0; e < 3; ++e)
      directed[{key(m.v[static_cast<size_t>(m.t[i + e])]), key(m.v[static_cast<size_t>(m.t[i + (e + 1) % 3])])}]++;
  }
  int bad = 0;
  for (auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    if (count != 1 || back == directed.end() || back->second != 1) ++bad;
  }
  return bad;
}

// Adds up the tetrahedra between the origin and each triangle. A surface wound outward gives a
// positive volume, the same one inside out a negative one, so this checks the winding too.
double SignedVolume(const Turned& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.t.size(); i += 3)
    v += Vec3::Dot(m.v[static_cast<size_t>(m.t[i])],
                   Vec3::Cross(m.v[static_cast<size_t>(m.t[i + 1])], m.v[static_cast<size_t>(m.t[i + 2])]));
  return v / 6;
}

// A random blank in the piece's convention: x rising, y < 0, closed on the axis at both ends.
std::vector<Vec2> RandomProfile(std::mt19937& rng) {
  std::uniform_real_distribution<float> step(0.02f, 0.4f), radius(0.1f, 2.5f);
  std::vector<Vec2> p{{0, 0}};
  float x = 0;
  const int count = 2 + static_cast<int>(rng() % 40);
  for (int i = 0; i < count; ++i) {
    // The point is stored before x advances, so the first one stands at x 0 and makes a flat left
    // face. The radius never drops below 0.1, which keeps the axis for the two end points.
    p.push_back({x, -radius(rng)});
    x += step(rng);
  }
  p.push_back({p.back().x, 0});
  return p;
}

// Inscribed polygon of the ring times the frusta of the profile's segments.
double ExpectedVolume(const std::vector<Vec2>& p, int steps) {
  // For radius 1, length 2 and 4 steps the polygon is 0.5 * 4 * sin(90°) = 2 and the volume 2 * 2
  // * 3 / 3 = 4. Upright walls have h = 0 and add nothing.
  const double polygon = 0.5 * steps * std::sin(2 * Mathf::PIDouble / steps);
  double v = 0;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const double h = p[i + 1].x - p[i].x, a = p[i].y, b = p[i + 1].y;
    v += polygon * h * (a * a + a * b + b * b) / 3;
  }
  return v;
}

TEST(TurnedSurface, RandomProfilesGiveClosedOutwardSurfacesWithAndWithoutSeam) {
  std::mt19937 rng(2024);
  for (int trial = 0; trial < 60; ++trial) {
    const std::vector<Vec2> pts = RandomProfile(rng);
    const int steps = 3 + static_cast<int>(rng() % 62);
    for (bool seam : {false, true}) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << steps << " steps, seam " << seam);
      const Turned m = Build(pts, steps, seam);
      EXPECT_EQ(UnpairedEdges(m), 0);
      const double expected = ExpectedVolume(pts, steps);
      EXPECT_NEAR(SignedVolume(m), expected, 1e-3 * expected + 1e-4);
      const size_t columns = TurnedColumns(steps, seam);
      for (size_t p = 0; p < pts.size(); ++p)
        for (size_t k = 0; k < columns; ++k) {
          const Vec3 pos = m.v[p * columns + k], n = m.n[p * columns + k];
          ASSERT_NEAR(n.magnitude(), 1, 1e-4) << p << "," << k;
          if (seam && k + 1 == columns) {
            // Compared exactly, as any difference between the last column and the first would open
            // a crack or show a line in the shading.
            EXPECT_EQ(pos, m.v[p * columns]);
            EXPECT_EQ(n, m.n[p * columns]);
          }
          if (p == 0) {
            EXPECT_LT(n.x, 0) << "the left end faces left";
          } else if (p + 1 == pts.size()) {
            EXPECT_GT(n.x, 0) << "the right end faces right";
          } else if (p > 1 && p + 2 < pts.size()) {
            // On the mantle (both neighbours further along the axis) the normal leaves the axis.
            const Vec3 radial{0, pos.y, pos.z};
            EXPECT_GT(Vec3::Dot(n, radial), 0) << p << "," << k;
          }
        }
    }
  }
}

TEST(TurnedSurface, IndicesStartAtTheGivenOffsetAndStayInsideTheRings) {
  const std::vector<Vec2> pts{{0, 0}, {0, -1}, {2, -1}, {2, 0}};
  for (bool seam : {false, true}) {
    RingTable ring;
    ring.Prepare(5);
    const size_t columns = TurnedColumns(5, seam);
    std::vector<Vec3> v(pts.size() * columns);
    std::vector<int> t(6 * 5 * (pts.size() - 1));
    // The offset of 100 is added to the indices only; vertices are still written from the start of
    // v, which has room for just this piece.
    BuildTurnedRings(pts.data(), pts.size(), ring, seam, v.data(), t.data(), 100);
    for (int i : t) {
      EXPECT_GE(i, 100);
      EXPECT_LT(i, 100 + static_cast<int>(v.size()));
    }
  }
}

}  // namespace
}  // namespace qh

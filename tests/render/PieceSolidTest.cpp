#include "render/PieceSolid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <utility>

#include "engine/core/Mathf.h"
#include "profile/ProfileVolume.h"

namespace qh {
namespace {

// A turned outline: from the axis at the left end, along a random mantle (with steps, beads and,
// now and then, a neck down to the axis), back to the axis at the right end.
std::vector<Vec2> RandomProfile(std::mt19937& rng) {
  std::uniform_real_distribution<float> radius(0.05f, 2.5f), step(0.001f, 0.4f), coin(0, 1);
  std::vector<Vec2> pts{{0, 0}};
  float x = 0;
  const int n = 3 + static_cast<int>(rng() % 60);
  for (int i = 0; i < n; ++i) {
    const float r = coin(rng) < 0.05f ? 0.0f : radius(rng);
    pts.push_back({x, -r});
    if (coin(rng) < 0.2f) pts.push_back({x, -r});  // a repeated point, as cuts leave them
    if (coin(rng) < 0.7f) x += step(rng);           // else a vertical step
  }
  pts.push_back({x, 0});
  return pts;
}

struct EdgeCount {
  int forward = 0, backward = 0;
};

// Every edge must be used by exactly two triangles, once in each direction: closed and
// consistently wound.
void ExpectClosedAndConsistent(const PieceSolid& solid) {
  std::map<std::pair<uint32_t, uint32_t>, EdgeCount> edges;
  for (const auto& t : solid.triangles) {
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = t[k], b = t[(k + 1) % 3];
      ASSERT_NE(a, b) << "a triangle with a repeated corner";
      if (a < b) edges[{a, b}].forward++;
      else edges[{b, a}].backward++;
    }
  }
  for (const auto& [edge, count] : edges)
    ASSERT_TRUE(count.forward == 1 && count.backward == 1)
        << "edge " << edge.first << "-" << edge.second << " used " << count.forward << "+" << count.backward;
}

TEST(PieceSolid, RandomTurnedPiecesAreClosedOutwardSolidsOfTheProfilesVolume) {
  std::mt19937 rng(20261225);
  for (int round = 0; round < 200; ++round) {
    const std::vector<Vec2> profile = RandomProfile(rng);
    const double expected = ProfileVolume(profile);
    if (expected <= 1e-6) continue;
    const float scale = 1.0f + static_cast<float>(rng() % 40);
    const PieceSolid solid = BuildPieceSolid(profile, 5, 2.5f, 128, scale);
    ASSERT_NO_FATAL_FAILURE(ExpectClosedAndConsistent(solid)) << "round " << round;
    // Positive volume of a closed, consistently wound mesh: every triangle faces outward.
    const double volume = SignedVolume(solid) / (double(scale) * scale * scale);
    EXPECT_NEAR(volume, expected, expected * 0.005) << "round " << round;
    ASSERT_EQ(solid.uvs.size(), solid.positions.size());
  }
}

TEST(PieceSolid, MantleTrianglesFaceAwayFromTheAxis) {
  // A plain cylinder: every triangle off the end faces has a normal pointing away from the axis.
  const PieceSolid solid = BuildPieceSolid({{0, 0}, {0, -1}, {3, -1}, {3, 0}}, 3, 1, 16, 1);
  int mantle = 0;
  for (const auto& t : solid.triangles) {
    const Vec3 a = solid.positions[t[0]], b = solid.positions[t[1]], c = solid.positions[t[2]];
    if (a.x == b.x && b.x == c.x) continue;  // an end face
    const Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    const Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const Vec3 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    EXPECT_GT(n.y * centre.y + n.z * centre.z, 0);
    ++mantle;
  }
  EXPECT_EQ(mantle, 32);
}

TEST(PieceSolid, OutlineNotClosedOntoTheAxisIsClosedThere) {
  const PieceSolid solid = BuildPieceSolid({{0, -1}, {2, -1}}, 2, 1, 32, 1);
  ASSERT_NO_FATAL_FAILURE(ExpectClosedAndConsistent(solid));
  EXPECT_NEAR(SignedVolume(solid), 2 * Mathf::PIDouble, 2 * Mathf::PIDouble * 0.01);
}

TEST(PieceSolid, RefusesWhatIsNoSolid) {
  struct Case {
    const char* what;
    std::vector<Vec2> profile;
    int segments;
    float scale;
  };
  const float nan = std::nanf("");
  const std::vector<Case> cases{
      {"parted into nothing", {{0, 0}, {3, 0}}, 64, 1},
      {"no points", {}, 64, 1},
      {"above the axis only", {{0, 0}, {0, 1}, {2, 1}, {2, 0}}, 64, 1},
      {"a point that is not a number", {{0, 0}, {0, -1}, {nan, -1}, {2, 0}}, 64, 1},
      {"too few segments", {{0, 0}, {0, -1}, {2, -1}, {2, 0}}, 2, 1},
      {"too many segments", {{0, 0}, {0, -1}, {2, -1}, {2, 0}}, kMaxSolidSegments + 1, 1},
      {"zero scale", {{0, 0}, {0, -1}, {2, -1}, {2, 0}}, 64, 0},
      {"infinite scale", {{0, 0}, {0, -1}, {2, -1}, {2, 0}}, 64, INFINITY},
  };
  for (const auto& c : cases) EXPECT_THROW(BuildPieceSolid(c.profile, 2, 1, c.segments, c.scale), PieceSolidError) << c.what;
}

TEST(PieceSolid, StlHoldsEveryTriangleWithItsUnitNormal) {
  const PieceSolid solid = BuildPieceSolid({{0, 0}, {0, -1}, {1, -0.5f}, {2, -1}, {2, 0}}, 2, 1, 8, 10);
  const std::string stl = StlBytes(solid, "piece");
  ASSERT_EQ(stl.size(), 84 + 50 * solid.triangles.size());
  uint32_t count;
  std::memcpy(&count, stl.data() + 80, 4);
  EXPECT_EQ(count, solid.triangles.size());
  for (size_t i = 0; i < solid.triangles.size(); ++i) {
    float f[12];
    std::memcpy(f, stl.data() + 84 + 50 * i, sizeof f);
    EXPECT_NEAR(f[0] * f[0] + f[1] * f[1] + f[2] * f[2], 1.0f, 1e-5f);
    EXPECT_EQ(f[3], solid.positions[solid.triangles[i][0]].x);
  }
}

TEST(PieceSolid, ObjFacesNameTheirTextureCoordinates) {
  const PieceSolid solid = BuildPieceSolid({{0, 0}, {0, -1}, {2, -1}, {2, 0}}, 2, 1, 4, 1);
  const std::string obj = ObjText(solid, "piece.mtl", "wood");
  EXPECT_NE(obj.find("mtllib piece.mtl\n"), std::string::npos);
  EXPECT_NE(obj.find("usemtl wood\n"), std::string::npos);
  size_t v = 0, vt = 0, f = 0;
  for (size_t at = 0; at < obj.size();) {
    const size_t end = obj.find('\n', at);
    const std::string line = obj.substr(at, end - at);
    v += line.rfind("v ", 0) == 0;
    vt += line.rfind("vt ", 0) == 0;
    f += line.rfind("f ", 0) == 0;
    at = end + 1;
  }
  EXPECT_EQ(v, solid.positions.size());
  EXPECT_EQ(vt, solid.uvs.size());
  EXPECT_EQ(f, solid.triangles.size());
  EXPECT_NE(MtlText("wood", "piece_wood.jpg").find("map_Kd piece_wood.jpg"), std::string::npos);
}

// Readers split OBJ and MTL statements at white space and end them at '#': a referenced name
// must be one word, or the model loses its material and picture.
TEST(PieceSolid, ObjReferencesAreOneWordThatReadersCanFollow) {
  const struct {
    const char* name;
    const char* safe;
  } cases[] = {{"piece.mtl", "piece.mtl"},           {"my vase.mtl", "my_vase.mtl"},
               {"a\tb\r\n.mtl", "a_b__.mtl"},        {"no#1.mtl", "no_1.mtl"},
               {"\"quoted\".mtl", "_quoted_.mtl"},   {"Ahorn-Schale_2.mtl", "Ahorn-Schale_2.mtl"},
               {"sch\xc3\xb6n.mtl", "sch\xc3\xb6n.mtl"}};
  for (const auto& c : cases) EXPECT_EQ(ObjSafeFileName(c.name), c.safe) << c.name;
  const PieceSolid solid = BuildPieceSolid({{0, 0}, {0, -1}, {2, -1}, {2, 0}}, 2, 1, 4, 1);
  EXPECT_THROW(ObjText(solid, "my vase.mtl", "wood"), std::invalid_argument);
  EXPECT_THROW(MtlText("wood", "my vase_wood.jpg"), std::invalid_argument);
  EXPECT_THROW(ObjText(solid, "", "wood"), std::invalid_argument);
}

}  // namespace
}  // namespace qh

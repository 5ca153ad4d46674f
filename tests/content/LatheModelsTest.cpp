#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <map>
#include <tuple>

#include "content/models/LatheModels.h"
#include "content/models/MeshBuilder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace qh;
using namespace qh::models;

namespace {
using Key = std::tuple<long, long, long>;
Key Quantize(Vec3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}
// A closed, consistently wound surface uses every edge once in each direction.
int UnpairedEdges(const Mesh& m) {
  std::map<std::pair<Key, Key>, int> directed;
  auto tris = m.triangles();
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    for (int e = 0; e < 3; ++e) {
      Key a = Quantize(m.vertices[static_cast<size_t>(tris[i + static_cast<size_t>(e)])]);
      Key b = Quantize(m.vertices[static_cast<size_t>(tris[i + static_cast<size_t>((e + 1) % 3)])]);
      if (a == b) continue;
      directed[{a, b}]++;
    }
  int bad = 0;
  for (auto& [edge, n] : directed) {
    auto rev = directed.find({edge.second, edge.first});
    if (n != 1 || rev == directed.end() || rev->second != 1) ++bad;
  }
  return bad;
}
// Signed volume by the divergence theorem: positive when every face's Cross(b - a, c - a),
// the engine's face normal, points out of the solid.
float SignedVolume(const Mesh& m) {
  auto tris = m.triangles();
  double v = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec3 a = m.vertices[static_cast<size_t>(tris[i])], b = m.vertices[static_cast<size_t>(tris[i + 1])],
         c = m.vertices[static_cast<size_t>(tris[i + 2])];
    v += Vec3::Dot(a, Vec3::Cross(b, c));
  }
  return static_cast<float>(v / 6.0);
}
void ExpectWellFormed(const Mesh& m) {
  SCOPED_TRACE(std::string(m.name()));
  ASSERT_FALSE(m.vertices.empty());
  EXPECT_EQ(m.normals.size(), m.vertices.size());
  EXPECT_EQ(m.uv.size(), m.vertices.size());
  for (int i : m.triangles()) ASSERT_TRUE(i >= 0 && static_cast<size_t>(i) < m.vertices.size());
  for (Vec3 p : m.vertices) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}
}  // namespace

TEST(MeshBuilder, BoxIsClosedWithOutwardNormals) {
  MeshBuilder mb;
  mb.AddBox({-1, -2, -3}, {1, 2, 3});
  auto m = mb.Build("box");
  EXPECT_EQ(UnpairedEdges(*m), 0);
  EXPECT_NEAR(SignedVolume(*m), 2 * 4 * 6, 1e-3);
  // The engine's convention: Cross(b - a, c - a) points out, so each normal leaves the centre.
  for (size_t i = 0; i < m->vertices.size(); ++i) EXPECT_GT(Vec3::Dot(m->normals[i], m->vertices[i]), 0);
}

TEST(MeshBuilder, QuadWindingFollowsTheGivenOutsideWhateverTheCornerOrder) {
  for (float side : {-1.0f, 1.0f}) {
    MeshBuilder a, b;
    a.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, side});
    b.AddQuad({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, side});
    for (auto* mb : {&a, &b}) {
      auto m = mb->Build("q");
      for (Vec3 n : m->normals) EXPECT_NEAR(n.z, side, 1e-6);
    }
  }
}

TEST(MeshBuilder, RevolvedPartIsClosedAndHasTheVolumeOfItsProfile) {
  struct Case {
    int axis;
    int segments;
  } cases[] = {{0, 32}, {1, 24}, {2, 12}};
  for (auto c : cases) {
    SCOPED_TRACE(c.axis);
    MeshBuilder mb;
    mb.AddRevolved({{0, 0}, {0, 1}, {2, 1}, {3, 0.5f}, {3, 0}}, c.segments, {5, -1, 2}, c.axis);
    auto m = mb.Build("turned");
    EXPECT_EQ(UnpairedEdges(*m), 0);
    // Cylinder r 1 length 2 plus a frustum from r 1 to 0.5 over 1, inscribed polygons.
    float polygon = 0.5f * static_cast<float>(c.segments) * std::sin(2 * Mathf::PI / static_cast<float>(c.segments));
    float expected = polygon * (2.0f + (1.0f + 0.5f + 0.25f) / 3.0f);
    EXPECT_NEAR(SignedVolume(*m), expected, 0.02f);
  }
}

// Rounded boxes of several proportions (a radius past half the thinnest side is capped, one
// of 0 is a sharp box): closed, wound outwards, each normal leaving the inner box it rounds.
TEST(MeshBuilder, RoundedBoxIsClosedWithExactOutwardNormals) {
  struct Case {
    Vec3 lo, hi;
    float radius;
    int steps;
  } cases[] = {{{-1, -2, -3}, {1, 2, 3}, 0.3f, 2}, {{0, 0, 0}, {10, 0.5f, 0.7f}, 0.1f, 3},
               {{-1, -1, -1}, {1, 1, 1}, 5.0f, 4}, {{0, 0, 0}, {3, 2, 1}, 0.0f, 2}, {{2, 3, 4}, {2.3f, 3.3f, 9}, 0.15f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " " << c.steps);
    MeshBuilder mb;
    mb.AddRoundedBox(c.lo, c.hi, c.radius, c.steps);
    auto m = mb.Build("rounded");
    ExpectWellFormed(*m);
    EXPECT_EQ(UnpairedEdges(*m), 0);
    const Vec3 s = c.hi - c.lo;
    const float r = std::min({c.radius, s.x / 2, s.y / 2, s.z / 2});
    const float a = s.x - 2 * r, b = s.y - 2 * r, d = s.z - 2 * r;
    const float rounded = a * b * d + 2 * r * (a * b + b * d + d * a) + Mathf::PI * r * r * (a + b + d) +
                          4.0f / 3 * Mathf::PI * r * r * r;
    // The facets are inscribed: a rounded edge of 2 * steps facets per quarter loses what that
    // polygon loses against its circle, the coarser corner patches a little more.
    const float sides = 8.0f * static_cast<float>(c.steps);
    const float inscribed = sides / (2 * Mathf::PI) * std::sin(2 * Mathf::PI / sides);
    const float vol = SignedVolume(*m);
    EXPECT_LE(vol, rounded * 1.0001f);
    EXPECT_GE(vol, rounded * inscribed * 0.985f);
    const Vec3 innerLo = c.lo + Vec3::one() * r, innerHi = c.hi - Vec3::one() * r;
    for (size_t i = 0; i < m->vertices.size(); ++i) {
      const Vec3 p = m->vertices[i];
      const Vec3 q{std::clamp(p.x, innerLo.x, innerHi.x), std::clamp(p.y, innerLo.y, innerHi.y),
                   std::clamp(p.z, innerLo.z, innerHi.z)};
      EXPECT_NEAR(m->normals[i].magnitude(), 1, 1e-4);
      EXPECT_LE(p.x, c.hi.x + 1e-5f);
      EXPECT_GE(p.x, c.lo.x - 1e-5f);
      if (r > 0) {
        EXPECT_NEAR((p - q).magnitude(), r, 1e-4) << "off the rounded surface";
        EXPECT_GT(Vec3::Dot(m->normals[i], p - q), 0.999f * r);
      }
    }
  }
}

// Every lathe part: finite, unit normals, and no triangle facing against its corners' normals
// (which shows as a black or inside-out face), and the whole enclosing a positive volume.
TEST(LatheModels, EveryLathePartIsWoundOutwardsWithUnitNormals) {
  const std::vector<MeshPtr> meshes = {HeadstockMesh(),      HeadstockSpindleMesh(), HeadstockBadgeMesh(), ChuckMesh(),
                                       LatheBedMesh(-7, 12), LatheBedWaysMesh(-7, 12), TailstockMesh(),
                                       TailstockSteelMesh(), ToolRestMesh(),         CarriageFrontMesh(),
                                       CarriageFrontSteelMesh(), CarriageSideMesh(), CarriageSideBaseMesh()};
  for (const MeshPtr& m : meshes) {
    SCOPED_TRACE(std::string(m->name()));
    ExpectWellFormed(*m);
    for (Vec3 n : m->normals) ASSERT_NEAR(n.magnitude(), 1, 1e-3);
    const std::vector<int> t = m->triangles();
    int against = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vec3 a = m->vertices[static_cast<size_t>(t[i])], b = m->vertices[static_cast<size_t>(t[i + 1])],
                 c = m->vertices[static_cast<size_t>(t[i + 2])];
      const Vec3 f = Vec3::Cross(b - a, c - a).normalized();
      for (size_t k = 0; k < 3; ++k)
        if (Vec3::Dot(f, m->normals[static_cast<size_t>(t[i + k])]) <= 0) ++against;
    }
    EXPECT_EQ(against, 0);
    EXPECT_GT(SignedVolume(*m), 0);
  }
}

TEST(LatheModels, EveryPropIsWellFormedAndClosedPartsStayClosed) {
  ExpectWellFormed(*HeadstockMesh());
  ExpectWellFormed(*ChuckMesh());
  ExpectWellFormed(*LatheBedMesh(-7, 10));
  ExpectWellFormed(*TailstockMesh());
  ExpectWellFormed(*CarriageFrontMesh());
  ExpectWellFormed(*ToolRestMesh());
  ExpectWellFormed(*CarriageSideMesh());
  ExpectWellFormed(*SandpaperMesh(0.5f, 2));
  ExpectWellFormed(*WorkshopFloorMesh());
  ExpectWellFormed(*WorkbenchMesh());
  for (float w : {0.25f, 0.5f, 0.75f}) {
    auto handle = ChiselHandleMesh(w, 0.05f);
    ExpectWellFormed(*handle);
    EXPECT_EQ(UnpairedEdges(*handle), 0);
    EXPECT_EQ(UnpairedEdges(*ChiselFerruleMesh(w, 0.05f)), 0);
  }
  EXPECT_EQ(UnpairedEdges(*ToolRestMesh()), 0);
}

TEST(LatheModels, PartsSitWhereTheLatheComponentsExpectThem) {
  // The live centre's point touches the piece's end 1.7 left of the tailstock's origin.
  float minX = 1e9f;
  for (const auto& tail : {TailstockMesh(), TailstockSteelMesh()})
    for (Vec3 p : tail->vertices) minX = std::min(minX, p.x);
  EXPECT_NEAR(minX, -1.7f, 1e-5);
  // The rest's top edge is the carriage's origin and it spans the carriage width.
  float maxY = -1e9f, lo = 1e9f, hi = -1e9f;
  auto rest = ToolRestMesh(3.44f);
  for (Vec3 p : rest->vertices) {
    maxY = std::max(maxY, p.y);
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  EXPECT_NEAR(maxY, 0, 1e-6);
  EXPECT_NEAR(hi - lo, 3.44f, 1e-5);
  // What is parted off drops onto the ways' surface, 3.9 behind the axis: the steel tops are
  // that surface and nothing of the bed stands above it.
  float waysTop = 1e9f, bedTop = 1e9f;
  const MeshPtr ways = LatheBedWaysMesh(-7, 12), bed = LatheBedMesh(-7, 12);
  for (Vec3 p : ways->vertices) waysTop = std::min(waysTop, p.z);
  for (Vec3 p : bed->vertices) bedTop = std::min(bedTop, p.z);
  EXPECT_NEAR(waysTop, 3.9f, 1e-5);
  EXPECT_GE(bedTop, 3.9f);
  // Nothing of the chuck reaches into the wood (x > 0).
  auto chuck = ChuckMesh();
  for (Vec3 p : chuck->vertices) EXPECT_LE(p.x, 1e-6f);
  // The handle continues the blade downwards from its bottom edge.
  auto handle = ChiselHandleMesh(0.5f, 0.05f);
  for (Vec3 p : handle->vertices) EXPECT_LE(p.y, 1e-6f);
}

TEST(LatheModels, BuildLatheObjectsNamesTheMovingPartsAndKeepsStaticPropsOnTheirLayer) {
  Engine engine;
  Scene scene(&engine, "t");
  LatheObjects l = BuildLatheObjects(scene, {-3, 0, 0}, 2);
  ASSERT_NE(l.tailstock, nullptr);
  EXPECT_EQ(scene.Find("TailStock"), l.tailstock);
  EXPECT_EQ(scene.Find("CarriageFront"), l.carriageFront);
  EXPECT_EQ(scene.Find("CarriageRight"), l.carriageRight);
  EXPECT_EQ(l.toolRest->transform.parent(), &l.carriageFront->transform);
  EXPECT_EQ(l.tailstock->transform.position(), Vec3(3.7f, 0, 0));
  for (SceneObject* o : {l.headstock, l.bed, l.floor}) {
    EXPECT_EQ(o->layer, kStaticPropsLayer);
    ASSERT_NE(o->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(o->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
  }
  // The front carriage follows the tool in every frame and must not be frozen into the backdrop;
  // the parts that follow only the piece's end are drawn into it.
  for (SceneObject* o : {l.carriageFront, l.toolRest}) EXPECT_NE(o->layer, kStaticPropsLayer);
  for (SceneObject* o : {l.tailstock, l.carriageRight}) {
    EXPECT_EQ(o->layer, kStaticPropsLayer);
    for (Transform* t : o->transform.children()) EXPECT_EQ(t->sceneObject()->layer, kStaticPropsLayer);
  }
}

// The bed's ribs are counted along it: a bed for the longest blank gets its ribs, and an
// end no float step reaches (or NaN) still ends the loop.
TEST(LatheModels, BedRibsEndForAnyLength) {
  const size_t plain = LatheBedMesh(-7.0f, -5.6f)->vertices.size();  // ways and legs, no rib
  const size_t perRib = LatheBedMesh(-7.0f, -3.0f)->vertices.size() - plain;
  ASSERT_GT(perRib, 0u);
  EXPECT_EQ(LatheBedMesh(-7.0f, 29.0f)->vertices.size(), plain + 12 * perRib);  // ribs at -6, -3, ..., 27
  EXPECT_LE(LatheBedMesh(-7.0f, 3.4e38f)->vertices.size(), plain + 1000 * perRib);
  EXPECT_LE(LatheBedMesh(-7.0f, std::nanf(""))->vertices.size(), plain);
}

// Closed solids may touch (a chuck's stepped jaws share edges): each edge is then used as
// often one way as the other.
int UnbalancedEdges(const Mesh& m) {
  using Corner = decltype(Quantize(Vec3{}));
  std::map<std::pair<Corner, Corner>, int> directed;
  auto tris = m.triangles();
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    for (size_t e = 0; e < 3; ++e) {
      Corner a = Quantize(m.vertices[static_cast<size_t>(tris[i + e])]);
      Corner b = Quantize(m.vertices[static_cast<size_t>(tris[i + (e + 1) % 3])]);
      if (a != b) directed[{a, b}]++;
    }
  int bad = 0;
  for (auto& [edge, n] : directed) {
    auto rev = directed.find({edge.second, edge.first});
    if (rev == directed.end() || rev->second != n) ++bad;
  }
  return bad;
}

// The builder's word that a mesh is closed lets the shadow pass skip the faces turned from the
// light: it must never say so of a mesh with a loose edge, and the parts drawn every frame
// (all boxes and solids turned down to the axis) must say so.
TEST(MeshBuilder, SaysClosedOnlyOfMeshesWhoseEdgesAllPair) {
  Random rng(77);
  auto r = [&](float lo, float hi) { return rng.Range(lo, hi); };
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(trial);
    MeshBuilder mb;
    bool loose = false;
    for (int part = 0, parts = 1 + trial % 4; part < parts; ++part) {
      const Vec3 lo{r(-2, 1), r(-2, 1), r(-2, 1)};
      const Vec3 hi = lo + Vec3{r(0.05f, 2), r(0.05f, 2), r(0.05f, 2)};
      switch (rng.Range(0, 4)) {
        case 0: mb.AddBox(lo, hi); break;
        case 1: mb.AddRoundedBox(lo, hi, r(0, 0.5f), 1 + trial % 3); break;
        case 2: {
          // A turned profile, down to the axis at both ends unless told otherwise.
          const bool open = rng.Range(0.0f, 1.0f) < 0.3f;
          std::vector<Vec2> p{{lo.x, open ? r(0.1f, 1) : 0}};
          for (float x = lo.x; x < hi.x; x += r(0.05f, 0.5f)) p.push_back({x, r(0.1f, 1)});
          p.push_back({hi.x, open && rng.Range(0.0f, 1.0f) < 0.5f ? r(0.1f, 1) : 0});
          loose = loose || p.front().y != 0 || p.back().y != 0;
          mb.AddRevolved(p, 3 + trial % 20, lo, trial % 3);
          break;
        }
        default:
          mb.AddQuad(lo, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1});
          loose = true;
      }
    }
    auto m = mb.Build("random");
    EXPECT_EQ(m->closed(), !loose);
    if (m->closed()) {
      EXPECT_EQ(UnbalancedEdges(*m), 0);
    }
  }
  for (auto m : {ChuckMesh(), LatheBedMesh(-7, 10), TailstockMesh(), TailstockSteelMesh(), CarriageFrontMesh(),
                 ToolRestMesh(), CarriageFrontSteelMesh(), CarriageSideMesh(), SandpaperMesh(0.5f, 2),
                 WorkshopFloorMesh(), WorkbenchMesh(), ChiselHandleMesh(0.5f, 0.05f), ChiselFerruleMesh(0.5f, 0.05f)}) {
    SCOPED_TRACE(std::string(m->name()));
    if (m->closed()) {
      EXPECT_EQ(UnbalancedEdges(*m), 0);
    }
  }
  for (auto m : {ChuckMesh(), ToolRestMesh(), CarriageFrontSteelMesh(), ChiselHandleMesh(0.25f, 0.05f),
                 ChiselFerruleMesh(0.25f, 0.05f)})
    EXPECT_TRUE(m->closed()) << m->name();
}

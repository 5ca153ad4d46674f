/*
 * Checks the mesh turned from a wood profile: its counts, exact values and normals, when it is
 * rebuilt and which material is in place by then. The tests make one piece through the fixture,
 * change its profile or settings, and then either run an engine frame that notices the change or
 * call RefreshMesh directly. Vertices lie ring by ring, so with N steps vertex p * N + k is step k
 * of profile point p. Positions, indices and hashed bytes are compared exactly, normals within a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Mathf.h"

namespace qh::test {
namespace {

using TurnedMesh = PieceFixture;

// The counts follow from the ring layout: 12 points of 10 steps give 120 vertices, and the 11
// bands between neighbouring rings take 10 quads of 6 indices each, 660 in all.
TEST_F(TurnedMesh, TwelvePointBlankWithTenStepsGivesTheDocumentedMesh) {
  auto* r = MakePiece();
  profile->GenerateStartPoints(5);  // W 5, H 2: 12 points
  r->vertPerCircle = 10;
  engine.Frame(0.016f);
  const Mesh& m = *filter->mesh;
  ASSERT_EQ(m.vertices.size(), 120u);
  ASSERT_EQ(m.uv.size(), 120u);
  ASSERT_EQ(m.normals.size(), 120u);
  const std::vector<int>& t = m.GetTriangles(0);
  ASSERT_EQ(t.size(), 660u);
  // Step k of a band is written as (k + 1, k, k + 11) and (k, k + 10, k + 11), where adding 10
  // moves to the same step of the next ring. Swapping two corners would turn the face over.
  EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 6), (std::vector<int>{1, 0, 11, 0, 10, 11}));
  // The closing band of the first ring joins k = 9 back to k = 0 (no seam column).
  EXPECT_EQ(std::vector<int>(t.begin() + 54, t.begin() + 60), (std::vector<int>{0, 9, 10, 9, 19, 10}));
  EXPECT_TRUE(m.isDynamic());
  EXPECT_EQ(m.subMeshCount(), 1);
  EXPECT_TRUE(m.uv2.empty());
}

// Positions and texture coordinates are compared without a tolerance, so the expected angle has to
// be summed in float just as the mesh sums it. Computing k * delta here could differ in the last
// bits and fail.
TEST_F(TurnedMesh, VerticesUseAccumulatedSinglePrecisionAngles) {
  auto* r = MakePiece();
  profile->GenerateStartPoints(5);
  r->vertPerCircle = 7;  // 2*pi/7 accumulates differently from k*delta
  engine.Frame(0.016f);
  const Mesh& m = *filter->mesh;
  const float delta = 2 * Mathf::PI / 7.0f;
  const auto& pts = *profile->OrientatedPoints;
  for (size_t p = 0; p < pts.size(); ++p) {
    float theta = 0;
    for (size_t k = 0; k < 7; ++k) {
      Vec2 pos = pts[p]->position;
      Vec3 expect{pos.x, pos.y * std::sin(theta), pos.y * std::cos(theta)};
      EXPECT_EQ(m.vertices[p * 7 + k], expect) << p << "," << k;
      EXPECT_EQ(m.uv[p * 7 + k], wood->GetTextureUVs(*profile, theta, static_cast<int>(p)));
      theta += delta;
    }
  }
  // Corner point (0, -2), a full ring of radius 2; the axis point collapses to one place.
  EXPECT_FLOAT_EQ(m.vertices[5 * 7 + 0].z, -2.0f);
  // The first profile point has y 0, which cancels both sine and cosine. Its ring still keeps
  // seven vertices, so the p * 7 + k indexing holds for the rings after it.
  for (size_t k = 0; k < 7; ++k) EXPECT_EQ(m.vertices[k], (Vec3{0, 0, 0}));
}

// Covers the smallest inputs: no points, one point (a ring but no band to fill), zero or negative
// steps (an empty mesh) and two points on the axis. The last still gets 2 * 4 vertices and 6 * 4
// indices, although its triangles have no area.
TEST_F(TurnedMesh, DegenerateProfilesGiveValidMeshes) {
  struct Case {
    std::vector<Vec2> points;
    int n;
    size_t vertices, indices;
  } cases[] = {
      {{}, 10, 0, 0},
      {{{1, -1}}, 10, 10, 0},
      {{{0, 0}, {0, -1}, {1, -1}}, 0, 0, 0},
      {{{0, 0}, {0, -1}, {1, -1}}, -3, 0, 0},
      {{{0, 0}, {1, 0}}, 4, 8, 24},
  };
  auto* r = MakePiece();
  engine.Frame(0.016f);
  for (const Case& c : cases) {
    profile->ReplaceAllPoints(c.points);
    r->vertPerCircle = c.n;
    r->RefreshMesh();
    const Mesh& m = *filter->mesh;
    EXPECT_EQ(m.vertices.size(), c.vertices) << c.points.size() << " points, N " << c.n;
    EXPECT_EQ(m.GetTriangles(0).size(), c.indices);
    EXPECT_EQ(m.uv.size(), c.vertices);
    // Triangles without area have a zero cross product, and normalising that by plain division
    // would give NaN, so the normals of the axis-only and single-point cases matter most here.
    for (const Vec3& n : m.normals) EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z));
  }
}

// A rebuild must follow any moved point, even when the sum of the y values stays the same, and
// must not repeat while nothing moves. That is why a changed frame is followed by an idle one in
// several places.
TEST_F(TurnedMesh, RebuildsWhenAPointOrTheOrientationChanges) {
  auto* r = MakePiece();
  engine.Frame(0.016f);  // start rebuild, then the first check differs from 0: one more
  EXPECT_EQ(r->rebuildCount(), 2);
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), 2);

  // A pure shift along the axis leaves the y-sum alone, and so do changes that cancel in it:
  // the mesh follows them all the same.
  for (auto& p : *profile->OrientatedPoints) p->position.x += 0.25f;
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), 3);
  // With 10 steps per ring, vertex 60 is the first of ring 6, and x is the same all round a ring.
  EXPECT_EQ(filter->mesh->vertices[60].x, (*profile->OrientatedPoints)[6]->position.x);
  {
    // Exchanging two different y values changes the shape but not their sum. The ASSERT_NE
    // matters, because with equal values the swap would do nothing and no rebuild would be due.
    Vec2& a = (*profile->OrientatedPoints)[5]->position;
    Vec2& b = (*profile->OrientatedPoints)[7]->position;
    ASSERT_NE(a.y, b.y);
    std::swap(a.y, b.y);
  }
  const float sum = r->GetProfileControl();
  engine.Frame(0.016f);
  // Fatal on purpose: if the sum had changed, the rebuild counted next would no longer show that a
  // change hidden from the sum is noticed.
  ASSERT_EQ(r->GetProfileControl(), sum);
  EXPECT_EQ(r->rebuildCount(), 4);
  // At step 0 the angle is 0, so z is y * cos(0), the profile's y itself. Vertex 70 opens ring 7,
  // one of the two swapped points.
  EXPECT_EQ(filter->mesh->vertices[70].z, (*profile->OrientatedPoints)[7]->position.y);
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), 4);

  (*profile->OrientatedPoints)[6]->position.y = -1.5f;  // a cut
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), 5);
  EXPECT_EQ(filter->mesh->vertices[60].x, (*profile->OrientatedPoints)[6]->position.x);
  EXPECT_FLOAT_EQ(r->profilePointsControl, r->GetProfileControl());

  // A change of view mirrors the points and keeps their y-sum: it rebuilds once, and the
  // mesh shows the mirrored piece.
  profile->ReplaceAllPoints({{0, 0}, {0, -2}, {1, -2}, {1.5f, -0.5f}, {5, -1}, {5, 0}});
  // Takes up the rebuild owed for the new points, so that the counts in the loop below belong to
  // the change of view alone.
  engine.Frame(0.016f);
  for (CuttingOrientation o : {CuttingOrientation::Left, CuttingOrientation::Right, CuttingOrientation::Front}) {
    const long before = r->rebuildCount();
    const float sum = r->GetProfileControl();
    profile->ChangeOrientation(o);
    ASSERT_EQ(r->GetProfileControl(), sum);
    engine.Frame(0.016f);
    EXPECT_EQ(r->rebuildCount(), before + 1);
    // The points are read after the change of view, so the mesh is compared with the mirrored
    // positions and not with the earlier ones.
    const auto& pts = *profile->OrientatedPoints;
    for (size_t p = 0; p < pts.size(); ++p)
      EXPECT_EQ(filter->mesh->vertices[p * static_cast<size_t>(r->vertPerCircle)].x, pts[p]->position.x);
    engine.Frame(0.016f);
    EXPECT_EQ(r->rebuildCount(), before + 1);
  }
}

// Here the y-sum is 0, equal to the control value the renderer begins with. The first check
// therefore finds no difference, and the count stays at 1 instead of the 2 seen with an ordinary
// blank.
TEST_F(TurnedMesh, ProfileWithZeroYSumRebuildsOnlyAtStart) {
  auto* r = MakePiece();
  profile->ReplaceAllPoints({{0, 0}, {5, 0}});
  engine.Frame(0.016f);
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), 1);
}

// Records what the renderer draws with at the moment the mesh is rebuilt.
struct RecordingRenderer : WoodProfileRenderer {
  // One entry per rebuild, in order, with "-" when there was no material or no texture on it.
  std::vector<std::string> texturesAtRebuild;
  // The texture name is taken before the base class builds the mesh, so an entry shows what was
  // already set when the rebuild began.
  void RefreshMesh() override {
    MaterialPtr m = meshRenderer ? meshRenderer->sharedMaterial() : nullptr;
    texturesAtRebuild.push_back(m && m->mainTexture ? m->mainTexture->name : "-");
    WoodProfileRenderer::RefreshMesh();
  }
};

TEST_F(TurnedMesh, HighSpeedSwitchRefreshesMaterialBeforeMeshAndOnlyOnChange) {
  auto* r = MakePiece<RecordingRenderer>();
  engine.Frame(0.016f);
  // Drops the entries from the start of the piece, leaving only the rebuilds caused by the speed
  // switch.
  r->texturesAtRebuild.clear();
  r->ChangeHightSpeed(false);
  EXPECT_TRUE(r->texturesAtRebuild.empty());

  r->ChangeHightSpeed(true);
  ASSERT_EQ(r->texturesAtRebuild.size(), 1u);
  EXPECT_EQ(r->texturesAtRebuild[0], "speed");
  // The switch leaves the renderer on the wood's ordinary Material; what tells the two speeds
  // apart is the texture on it.
  EXPECT_EQ(renderer->sharedMaterial(), wood->Material);
  // Spinning mapping: one texture row per radius, whatever the angle.
  const Mesh& m = *filter->mesh;
  // Vertices 50 to 59 are the whole of ring 5, so ten equal values show that the angle has no
  // influence on this coordinate.
  for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(m.uv[static_cast<size_t>(50 + k)].y, 0.99f);
  r->ChangeHightSpeed(true);
  EXPECT_EQ(r->texturesAtRebuild.size(), 1u);

  r->ChangeHightSpeed(false);
  ASSERT_EQ(r->texturesAtRebuild.size(), 2u);
  EXPECT_EQ(r->texturesAtRebuild[1], "main");
}

TEST_F(TurnedMesh, ProfileMaterialChangeReachesTheRenderer) {
  MakePiece();
  SceneObject* other = scene->CreateObject("WoodMaterial02");
  auto* wood2 = other->AddComponent<WoodMaterial>();
  wood2->Material = std::make_shared<Material>();
  engine.Frame(0.016f);
  EXPECT_EQ(renderer->sharedMaterial(), wood->Material);
  // No frame runs between this call and the check, so the new material has to reach the renderer
  // at once, not at the next update.
  ASSERT_TRUE(profile->SetMaterialByNr(2));
  EXPECT_EQ(renderer->sharedMaterial(), wood2->Material);
}

// Mixes in the bytes one by one with xor and then a multiplication that wraps at 64 bits, so their
// order counts and even 0 and -0 hash differently. T should have no padding, whose bytes would be
// hashed too. An empty vector gives the starting value.
template <class T>
uint64_t BytesHash(const std::vector<T>& v) {
  const auto* b = reinterpret_cast<const unsigned char*>(v.data());
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < v.size() * sizeof(T); ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
  return h;
}

// A wavy mantle between five-point end faces; a notched piece with a repeated point and a
// point on the axis mid-way; a random jagged one.
std::vector<Vec2> MeshShape(int which) {
  std::vector<Vec2> p;
  if (which == 0) {
    // This face stops at y -1.6, because the mantle supplies the rim: its first point is (0, -2),
    // where both sines are 0. With 5 + 50 + 5 points the shape has 60 rings.
    for (int i = 0; i < 5; ++i) p.push_back({0, -2.f * i / 5});
    for (int i = 0; i < 50; ++i) {
      const float x = 5.f * i / 49;
      p.push_back({x, -2 + 0.4f * std::sin(x * 2.1f) * std::sin(x * 0.7f)});
    }
    for (int i = 1; i <= 5; ++i) p.push_back({5, -2.f * (5 - i) / 5});
  } else if (which == 1) {
    p = {{0, 0}, {0, -2}, {1.5f, -2}, {1.5f, -0.5f}, {1.5f, -0.5f}, {2.f, 0}, {2.5f, -1.f}, {5, -1.7f}, {5, 0}};
  } else {
    // A fresh generator with a fixed seed gives the same shape on each call. Changing the seed,
    // the count or the order of the draws changes the shape, and with it the stored hashes for
    // shape 2.
    std::mt19937 rng(3);
    p.push_back({0, 0});
    float x = 0;
    for (int i = 0; i < 40; ++i) {
      x += std::uniform_real_distribution<float>(0, 0.2f)(rng);
      p.push_back({x, -std::uniform_real_distribution<float>(0.1f, 2)(rng)});
    }
    p.push_back({x, 0});
  }
  return p;
}

// Vertices, texture coordinates and indices as the mesh was built before it was filled
// straight into sized arrays, kept as hashes of their bytes: three shapes, the standard,
// wavy and spinning mappings, front and left orientation, 64 and 7 steps.
TEST_F(TurnedMesh, ArraysAreThoseOfTheEarlierBuild) {
  // Vertex hashes repeat across the three mappings, which only affect texture coordinates. Index
  // hashes repeat across orientations as well, since they depend on the number of points and steps
  // alone.
  struct Case {
    int shape, mapping, front, n;
    uint64_t vertices, uv, indices;
  } cases[] = {
      {0, 0, 1, 64, 0xa025cd3ec59c7d53ull, 0x518e95d0162741a0ull, 0xf39717ef39fdd303ull},
      {0, 0, 1, 7, 0x34ab03f75e12434eull, 0x3cd17691f1ff0142ull, 0xacfa022c95e9a967ull},
      {0, 0, 0, 64, 0x03cb6c156088102full, 0x594a2cf452629780ull, 0xf39717ef39fdd303ull},
      {0, 0, 0, 7, 0x9f9398be7efcdbe5ull, 0xa2ba4f4facec3befull, 0xacfa022c95e9a967ull},
      {0, 1, 1, 64, 0xa025cd3ec59c7d53ull, 0x07eacd7b2110a8e6ull, 0xf39717ef39fdd303ull},
      {0, 1, 1, 7, 0x34ab03f75e12434eull, 0x1675a20d9df7ef73ull, 0xacfa022c95e9a967ull},
      {0, 1, 0, 64, 0x03cb6c156088102full, 0x0b571762578a2a4aull, 0xf39717ef39fdd303ull},
      {0, 1, 0, 7, 0x9f9398be7efcdbe5ull, 0xef28498aa7d56e0eull, 0xacfa022c95e9a967ull},
      {0, 2, 1, 64, 0xa025cd3ec59c7d53ull, 0x94d10b95fbc99783ull, 0xf39717ef39fdd303ull},
      {0, 2, 1, 7, 0x34ab03f75e12434eull, 0x0a072ddd4472659eull, 0xacfa022c95e9a967ull},
      {0, 2, 0, 64, 0x03cb6c156088102full, 0x1f6648778a7cd803ull, 0xf39717ef39fdd303ull},
      {0, 2, 0, 7, 0x9f9398be7efcdbe5ull, 0xf5ae18ba611d20bbull, 0xacfa022c95e9a967ull},
      {1, 0, 1, 64, 0x61ed7792f88cf93full, 0x2aea9acccd9a466dull, 0xc6d79e75bbd86783ull},
      {1, 0, 1, 7, 0xb2f51073ee2f6e62ull, 0x82929dddceedc5e7ull, 0x2eb00247d51d309bull},
      {1, 0, 0, 64, 0x985e6df9abc3f81bull, 0x5b22147c26efc1c9ull, 0xc6d79e75bbd86783ull},
      {1, 0, 0, 7, 0x0b465d3a2d0b8e7bull, 0x534ddf80f9a31a32ull, 0x2eb00247d51d309bull},
      {1, 1, 1, 64, 0x61ed7792f88cf93full, 0xe9efb9702331869aull, 0xc6d79e75bbd86783ull},
      {1, 1, 1, 7, 0xb2f51073ee2f6e62ull, 0x5b323ff82ac3e13aull, 0x2eb00247d51d309bull},
      {1, 1, 0, 64, 0x985e6df9abc3f81bull, 0xde82606cef3d329eull, 0xc6d79e75bbd86783ull},
      {1, 1, 0, 7, 0x0b465d3a2d0b8e7bull, 0x49948df2281a99afull, 0x2eb00247d51d309bull},
      {1, 2, 1, 64, 0x61ed7792f88cf93full, 0xd8b8859407de9283ull, 0xc6d79e75bbd86783ull},
      {1, 2, 1, 7, 0xb2f51073ee2f6e62ull, 0x854d1824d701666full, 0x2eb00247d51d309bull},
      {1, 2, 0, 64, 0x985e6df9abc3f81bull, 0xbc21087fd1b5a703ull, 0xc6d79e75bbd86783ull},
      {1, 2, 0, 7, 0x0b465d3a2d0b8e7bull, 0xbd7336cfce8f80eeull, 0x2eb00247d51d309bull},
      {2, 0, 1, 64, 0xf4bc58317a012434ull, 0xc6d3bdcd8629c560ull, 0x7de07aa34dd67083ull},
      {2, 0, 1, 7, 0xd328bd87eef0bb57ull, 0x6efcf247d1c87b41ull, 0x8a5a0ac63f686759ull},
      {2, 0, 0, 64, 0xa33b82679b069efcull, 0x655949509df3fe20ull, 0x7de07aa34dd67083ull},
      {2, 0, 0, 7, 0x4d4437c76122923dull, 0xc4b31713f7c00927ull, 0x8a5a0ac63f686759ull},
      {2, 1, 1, 64, 0xf4bc58317a012434ull, 0x2b3d7d16c0893166ull, 0x7de07aa34dd67083ull},
      {2, 1, 1, 7, 0xd328bd87eef0bb57ull, 0x7b5fb6ec6dfe4f55ull, 0x8a5a0ac63f686759ull},
      {2, 1, 0, 64, 0xa33b82679b069efcull, 0xa855ee6313cb87eeull, 0x7de07aa34dd67083ull},
      {2, 1, 0, 7, 0x4d4437c76122923dull, 0xd5f2784582f104d7ull, 0x8a5a0ac63f686759ull},
      {2, 2, 1, 64, 0xf4bc58317a012434ull, 0xc0286d367b2d0183ull, 0x7de07aa34dd67083ull},
      {2, 2, 1, 7, 0xd328bd87eef0bb57ull, 0xcdf2e5ef80ae3e0dull, 0x8a5a0ac63f686759ull},
      {2, 2, 0, 64, 0xa33b82679b069efcull, 0x6281cb3dd4cc8203ull, 0x7de07aa34dd67083ull},
      {2, 2, 0, 7, 0x4d4437c76122923dull, 0x9c05867b7930b09bull, 0x8a5a0ac63f686759ull},
  };
  auto* r = MakePiece();
  profile->Width = 5;
  profile->Height = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape << " " << c.mapping << " " << c.front << " " << c.n);
    profile->ReplaceAllPoints(MeshShape(c.shape));
    profile->ChangeOrientation(c.front ? CuttingOrientation::Front : CuttingOrientation::Left);
    // The same piece and wood serve all the cases, so each setting is written every time;
    // otherwise one case would inherit the mapping of the case before.
    wood->RingsType = c.mapping == 1 ? RingsType::Sin : RingsType::Standard;
    // Set directly and not through ChangeHightSpeed, which would rebuild by itself and switch the
    // texture. Only the mapping matters here, and the RefreshMesh below is the one rebuild per
    // case.
    r->HighSpeed = c.mapping == 2;
    r->vertPerCircle = c.n;
    r->RefreshMesh();
    const Mesh& m = *filter->mesh;
    EXPECT_EQ(BytesHash(m.vertices), c.vertices);
    EXPECT_EQ(BytesHash(m.uv), c.uv);
    EXPECT_EQ(BytesHash(m.GetTriangles(0)), c.indices);
  }
}

// The ring normals against the engine's recalculation over the same triangles, for random
// profiles (spikes, repeated points, points on the axis) and ring sizes.
TEST_F(TurnedMesh, NormalsMatchTheRecalculatedOnes) {
  auto* r = MakePiece();
  profile->Width = 5;
  profile->Height = 2;
  std::mt19937 rng(17);
  for (int i = 0; i < 40; ++i) {
    std::vector<Vec2> pts = MeshShape(i % 3);
    // The first three rounds keep the fixed shapes. Later ones draw 1 to 30 points: about one in
    // five stays at the same x as a steep wall, one in six lies on the axis and one in seven is
    // repeated, leaving a band without area.
    if (i >= 3) {
      pts.clear();
      const int count = 1 + static_cast<int>(rng() % 30);
      float x = 0;
      for (int k = 0; k < count; ++k) {
        if (rng() % 5) x += std::uniform_real_distribution<float>(0, 0.5f)(rng);
        const float y = rng() % 6 ? -std::uniform_real_distribution<float>(0, 2)(rng) : 0.0f;
        pts.push_back({x, y});
        if (rng() % 7 == 0) pts.push_back({x, y});
      }
    }
    const int sizes[] = {3, 4, 7, 10, 64, 100};
    r->vertPerCircle = sizes[i % 6];
    profile->ReplaceAllPoints(pts);
    r->RefreshMesh();
    // Works on a copy, so the renderer's own normals remain for the comparison.
    Mesh recalculated = *filter->mesh;
    recalculated.RecalculateNormals();
    const Mesh& m = *filter->mesh;
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    // Keeps the largest difference of any component, so a bad shape is reported once, with its
    // size, and not once for each vertex.
    float worst = 0;
    for (size_t v = 0; v < m.normals.size(); ++v) {
      const Vec3 d = m.normals[v] - recalculated.normals[v];
      worst = std::max({worst, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    }
    EXPECT_LT(worst, 5e-4f) << i << ": " << pts.size() << " points, " << r->vertPerCircle << " per ring";
  }
}

}  // namespace
}  // namespace qh::test

#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/core/Mathf.h"

namespace qh::test {
namespace {

using TurnedMesh = PieceFixture;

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
  EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 6), (std::vector<int>{1, 0, 11, 0, 10, 11}));
  // The closing band of the first ring joins k = 9 back to k = 0 (no seam column).
  EXPECT_EQ(std::vector<int>(t.begin() + 54, t.begin() + 60), (std::vector<int>{0, 9, 10, 9, 19, 10}));
  EXPECT_TRUE(m.isDynamic());
  EXPECT_EQ(m.subMeshCount(), 1);
  EXPECT_TRUE(m.uv2.empty());
}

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
  for (size_t k = 0; k < 7; ++k) EXPECT_EQ(m.vertices[k], (Vec3{0, 0, 0}));
}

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
    for (const Vec3& n : m.normals) EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z));
  }
}

TEST_F(TurnedMesh, RebuildsOnlyWhenTheYSumChanges) {
  auto* r = MakePiece();
  engine.Frame(0.016f);  // start rebuild, then the first check differs from 0: one more
  EXPECT_EQ(r->rebuildCount(), 2);
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), 2);

  // A pure shift along the axis leaves the y-sum alone.
  for (auto& p : *profile->OrientatedPoints) p->position.x += 0.25f;
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), 2);
  EXPECT_NE(filter->mesh->vertices[60].x, (*profile->OrientatedPoints)[6]->position.x);

  (*profile->OrientatedPoints)[6]->position.y = -1.5f;  // a cut
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), 3);
  EXPECT_EQ(filter->mesh->vertices[60].x, (*profile->OrientatedPoints)[6]->position.x);
  EXPECT_FLOAT_EQ(r->profilePointsControl, r->GetProfileControl());

  // Left orientation of the symmetric blank: same y values, no rebuild of its own.
  profile->ReplaceAllPoints(profile->GetProfilePoints(false));
  engine.Frame(0.016f);
  long before = r->rebuildCount();
  profile->ChangeOrientation(CuttingOrientation::Left);
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), before);
}

TEST_F(TurnedMesh, ProfileWithZeroYSumRebuildsOnlyAtStart) {
  auto* r = MakePiece();
  profile->ReplaceAllPoints({{0, 0}, {5, 0}});
  engine.Frame(0.016f);
  engine.Frame(0.016f);
  EXPECT_EQ(r->rebuildCount(), 1);
}

// Records what the renderer draws with at the moment the mesh is rebuilt.
struct RecordingRenderer : WoodProfileRenderer {
  std::vector<std::string> texturesAtRebuild;
  void RefreshMesh() override {
    MaterialPtr m = meshRenderer ? meshRenderer->sharedMaterial() : nullptr;
    texturesAtRebuild.push_back(m && m->mainTexture ? m->mainTexture->name : "-");
    WoodProfileRenderer::RefreshMesh();
  }
};

TEST_F(TurnedMesh, HighSpeedSwitchRefreshesMaterialBeforeMeshAndOnlyOnChange) {
  auto* r = MakePiece<RecordingRenderer>();
  engine.Frame(0.016f);
  r->texturesAtRebuild.clear();
  r->ChangeHightSpeed(false);
  EXPECT_TRUE(r->texturesAtRebuild.empty());

  r->ChangeHightSpeed(true);
  ASSERT_EQ(r->texturesAtRebuild.size(), 1u);
  EXPECT_EQ(r->texturesAtRebuild[0], "speed");
  EXPECT_EQ(renderer->sharedMaterial(), wood->Material);
  // Spinning mapping: one texture row per radius, whatever the angle.
  const Mesh& m = *filter->mesh;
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
  ASSERT_TRUE(profile->SetMaterialByNr(2));
  EXPECT_EQ(renderer->sharedMaterial(), wood2->Material);
}

}  // namespace
}  // namespace qh::test

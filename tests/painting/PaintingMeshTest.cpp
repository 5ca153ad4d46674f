#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "render/RenderFixture.h"
#include "render/WoodProfileRenderer4Painting.h"

namespace qh {
namespace {

struct PaintingMesh : test::PieceFixture {
  WoodProfileRenderer4Painting* r = nullptr;
  void SetUp() override {
    r = MakePiece<WoodProfileRenderer4Painting>();
    // An end face of 1, a mantle of 8 with a step, an end face of 0.5: length 1 + 4 + 0.5 + 4 + 0.5 = 10.
    profile->Width = 8;
    profile->Height = 1;
    profile->ReplaceAllPoints({{0, 0}, {0, -1}, {4, -1}, {4, -0.5f}, {8, -0.5f}, {8, 0}});
    r->vertPerCircle = 8;
  }
  const Mesh& mesh() const { return *filter->mesh; }
};

TEST_F(PaintingMesh, SecondChannelUnrollsLengthAlongTheProfileByAngle) {
  engine.Frame(1.0f / 60);
  const Mesh& m = mesh();
  ASSERT_EQ(m.uv2.size(), m.vertices.size());
  ASSERT_EQ(m.uv2.size(), 6u * 8u);
  const float u[] = {0, 0.1f, 0.5f, 0.55f, 0.95f, 1};
  for (int p = 0; p < 6; ++p)
    for (int k = 0; k < 8; ++k) {
      const Vec2 c = m.uv2[static_cast<size_t>(p * 8 + k)];
      EXPECT_NEAR(c.x, u[p], 1e-6f) << p;
      EXPECT_FLOAT_EQ(c.y, static_cast<float>(k) / 8) << p << "," << k;
    }
  // The first channel and the triangles are the turned mesh's own.
  WoodProfileRenderer plain;
  plain.profile = profile;
  plain.vertPerCircle = 8;
  std::vector<Vec3> v;
  std::vector<int> tris;
  std::vector<Vec2> uv;
  plain.GenerateFromProfile(v, tris, uv);
  EXPECT_EQ(m.GetTriangles(), tris);
  EXPECT_EQ(m.uv, uv);
  EXPECT_FALSE(m.normals.empty());
}

TEST_F(PaintingMesh, CentringMovesThePieceSymmetricAboutTheOrigin) {
  r->centralize = true;
  engine.Frame(1.0f / 60);
  float lo = 1e9f, hi = -1e9f;
  for (const Vec3& v : mesh().vertices) {
    lo = std::min(lo, v.x);
    hi = std::max(hi, v.x);
  }
  EXPECT_FLOAT_EQ(lo, -4);
  EXPECT_FLOAT_EQ(hi, 4);
  // Only x moves.
  std::vector<Vec3> moved = r->CentralizeVectors({{3, 1, 2}, {5, -1, 0}});
  EXPECT_EQ(moved[0], (Vec3{-1, 1, 2}));
  EXPECT_EQ(moved[1], (Vec3{1, -1, 0}));
  EXPECT_TRUE(r->CentralizeVectors({}).empty());
}

TEST_F(PaintingMesh, OneColliderWhoseHitsCarryTheAxialTextureCoordinate) {
  engine.Frame(1.0f / 60);
  r->RefreshMesh();
  r->RefreshMesh();
  EXPECT_EQ(piece->GetComponents<MeshCollider>().size(), 1u);
  // A ray from the front onto the mantle at x = 2 and x = 6: u runs along the axis, x / W.
  for (float x : {2.0f, 6.0f}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine, Ray{{x, 0.1f, -10}, {0, 0, 1}}, hit)) << x;
    EXPECT_EQ(hit.collider->sceneObject(), piece);
    EXPECT_NEAR(hit.textureCoord.x, x / 8, 1e-4f);
  }
  // After a cut the collider follows the mesh as rebuilt: the ray at the old radius misses.
  profile->ReplaceAllPoints({{0, 0}, {0, -0.2f}, {8, -0.2f}, {8, 0}});
  r->RefreshMesh();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(engine, Ray{{2, 0.5f, -10}, {0, 0, 1}}, hit));
}

}  // namespace
}  // namespace qh

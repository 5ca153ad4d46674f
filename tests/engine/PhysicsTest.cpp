#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace qh;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A unit square in the xy plane, its front facing -z (towards a camera at negative z), with
// uv equal to its local (x, y).
std::shared_ptr<Mesh> Square() {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->SetUV2s({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
  return m;
}

// The eight corners of a box of half size h around the local origin (two faces suffice here).
std::shared_ptr<Mesh> Box(float h) {
  auto m = std::make_shared<Mesh>();
  std::vector<Vec3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
  m->SetVertices(v);
  m->SetTriangles({0, 2, 3, 0, 3, 1});
  return m;
}

struct World : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  void SetUp() override {
    engine.scenes.Register("s", [](Scene&) {});
    engine.scenes.LoadScene("s");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
  }
  // An object showing the square through a MeshFilter, with a collider that uses it.
  SceneObject* Piece(const char* name, Vec3 position, Vec3 scale = {1, 1, 1}) {
    SceneObject* o = scene->CreateObject(name);
    o->transform.SetPosition(position);
    o->transform.SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->mesh = Square();
    o->AddComponent<MeshCollider>();
    return o;
  }
  static Ray Forward(Vec3 from) { return {from, {0, 0, 1}}; }
};

}  // namespace

TEST_F(World, RaycastGivesPointDistanceColliderAndInterpolatedUv) {
  SceneObject* piece = Piece("piece", {10, 0, 3}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Forward({10.5f, 1.2f, -5}), hit));
  EXPECT_NEAR(hit.distance, 8, 1e-4f);
  ExpectNear(hit.point, {10.5f, 1.2f, 3});
  ExpectNear(hit.normal, {0, 0, -1});
  EXPECT_EQ(hit.collider, piece->GetComponent<MeshCollider>());
  EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-5f);
  EXPECT_NEAR(hit.textureCoord.y, 0.6f, 1e-5f);
  EXPECT_NEAR(hit.textureCoord2.y, 1.2f, 1e-5f);
  EXPECT_NEAR(hit.barycentricCoordinate.x + hit.barycentricCoordinate.y + hit.barycentricCoordinate.z, 1, 1e-6f);

  // A direction of any length measures distance in world units.
  ASSERT_TRUE(Physics::Raycast({{10.5f, 1.2f, -5}, {0, 0, 3}}, hit));
  EXPECT_NEAR(hit.distance, 8, 1e-4f);
  // Misses: beside the square, beyond maxDistance, pointing away, a zero direction.
  EXPECT_FALSE(Physics::Raycast(Forward({12.5f, 1, -5}), hit));
  EXPECT_FALSE(Physics::Raycast(Forward({10.5f, 1, -5}), hit, 7.9f));
  EXPECT_TRUE(Physics::Raycast(Forward({10.5f, 1, -5}), hit, 8.0f));
  EXPECT_FALSE(Physics::Raycast({{10.5f, 1, -5}, {0, 0, -1}}, hit));
  EXPECT_FALSE(Physics::Raycast({{10.5f, 1, -5}, {0, 0, 0}}, hit));
}

TEST_F(World, BackFacesAreNotHitUnlessAsked) {
  SceneObject* piece = Piece("piece", {0, 0, 0});
  RaycastHit hit;
  const Ray fromBehind{{0.5f, 0.5f, 4}, {0, 0, -1}};
  EXPECT_FALSE(Physics::Raycast(fromBehind, hit));
  piece->GetComponent<MeshCollider>()->hitBackfaces = true;
  ASSERT_TRUE(Physics::Raycast(fromBehind, hit));
  ExpectNear(hit.normal, {0, 0, 1});  // turned to face the ray
  // Mirrored through its own plane, the square's front (its normal) faces +z.
  piece->GetComponent<MeshCollider>()->hitBackfaces = false;
  piece->transform.SetLocalScale({1, 1, -1});
  EXPECT_TRUE(Physics::Raycast(fromBehind, hit));
  EXPECT_FALSE(Physics::Raycast(Forward({0.5f, 0.5f, -4}), hit));
}

TEST_F(World, NearestHitAmongLayersActiveObjectsAndEnabledColliders) {
  SceneObject* near = Piece("near", {0, 0, 0});
  SceneObject* far = Piece("far", {0, 0, 2});
  RaycastHit hit;
  const Ray ray = Forward({0.5f, 0.5f, -1});
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->sceneObject(), near);

  near->layer = 8;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, ~(1 << 8)));
  EXPECT_EQ(hit.collider->sceneObject(), far);
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, 1 << 8));
  EXPECT_EQ(hit.collider->sceneObject(), near);

  near->layer = Physics::kIgnoreRaycastLayer;  // left out by the default mask only
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->sceneObject(), far);
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->sceneObject(), near);

  far->GetComponent<MeshCollider>()->enabled = false;
  near->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit, 100, Physics::kAllLayers));
}

TEST_F(World, ColliderFollowsItsMeshRebuiltInPlace) {
  SceneObject* piece = Piece("piece", {0, 0, 0});
  RaycastHit hit;
  Mesh& mesh = *piece->GetComponent<MeshFilter>()->mesh;
  auto v = mesh.vertices;
  for (Vec3& p : v) p.z += 1;  // the piece moved one unit back in its own space
  mesh.SetVertices(v);
  ASSERT_TRUE(Physics::Raycast(Forward({0.5f, 0.5f, -1}), hit));
  EXPECT_NEAR(hit.distance, 2, 1e-5f);

  // A collider with its own mesh uses that one.
  piece->GetComponent<MeshCollider>()->sharedMesh = Square();
  ASSERT_TRUE(Physics::Raycast(Forward({0.5f, 0.5f, -1}), hit));
  EXPECT_NEAR(hit.distance, 1, 1e-5f);

  // Without any mesh there is nothing to hit.
  SceneObject* bare = scene->CreateObject("bare");
  bare->AddComponent<MeshCollider>();
  bare->transform.SetPosition({5, 5, 0});
  EXPECT_FALSE(Physics::Raycast(Forward({5.5f, 5.5f, -1}), hit));
}

TEST_F(World, TouchThroughTheCameraLandsOnTheTextureCoordinate) {
  SceneObject* cam = scene->CreateObject("Main Camera");
  cam->transform.SetPosition({0, 0, -20});
  Camera* camera = cam->AddComponent<Camera>();
  Piece("piece", {-4, -4, 0}, {8, 8, 8});
  RaycastHit hit;
  const Vec2 centre{engine.screen.width / 2.0f, engine.screen.height / 2.0f};
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(centre), hit, 100));
  EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 0, 1e-4f);
  // A point right of the centre hits further along u.
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(centre + Vec2{100, 0}), hit, 100));
  EXPECT_GT(hit.textureCoord.x, 0.5f);
}

TEST_F(World, BodiesFallAtTheFixedStepAndRestOnTheGround) {
  SceneObject* o = scene->CreateObject("piece");
  o->transform.SetPosition({0, 100, 0});
  auto* rb = o->AddComponent<RigidBody>();
  engine.Frame(0.02f);  // starts; the first fixed step runs in this frame too
  for (int i = 0; i < 49; ++i) engine.Frame(0.02f);
  // Fifty steps of 0.02 s: v = -g t; the semi-implicit drop is g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(o->transform.position().y, 100 - 9.81f * 0.0004f * 1275, 1e-3f);

  // Frames longer than the step run several steps; the remainder carries over.
  const float before = rb->velocity.y;
  engine.Frame(0.05f);
  engine.Frame(0.05f);
  EXPECT_NEAR(rb->velocity.y - before, -9.81f * 0.1f, 1e-4f);

  // A box of half size 0.5 comes to rest with its bottom on y = 0.
  SceneObject* box = scene->CreateObject("box");
  box->transform.SetPosition({3, 2, 0});
  box->AddComponent<MeshFilter>()->mesh = Box(0.5f);
  box->AddComponent<MeshCollider>();
  auto* boxBody = box->AddComponent<RigidBody>();
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);
  EXPECT_NEAR(box->transform.position().y, 0.5f, 1e-4f);
  EXPECT_TRUE(boxBody->IsSleeping());
  EXPECT_EQ(boxBody->velocity, Vec3(0, 0, 0));
}

// A scene seen from above lays its ground along z: the body falls along +z onto the plane
// z = 3, keeps sliding across it and comes to rest there by friction.
TEST_F(World, BodiesFallOntoTheirOwnGroundPlane) {
  SceneObject* box = scene->CreateObject("box");
  box->transform.SetPosition({0, 0, -2});
  box->AddComponent<MeshFilter>()->mesh = Box(0.5f);
  box->AddComponent<MeshCollider>();
  auto* rb = box->AddComponent<RigidBody>();
  rb->groundUp = {0, 0, -1};
  rb->groundHeight = -3;  // dot(p, up) = -3: the plane z = 3
  rb->velocity = {0, -2, 0};
  engine.Frame(0.02f);
  EXPECT_GT(rb->velocity.z, 0) << "gravity pulls against the ground's up";
  EXPECT_NEAR(rb->velocity.y, -2, 1e-4f) << "and not along y";
  bool landed = false;
  float slideAtLanding = 0;
  for (int i = 0; i < 300; ++i) {
    engine.Frame(0.02f);
    if (rb->grounded() && !landed) {
      landed = true;
      slideAtLanding = rb->velocity.y;
    }
  }
  ASSERT_TRUE(landed);
  EXPECT_LT(slideAtLanding, 0) << "it lands still moving across the ground";
  EXPECT_NEAR(box->transform.position().z, 2.5f, 1e-4f);  // its far face on z = 3
  EXPECT_LT(box->transform.position().y, -2 * 0.5f);       // it slid on before stopping
  EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(World, KinematicBodiesAreHeldAndLetGoFromRest) {
  SceneObject* o = scene->CreateObject("piece");
  o->transform.SetPosition({0, 5, 0});
  auto* rb = o->AddComponent<RigidBody>();
  rb->isKinematic = true;
  rb->AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored while held
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_EQ(o->transform.position(), Vec3(0, 5, 0));

  rb->isKinematic = false;
  engine.Frame(0.02f);
  EXPECT_NEAR(rb->velocity.y, -9.81f * 0.02f, 1e-5f);
  EXPECT_LT(o->transform.position().y, 5);

  rb->isKinematic = true;
  const Vec3 held = o->transform.position();
  engine.Frame(0.02f);
  EXPECT_EQ(o->transform.position(), held);
  rb->isKinematic = false;
  engine.Frame(0.02f);
  EXPECT_NEAR(rb->velocity.y, -9.81f * 0.02f, 1e-5f);  // no speed kept from before the hold

  // A push along the ground is worn down by friction.
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);
  rb->AddForce({5, 0, 0}, ForceMode::VelocityChange);
  const float x0 = o->transform.position().x;
  for (int i = 0; i < 50; ++i) engine.Frame(0.02f);
  EXPECT_GT(o->transform.position().x, x0);
  EXPECT_TRUE(rb->IsSleeping());
}

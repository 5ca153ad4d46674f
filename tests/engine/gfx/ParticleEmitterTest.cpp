#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/core/Mathf.h"

namespace qh {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes.Register("Test", [](Scene&) {});
    engine.scenes.LoadScene("Test");
    engine.scenes.ApplyPending();
    obj = engine.scenes.activeScene()->CreateObject("Shavings");
    em = obj->AddComponent<ParticleEmitter>();
  }
  Engine engine;
  SceneObject* obj = nullptr;
  ParticleEmitter* em = nullptr;
};

TEST_F(ParticleTest, EmitTakesStartValuesFromTheirRanges) {
  em->startSpeed = {2, 4};
  em->startSize = {0.1f, 0.2f};
  em->startLifetime = {1, 1.5f};
  em->startColor = {{0.5f, 0.3f, 0.1f, 1}, {0.7f, 0.5f, 0.2f, 1}};
  em->Emit(50);
  ASSERT_EQ(em->particleCount(), 50);
  float minSpeed = 1e9f, maxSpeed = 0;
  for (const Particle& p : em->particles()) {
    float s = p.velocity.magnitude();
    minSpeed = std::min(minSpeed, s);
    maxSpeed = std::max(maxSpeed, s);
    EXPECT_GE(p.size, 0.1f);
    EXPECT_LE(p.size, 0.2f);
    EXPECT_GE(p.lifetime, 1);
    EXPECT_LE(p.lifetime, 1.5f);
    EXPECT_GE(p.color.r, 0.5f - 1e-6f);
    EXPECT_LE(p.color.r, 0.7f + 1e-6f);
    // One blend for all channels keeps the colour on the line between the two.
    EXPECT_NEAR((p.color.r - 0.5f) / 0.2f, (p.color.g - 0.3f) / 0.2f, 1e-4f);
  }
  EXPECT_GE(minSpeed, 2 - 1e-4f);
  EXPECT_LE(maxSpeed, 4 + 1e-4f);
  EXPECT_LT(minSpeed + 0.5f, maxSpeed);  // really spread
}

TEST_F(ParticleTest, EmissionStopsAtTheCapAndNonPositiveCountsDoNothing) {
  em->maxParticles = 30;
  em->Emit(20);
  em->Emit(20);
  EXPECT_EQ(em->particleCount(), 30);
  em->Clear();
  em->Emit(0);
  em->Emit(-5);
  EXPECT_EQ(em->particleCount(), 0);
}

TEST_F(ParticleTest, BoxShapeIsPlacedRotatedAndScaledOnTheObject) {
  obj->transform.SetPosition({10, 0, 0});
  em->shape.type = ParticleShapeType::Box;
  em->shape.position = {1, 2, 0};
  em->shape.rotation = {0, 90, 0};  // +z of the shape points along world +x
  em->shape.scale = {4, 0, 0};      // a line along the shape's x, i.e. world -z
  em->Emit(100);
  float lo = 1e9f, hi = -1e9f;
  for (const Particle& p : em->particles()) {
    EXPECT_NEAR(p.position.x, 11, 1e-4f);
    EXPECT_NEAR(p.position.y, 2, 1e-4f);
    lo = std::min(lo, p.position.z);
    hi = std::max(hi, p.position.z);
    Vec3 d = p.velocity.normalized();
    EXPECT_NEAR(d.x, 1, 1e-4f);
  }
  EXPECT_GE(lo, -2 - 1e-4f);
  EXPECT_LE(hi, 2 + 1e-4f);
  EXPECT_GT(hi - lo, 3);
}

TEST_F(ParticleTest, ConeDirectionsStayInsideTheAngle) {
  em->shape.type = ParticleShapeType::Cone;
  em->shape.angle = 20;
  em->shape.radius = 0.5f;
  obj->transform.SetEulerAngles({-90, 0, 0});  // the cone opens upwards
  em->Emit(200);
  float widest = 0;
  for (const Particle& p : em->particles()) {
    Vec3 d = p.velocity.normalized();
    float a = std::acos(std::clamp(d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    EXPECT_LE(a, 20 + 1e-2f);
    widest = std::max(widest, a);
    EXPECT_NEAR(p.position.y, 0, 1e-4f);
    EXPECT_LE(std::hypot(p.position.x, p.position.z), 0.5f + 1e-4f);
  }
  EXPECT_GT(widest, 15);
  // Fully randomised directions also go downwards.
  em->Clear();
  em->shape.randomizeDirection = 1;
  em->Emit(200);
  int down = 0;
  for (const Particle& p : em->particles()) down += p.velocity.y < 0;
  EXPECT_GT(down, 40);
}

TEST_F(ParticleTest, ParticlesFlyFallAndDieAtTheirLifetime) {
  em->shape.type = ParticleShapeType::Box;
  em->shape.scale = {0, 0, 0};
  em->startSpeed = {3, 3};
  em->startLifetime = {1, 1};
  em->Emit(1);
  for (int i = 0; i < 10; ++i) engine.Frame(0.05f);
  const Particle& p = em->particles().at(0);
  // z = v t, y = g t^2 / 2 after half a second.
  EXPECT_NEAR(p.position.z, 1.5f, 1e-3f);
  EXPECT_NEAR(p.position.y, -9.81f * 0.125f, 1e-3f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
  for (int i = 0; i < 9; ++i) engine.Frame(0.05f);
  EXPECT_EQ(em->particleCount(), 1);
  engine.Frame(0.05f);
  EXPECT_EQ(em->particleCount(), 0);
}

TEST_F(ParticleTest, DragSlowsAndRateEmitsOverTime) {
  em->gravity = {0, 0, 0};
  em->drag = 2;
  em->startSpeed = {1, 1};
  em->startLifetime = {10, 10};
  em->Emit(1);
  em->Simulate(0.5f);
  EXPECT_NEAR(em->particles()[0].velocity.magnitude(), std::exp(-1.0f), 1e-4f);
  em->Clear();
  em->rateOverTime = 30;
  for (int i = 0; i < 10; ++i) engine.Frame(0.05f);  // half a second
  EXPECT_EQ(em->particleCount(), 15);
}

// A chip spinning at 360 degrees a second is drawn turned half round about its axis after
// half a second in twenty frames, and back where it began after a whole second.
TEST_F(ParticleTest, ChipsTurnAtTheirSpinSpeed) {
  em->gravity = {0, 0, 0};
  em->startSpeed = {0, 0};
  em->startSpin = {360, 360};
  em->startSize = {1, 1};
  em->startLifetime = {10, 10};
  em->Emit(1);
  const std::vector<Vec3> start = em->renderMesh()->vertices;
  const Particle& p = em->particles().at(0);
  const Vec3 centre = p.position, axis = p.spinAxis;
  for (int i = 0; i < 20; ++i) em->Simulate(0.025f);
  const std::vector<Vec3> half = em->renderMesh()->vertices;
  ASSERT_EQ(half.size(), start.size());
  for (size_t i = 0; i < start.size(); ++i) {
    // Half a turn: the part across the axis flips, the part along it stays.
    const Vec3 d = start[i] - centre, along = axis * Vec3::Dot(d, axis);
    const Vec3 turned = centre + along - (d - along);
    EXPECT_LT(Vec3::Distance(half[i], turned), 1e-4f) << i;
  }
  for (int i = 0; i < 20; ++i) em->Simulate(0.025f);
  const std::vector<Vec3> whole = em->renderMesh()->vertices;
  for (size_t i = 0; i < start.size(); ++i) EXPECT_LT(Vec3::Distance(whole[i], start[i]), 1e-4f) << i;
}

TEST_F(ParticleTest, RenderMeshHoldsOneColouredChipPerParticle) {
  auto chip = ParticleEmitter::ChipMesh();
  ASSERT_FALSE(chip->vertices.empty());
  ASSERT_EQ(chip->normals.size(), chip->vertices.size());
  // Every triangle faces the way its normals say (clockwise from the front).
  const auto& t = chip->GetTriangles(0);
  ASSERT_EQ(t.size() % 3, 0u);
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vec3 &a = chip->vertices[static_cast<size_t>(t[i])], &b = chip->vertices[static_cast<size_t>(t[i + 1])],
               &c = chip->vertices[static_cast<size_t>(t[i + 2])];
    EXPECT_GE(Vec3::Dot(Vec3::Cross(b - a, c - a), chip->normals[static_cast<size_t>(t[i])]), 0);
  }
  // It is curled, not flat: its points span both x and y.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (Vec3 v : chip->vertices) {
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  EXPECT_GT(maxX - minX, 0.5f);
  EXPECT_GT(maxY - minY, 0.5f);

  em->startColor = {{0.6f, 0.4f, 0.2f, 1}, {0.6f, 0.4f, 0.2f, 1}};
  em->startSize = {0.1f, 0.1f};
  em->Emit(3);
  auto mesh = em->renderMesh();
  ASSERT_EQ(mesh->vertices.size(), 3 * chip->vertices.size());
  EXPECT_TRUE(chip->twoSided());  // one face: its back is the curl's inside
  EXPECT_TRUE(mesh->twoSided());
  EXPECT_EQ(mesh->GetTriangles(0).size(), 3 * t.size());
  EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
  EXPECT_FLOAT_EQ(mesh->colors.back().g, 0.4f);
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    const Particle& p = em->particles()[i / chip->vertices.size()];
    EXPECT_LE(Vec3::Distance(mesh->vertices[i], p.position), 0.1f);
    Vec3 expected = p.position + p.Rotation() * (chip->vertices[i % chip->vertices.size()] * p.size);
    EXPECT_LT(Vec3::Distance(mesh->vertices[i], expected), 1e-5f);
  }
  uint64_t v = mesh->version();
  EXPECT_EQ(em->renderMesh()->version(), v);  // unchanged particles, unchanged mesh
  em->Simulate(0.01f);
  EXPECT_NE(em->renderMesh()->version(), v);
  em->Clear();
  EXPECT_TRUE(em->renderMesh()->vertices.empty());
}

}  // namespace
}  // namespace qh

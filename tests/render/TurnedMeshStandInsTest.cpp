// The lighter copies of a turned piece that the renderer draws in place of its full mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <random>
#include <vector>

#include "RenderFixture.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderList.h"
#include "render/TurnedMeshStandIns.h"

namespace qh::test {
namespace {

using TurnedMeshStandIns = PieceFixture;

// A piece as cuts leave it, closed at both ends: straight runs, smooth curves, staircases of
// a chisel's bites, sharp shoulders and grooves, chosen at random.
std::vector<Vec2> RandomCutProfile(std::mt19937& rng, float width, float radius) {
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<Vec2> p{{0, 0}, {0, -radius}};
  float x = 0, y = radius;
  while (x < width - 0.3f) {
    const int kind = static_cast<int>(u(rng) * 4);
    const int n = 5 + static_cast<int>(u(rng) * 60);
    const float run = std::min(width - 0.2f - x, 0.1f + u(rng) * 1.2f);
    const float y0 = y, y1 = std::clamp(y + (u(rng) - 0.5f) * 0.8f, 0.2f, radius);
    for (int i = 1; i <= n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      const float xi = x + run * t;
      float yi = y0 + (y1 - y0) * t;
      if (kind == 1) yi += 0.15f * std::sin(t * 3.14159f);  // a bead
      if (kind == 2) p.push_back({xi, p.back().y});  // a staircase: along, then in, bite by bite
      if (kind == 3 && i == n / 2) p.push_back({xi, -std::max(0.05f, yi - 0.3f)});  // a groove's wall
      p.push_back({xi, -yi});
    }
    x += run;
    y = std::abs(p.back().y);
  }
  p.push_back({width, -y});
  p.push_back({width, 0});
  return p;
}

Vec2 RingPoint(const Mesh& m, size_t per, size_t ring) { return {m.vertices[ring * per].x, m.vertices[ring * per].z}; }

// Every ring of `full` is either a ring of `lite` (in order, the same values) or lies on the
// straight run between the two rings of `lite` around it, within `tol`.
void ExpectFollows(const Mesh& full, size_t per, const Mesh& lite, size_t litePer, float tol, const char* what) {
  ASSERT_EQ(lite.vertices.size() % litePer, 0u) << what;
  const size_t rings = full.vertices.size() / per, liteRings = lite.vertices.size() / litePer;
  ASSERT_GE(liteRings, 2u) << what;
  ASSERT_EQ(lite.GetTriangles(0).size(), 6 * litePer * (liteRings - 1)) << what;
  const size_t stride = per / litePer;
  // Match each lite ring to a full ring with the same values, in order.
  auto same = [&](size_t j, size_t p) {
    for (size_t k = 0; k < litePer; ++k) {
      const size_t l = j * litePer + k, f = p * per + k * stride;
      if (lite.vertices[l] != full.vertices[f]) return false;
      if (!lite.uv.empty() && lite.uv[l] != full.uv[f]) return false;
      if (!lite.normals.empty() && lite.normals[l] != full.normals[f]) return false;
    }
    return true;
  };
  std::vector<size_t> at;
  size_t p = 0;
  for (size_t j = 0; j < liteRings; ++j) {
    while (p < rings && !same(j, p)) ++p;
    ASSERT_LT(p, rings) << what << ": lite ring " << j << " is no ring of the full mesh";
    at.push_back(p++);
  }
  EXPECT_EQ(at.front(), 0u) << what;
  EXPECT_EQ(at.back(), rings - 1) << what;
  for (size_t j = 0; j + 1 < at.size(); ++j)
    for (size_t i = at[j] + 1; i < at[j + 1]; ++i) {
      const Vec2 a = RingPoint(full, per, at[j]), b = RingPoint(full, per, at[j + 1]), q = RingPoint(full, per, i);
      const Vec2 ab = b - a, aq = q - a;
      const float len = ab.magnitude();
      const float off = len > 1e-6f ? std::fabs(ab.x * aq.y - ab.y * aq.x) / len : aq.magnitude();
      ASSERT_LE(off, tol * 1.001f + 1e-6f) << what << ": ring " << i << " dropped between " << at[j] << " and " << at[j + 1];
      const float t = len > 1e-6f ? Vec2::Dot(aq, ab) / (len * len) : 0;
      ASSERT_GE(t, -0.01f) << what << ": ring " << i;
      ASSERT_LE(t, 1.01f) << what << ": ring " << i;
    }
}

TEST_F(TurnedMeshStandIns, RandomCutsAreDrawnWithinTheToleranceFromFewerRings) {
  auto* r = MakePiece();
  r->vertPerCircle = 64;
  engine.Frame(0.016f);
  std::mt19937 rng(20261225);
  const StandInTolerance tol;
  for (int round = 0; round < 25; ++round) {
    profile->ReplaceAllPoints(RandomCutProfile(rng, 6, 1.4f));
    r->RefreshMesh();
    const Mesh& full = *filter->mesh;
    renderer->standIns.Update(full);
    const MeshRenderer::StandIns& s = renderer->standIns;
    ASSERT_EQ(s.of, &full);
    ASSERT_EQ(s.ofVersion, full.version());
    ASSERT_TRUE(s.draw && s.shadow);
    ExpectFollows(full, 64, *s.draw, 64, tol.position, "draw");
    ExpectFollows(full, 64, *s.shadow, 32, 3 * tol.position, "shadow");
    EXPECT_LT(s.draw->vertices.size(), full.vertices.size()) << "round " << round;
  }
}

// Edges by position, used as often one way as the other: a closed surface.
int UnbalancedEdges(const Mesh& m) {
  using Corner = std::tuple<long, long, long>;
  auto at = [&](int i) {
    const Vec3 p = m.vertices[static_cast<size_t>(i)];
    return Corner{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<std::pair<Corner, Corner>, int> directed;
  const std::vector<int>& t = m.GetTriangles(0);
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    for (size_t e = 0; e < 3; ++e)
      if (at(t[i + e]) != at(t[i + (e + 1) % 3])) directed[{at(t[i + e]), at(t[i + (e + 1) % 3])}]++;
  int bad = 0;
  for (auto& [edge, n] : directed) {
    auto back = directed.find({edge.second, edge.first});
    if (back == directed.end() || back->second != n) ++bad;
  }
  return bad;
}

// The shadow pass skips the faces of a closed mesh turned from the light: the piece and its
// stand-ins say they are closed exactly when their profile ends on the axis, and then are.
TEST_F(TurnedMeshStandIns, ThePieceAndItsStandInsAreClosedWhereTheProfileEndsOnTheAxis) {
  auto* r = MakePiece();
  r->vertPerCircle = 64;
  engine.Frame(0.016f);
  std::mt19937 rng(77);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    std::vector<Vec2> p = RandomCutProfile(rng, 6, 1.4f);
    const bool open = round % 3 == 2;
    if (open) p.pop_back();  // a tube at the right end
    profile->ReplaceAllPoints(p);
    r->RefreshMesh();
    const Mesh& full = *filter->mesh;
    renderer->standIns.Update(full);
    const MeshRenderer::StandIns& s = renderer->standIns;
    ASSERT_TRUE(s.draw && s.shadow);
    for (const Mesh* m : {&full, static_cast<const Mesh*>(s.draw.get()), static_cast<const Mesh*>(s.shadow.get())}) {
      EXPECT_EQ(m->closed(), !open);
      if (m->closed()) {
        EXPECT_EQ(UnbalancedEdges(*m), 0);
      }
    }
  }
}

TEST_F(TurnedMeshStandIns, ChiselStaircaseOnATaperKeepsAFewRingsAndItsShoulders) {
  auto* r = MakePiece();
  r->vertPerCircle = 64;
  engine.Frame(0.016f);
  // 200 bites of 0.003 along and 0.003 in, from radius 1.2 down to 0.9, then a square shoulder.
  std::vector<Vec2> p{{0, 0}, {0, -1.2f}};
  float x = 0.5f, y = 1.2f;
  p.push_back({x, -y});
  for (int i = 0; i < 100; ++i) {
    x += 0.003f;
    p.push_back({x, -y});
    y -= 0.003f;
    p.push_back({x, -y});
  }
  p.push_back({x, -0.5f});
  p.push_back({5, -0.5f});
  p.push_back({5, 0});
  profile->ReplaceAllPoints(p);
  r->RefreshMesh();
  const Mesh& full = *filter->mesh;
  renderer->standIns.Update(full);
  const Mesh& draw = *renderer->standIns.draw;
  ExpectFollows(full, 64, draw, 64, StandInTolerance{}.position, "draw");
  const size_t rings = draw.vertices.size() / 64;
  EXPECT_LE(rings, 16u) << "of " << full.vertices.size() / 64;
  // The shoulder's two corners stay exactly where they were.
  for (Vec2 corner : {Vec2{x, -0.9f}, Vec2{x, -0.5f}}) {
    bool found = false;
    for (size_t j = 0; j < rings; ++j) found |= Vec2::Distance(RingPoint(draw, 64, j), corner) < 1e-4f;
    EXPECT_TRUE(found) << corner.x << "," << corner.y;
  }
}

TEST_F(TurnedMeshStandIns, AStaleOrForeignMeshIsDrawnInFull) {
  auto* r = MakePiece();
  r->vertPerCircle = 16;
  SceneObject* camObj = scene->CreateObject("Main Camera");
  camObj->transform.SetPosition({0, 0, -20});
  Camera* cam = camObj->AddComponent<Camera>();
  engine.Frame(0.016f);
  auto drawn = [&] {
    for (const DrawItem& it : CollectDrawItems(engine, *cam))
      if (it.renderer == renderer) return it;
    return DrawItem{};
  };
  EXPECT_FALSE(renderer->standIns.draw) << "made when first drawn, not with every rebuild";
  const DrawItem first = drawn();
  ASSERT_TRUE(renderer->standIns.draw);
  EXPECT_EQ(first.mesh, renderer->standIns.draw);
  EXPECT_EQ(drawn().shadowMesh, renderer->standIns.shadow);
  // Changed behind the renderer's back (a paint layer, a collider's copy...): the stand-ins
  // no longer show it.
  filter->mesh->uv[0] = {0.5f, 0.5f};
  filter->mesh->Touch();
  EXPECT_EQ(drawn().mesh, filter->mesh);
  EXPECT_EQ(drawn().shadowMesh, nullptr);
  // A mesh not laid out ring by ring gets none.
  Mesh odd = *filter->mesh;
  odd.SetSubMeshCount(2);
  MeshRenderer::StandIns s;
  BuildTurnedStandIns(odd, 16, s);
  EXPECT_FALSE(s.draw || s.shadow || s.of);
  BuildTurnedStandIns(*filter->mesh, 15, s);
  EXPECT_FALSE(s.draw || s.shadow || s.of);
}

}  // namespace
}  // namespace qh::test

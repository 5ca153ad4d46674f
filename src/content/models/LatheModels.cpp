#include "content/models/LatheModels.h"

#include <cmath>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelTextures.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Scene.h"

namespace qh::models {

namespace {
// Props in the backdrop are drawn once (again only when one moves), so their rounds can be
// fine; what moves or turns with the piece is drawn every frame and stays coarser.
constexpr int kRound = 64;
constexpr int kMoving = 24;

// Cylinder along an axis from a to b (positions along it), its edges broken by a small chamfer.
void Cylinder(MeshBuilder& mb, float a, float b, float r, Vec3 at, int axis, int seg, float chamfer = 0.03f) {
  const float c = std::fmin(chamfer, std::fmin(0.3f * r, 0.3f * std::fabs(b - a)));
  mb.AddRevolved({{a, 0}, {a, r - c}, {a + c, r}, {b - c, r}, {b, r - c}, {b, 0}}, seg, at, axis);
}
// Quarter circle from angle a0 to a1 (degrees) about (cx, cy) in profile coordinates.
void Arc(std::vector<Vec2>& p, float cx, float cy, float r, float a0, float a1, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}
// A ball-ended knob on a stem, turned along dir from base.
void Knob(MeshBuilder& mb, Vec3 base, Vec3 dir, float length, float stem, float ball, int seg) {
  std::vector<Vec2> p{{0, 0}, {0, stem}};
  Arc(p, length - ball, 0, ball, 180 - std::asin(std::fmin(stem / ball, 1.0f)) * Mathf::Rad2Deg, 0, 6);
  p.push_back({length, 0});
  mb.AddRevolvedAlong(p, seg, base, dir, 40);
}
// A handwheel facing +x at x0 (hub to x0 + width): rim, three spokes, hub and a turned grip.
void Handwheel(MeshBuilder& mb, float x0, float radius, int seg) {
  const float rim = 0.09f, w = 0.2f, cx = x0 + w * 0.5f;
  std::vector<Vec2> ring;
  Arc(ring, cx, radius - rim, rim, 0, 315, 7);
  ring.push_back(ring.front());
  mb.AddRevolved(ring, seg, {}, 0, 40);
  Cylinder(mb, x0 - 0.05f, x0 + w + 0.08f, 0.26f, {}, 0, 16, 0.06f);
  for (int i = 0; i < 3; ++i) {
    const float a = (90.0f + 120.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
    const Vec3 dir{0, std::sin(a), std::cos(a)};
    mb.AddRevolvedAlong({{0.2f, 0}, {0.2f, 0.055f}, {radius - rim * 0.5f, 0.045f}, {radius - rim * 0.5f, 0}}, 10,
                        {cx, 0, 0}, dir);
  }
  // The grip stands out of the rim towards +x, where the hand turns it.
  const Vec3 at{x0 + w, std::sin(90 * Mathf::Deg2Rad) * (radius - rim), 0};
  mb.AddRevolvedAlong({{0, 0}, {0, 0.07f}, {0.06f, 0.1f}, {0.5f, 0.12f}, {0.62f, 0.09f}, {0.65f, 0}}, 12, at,
                      {1, 0, 0}, 40);
}
}  // namespace

MeshPtr HeadstockMesh() {
  MeshBuilder mb;
  // Casing round the spindle, the lid on top, the belt cover at the left and the foot on the bed.
  mb.AddRoundedBox({-6.2f, -2.3f, -1.9f}, {-2.1f, 2.3f, 3.4f}, 0.35f, 3);
  mb.AddRoundedBox({-5.9f, -1.95f, -2.12f}, {-2.5f, 1.95f, -1.7f}, 0.14f, 2);
  mb.AddRoundedBox({-6.75f, -2.05f, -1.55f}, {-6.05f, 2.05f, 3.05f}, 0.28f, 3);
  mb.AddRoundedBox({-6.5f, -2.6f, 3.25f}, {-1.8f, 2.6f, 3.9f}, 0.12f, 2);
  // Bearing housing where the spindle leaves the casing, a fillet into its face.
  std::vector<Vec2> boss{{-2.3f, 0}, {-2.3f, 1.32f}};
  Arc(boss, -2.02f, 1.2f, 0.12f, 90, 0, 4);
  boss.push_back({-1.9f, 0});
  mb.AddRevolved(boss, kRound, {}, 0, 40);
  return mb.Build("Headstock");
}

MeshPtr HeadstockSpindleMesh() {
  MeshBuilder mb;
  mb.SetEdgeBands(false);  // bare metal: no detail map
  // Collar, then the threaded nose the chuck screws onto (its back at x = -1.45).
  std::vector<Vec2> p{{-1.95f, 0}, {-1.95f, 0.66f}, {-1.92f, 0.7f}, {-1.83f, 0.7f}, {-1.8f, 0.66f}, {-1.8f, 0.53f}};
  for (int i = 0; i < 4; ++i) {
    const float x = -1.78f + 0.075f * static_cast<float>(i);
    p.push_back({x, 0.55f});
    p.push_back({x + 0.035f, 0.5f});
    p.push_back({x + 0.07f, 0.55f});
  }
  p.push_back({-1.45f, 0.55f});
  p.push_back({-1.45f, 0});
  mb.AddRevolved(p, kRound, {}, 0);
  // Speed dial and spindle lock on the lid, blackened.
  mb.SetColor({0.32f, 0.32f, 0.34f, 1});
  std::vector<Vec2> dial{{-2.55f, 0}, {-2.55f, 0.3f}, {-2.5f, 0.36f}, {-2.22f, 0.36f}, {-2.2f, 0.42f}, {-2.12f, 0.42f},
                         {-2.12f, 0}};
  mb.AddRevolved(dial, 40, {-3.4f, -1.2f, 0}, 2);
  Knob(mb, {-4.9f, -1.2f, -2.12f}, {0, 0, -1}, 0.35f, 0.12f, 0.2f, 24);
  return mb.Build("HeadstockSpindle");
}

MeshPtr HeadstockBadgeMesh() {
  MeshBuilder mb;
  mb.SetEdgeBands(false);
  mb.AddRoundedBox({-3.25f, 0.45f, -2.16f}, {-2.7f, 1.65f, -2.1f}, 0.02f, 1);
  // Four rivets.
  for (float x : {-3.18f, -2.77f})
    for (float y : {0.52f, 1.58f}) mb.AddRevolved({{-2.19f, 0}, {-2.18f, 0.025f}, {-2.15f, 0.03f}, {-2.15f, 0}}, 10, {x, y, 0}, 2);
  return mb.Build("HeadstockBadge");
}

MeshPtr ChuckMesh() {
  MeshBuilder mb;
  mb.SetEdgeBands(false);  // bare metal: no detail map
  // Back plate (blackened), body with a grip groove, chamfered front and a bore in the face
  // at x = -0.5; the jaws stand out of the face up to the piece's end.
  mb.SetColor({0.55f, 0.55f, 0.58f, 1});
  mb.AddRevolved({{-1.45f, 0}, {-1.45f, 1.36f}, {-1.41f, 1.42f}, {-1.3f, 1.42f}, {-1.3f, 0}}, kMoving, {}, 0);
  mb.SetColor({1, 1, 1, 1});
  mb.AddRevolved({{-1.3f, 0},
                  {-1.3f, 1.5f},
                  {-1.25f, 1.58f},
                  {-1.12f, 1.58f},
                  {-1.09f, 1.52f},
                  {-1.03f, 1.52f},
                  {-1.0f, 1.58f},
                  {-0.66f, 1.58f},
                  {-0.5f, 1.4f},
                  {-0.5f, 0.42f},
                  {-0.56f, 0.36f},
                  {-0.56f, 0}},
                 kMoving, {}, 0);
  // Four stepped jaws in their slots (radial along y and z), darker for their hardened finish;
  // their steps face the axis, where they grip the piece's end.
  mb.SetColor({0.62f, 0.63f, 0.66f, 1});
  for (int j = 0; j < 4; ++j) {
    const float sy = j == 0 ? 1.0f : j == 1 ? -1.0f : 0.0f, sz = j == 2 ? 1.0f : j == 3 ? -1.0f : 0.0f;
    auto radial = [&](float r0, float r1, float x0, float x1, float half) {
      const Vec3 a{x0, sy * r0 + sz * half, sz * r0 + sy * half}, b{x1, sy * r1 - sz * half, sz * r1 - sy * half};
      // Sharp: at this size a round would not show, and the chuck is drawn every frame.
      mb.AddBox({std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)},
                {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)});
    };
    radial(0.5f, 1.62f, -0.54f, -0.36f, 0.22f);  // slide in the face
    radial(0.55f, 0.9f, -0.36f, 0.0f, 0.17f);    // gripping step
    radial(0.9f, 1.25f, -0.36f, -0.12f, 0.17f);  // middle step
    radial(1.25f, 1.6f, -0.36f, -0.24f, 0.17f);  // outer step
  }
  // Screws holding the body to the back plate, between the jaws.
  mb.SetColor({0.45f, 0.45f, 0.48f, 1});
  for (int j = 0; j < 4; ++j) {
    const float a = (45.0f + 90.0f * static_cast<float>(j)) * Mathf::Deg2Rad;
    Cylinder(mb, -0.54f, -0.47f, 0.09f, {0, 1.05f * std::sin(a), 1.05f * std::cos(a)}, 0, 8, 0.02f);
  }
  return mb.Build("Chuck");
}

MeshPtr LatheBedMesh(float left, float right) {
  MeshBuilder mb;
  // Two ways with a gap, the cross ribs between them and two legs.
  // The castings stop a little under the ways' surface (z = 3.9), which is their steel tops'.
  mb.AddRoundedBox({left, -2.4f, 3.93f}, {right, -0.5f, 4.6f}, 0.1f, 2);
  mb.AddRoundedBox({left, 0.5f, 3.93f}, {right, 2.4f, 4.6f}, 0.1f, 2);
  // Counted ribs: past about 6.7e7 "x += 3" no longer changes a float, and a NaN end stops at once.
  for (int i = 0; i < 1000; ++i) {
    float x = left + 1.0f + 3.0f * static_cast<float>(i);
    if (!(x < right - 0.5f)) break;
    mb.AddRoundedBox({x, -0.6f, 4.1f}, {x + 0.4f, 0.6f, 4.6f}, 0.06f, 1);
  }
  mb.AddRoundedBox({left, -2.6f, 4.6f}, {left + 2.0f, 2.6f, 9.0f}, 0.2f, 2);
  mb.AddRoundedBox({right - 2.0f, -2.6f, 4.6f}, {right, 2.6f, 9.0f}, 0.2f, 2);
  return mb.Build("LatheBed");
}

MeshPtr LatheBedWaysMesh(float left, float right) {
  MeshBuilder mb;
  mb.SetEdgeBands(false);  // bare metal: no detail map
  // The scraped tops of the ways, bare steel standing a hair above the paint: what is parted
  // off lands on them at z = 3.9.
  mb.AddRoundedBox({left + 0.06f, -2.33f, 3.9f}, {right - 0.06f, -0.57f, 3.96f}, 0.02f, 1);
  mb.AddRoundedBox({left + 0.06f, 0.57f, 3.9f}, {right - 0.06f, 2.33f, 3.96f}, 0.02f, 1);
  return mb.Build("LatheBedWays");
}

MeshPtr TailstockMesh() {
  MeshBuilder mb;
  // Foot on the ways, body, and the barrel the quill slides in.
  mb.AddRoundedBox({0.0f, -2.3f, 3.3f}, {3.2f, 2.3f, 3.9f}, 0.12f, 2);
  mb.AddRoundedBox({0.35f, -1.5f, -0.2f}, {2.8f, 1.5f, 3.4f}, 0.3f, 3);
  std::vector<Vec2> barrel{{-0.25f, 0}, {-0.25f, 0.7f}};
  Arc(barrel, -0.15f, 0.7f, 0.1f, 180, 90, 3);
  Arc(barrel, 2.8f, 0.7f, 0.1f, 90, 0, 3);
  barrel.push_back({2.9f, 0});
  mb.AddRevolved(barrel, kRound, {}, 0, 40);
  return mb.Build("TailStock");
}

MeshPtr TailstockSteelMesh() {
  MeshBuilder mb;
  mb.SetEdgeBands(false);  // bare metal: no detail map
  // Live centre (its point at x = -1.7), its bearing housing and the quill.
  mb.AddRevolved({{-1.7f, 0}, {-1.3f, 0.26f}, {-1.27f, 0.26f}, {-1.27f, 0.34f}, {-1.23f, 0.38f}, {-1.0f, 0.38f},
                  {-0.97f, 0.32f}, {-0.9f, 0.32f}, {-0.9f, 0}},
                 kRound, {}, 0);
  Cylinder(mb, -0.92f, -0.2f, 0.45f, {}, 0, kRound, 0.04f);
  // Lead screw to the handwheel, and the wheel itself.
  Cylinder(mb, 2.85f, 3.45f, 0.16f, {}, 0, 12);
  Handwheel(mb, 3.4f, 1.0f, kRound);
  // Quill lock on the barrel, and the lever that clamps the tailstock to the bed.
  mb.SetColor({0.32f, 0.32f, 0.34f, 1});
  Knob(mb, {1.9f, 0, -0.72f}, {0, -0.5f, -1}, 0.7f, 0.07f, 0.15f, 12);
  Knob(mb, {1.6f, -1.4f, 2.6f}, {0, -1, -0.25f}, 1.3f, 0.08f, 0.17f, 12);
  return mb.Build("TailStockSteel");
}

MeshPtr ToolRestMesh(float restLength) {
  MeshBuilder mb;
  mb.SetEdgeBands(false);  // bare metal: no detail map
  float h = restLength * 0.5f;
  // The rest's top edge is the origin; it sits just behind the tool's plane.
  mb.AddRoundedBox({-h, -0.32f, 0.15f}, {h, 0.0f, 0.75f}, 0.08f, 2);
  mb.AddRoundedBox({-0.22f, -1.2f, 0.4f}, {0.22f, -0.3f, 0.75f}, 0.06f, 1);
  return mb.Build("ToolRest");
}

MeshPtr CarriageFrontMesh(float restLength) {
  MeshBuilder mb;
  mb.SetEdgeBands(false);  // drawn every frame: the paint darkens only across the rounds
  (void)restLength;
  // Banjo and the clamp plate under the bed; the post, the lever and the rest are steel.
  mb.AddRoundedBox({-0.8f, -2.6f, 3.0f}, {0.8f, -0.3f, 3.9f}, 0.18f, 1);
  mb.AddRoundedBox({-0.25f, -3.6f, 3.2f}, {0.25f, -2.6f, 3.6f}, 0.08f, 1);
  return mb.Build("CarriageFront");
}

MeshPtr CarriageFrontSteelMesh() {
  MeshBuilder mb;
  mb.SetEdgeBands(false);  // bare metal: no detail map
  // The rest's post in its socket, and the clamp lever with its knob.
  mb.AddRevolved({{0.75f, 0}, {0.75f, 0.25f}, {0.78f, 0.28f}, {2.62f, 0.28f}, {2.65f, 0.4f}, {3.0f, 0.4f}, {3.0f, 0}},
                 24, {0, -0.8f, 0}, 2);
  Cylinder(mb, 0.0f, 1.0f, 0.09f, {0.7f, -1.47f, 2.72f}, 0, 10);
  mb.SetColor({0.3f, 0.3f, 0.32f, 1});
  Knob(mb, {1.65f, -1.47f, 2.72f}, {1, 0, 0}, 0.4f, 0.09f, 0.16f, 12);
  return mb.Build("CarriageFrontSteel");
}

MeshPtr CarriageSideMesh() {
  MeshBuilder mb;
  mb.SetEdgeBands(false);  // bare metal: no detail map
  // A rest across the end face, a little to the right of it, with its post.
  mb.AddRoundedBox({0.35f, -3.0f, 0.15f}, {0.7f, 1.2f, 0.75f}, 0.07f, 2);
  mb.AddRevolved({{0.75f, 0}, {0.75f, 0.22f}, {0.78f, 0.25f}, {2.62f, 0.25f}, {2.65f, 0.36f}, {3.0f, 0.36f}, {3.0f, 0}},
                 24, {1.0f, -1.0f, 0}, 2);
  return mb.Build("CarriageSide");
}

MeshPtr CarriageSideBaseMesh() {
  MeshBuilder mb;
  mb.AddRoundedBox({0.5f, -1.8f, 3.0f}, {2.2f, -0.2f, 3.9f}, 0.16f, 2);
  return mb.Build("CarriageSideBase");
}

MeshPtr ChiselHandleMesh(float w, float t) {
  MeshBuilder mb;
  mb.AddRevolved({{-3.6f, 0},
                  {-3.6f, 0.17f},
                  {-3.5f, 0.24f},
                  {-2.9f, 0.29f},
                  {-2.0f, 0.3f},
                  {-1.2f, 0.26f},
                  {-0.62f, 0.21f},
                  {-0.55f, 0.23f},
                  {-0.5f, 0}},
                 24, {w * 0.5f, 0, -t * 0.5f}, 1);
  return mb.Build("ChiselHandle");
}

MeshPtr ChiselFerruleMesh(float w, float t) {
  MeshBuilder mb;
  mb.AddRevolved({{-0.5f, 0}, {-0.5f, 0.2f}, {-0.05f, 0.18f}, {0.0f, 0.12f}, {0.0f, 0}}, 24, {w * 0.5f, 0, -t * 0.5f},
                 1);
  return mb.Build("ChiselFerrule");
}

MeshPtr SandpaperMesh(float w, float h) {
  MeshBuilder mb;
  const float z = -0.06f;
  // Abrasive face towards the camera (−z) and its back, then the sheet curling down to the hand.
  mb.AddQuad({0, h - 0.5f, z}, {w, h - 0.5f, z}, {w, h, z}, {0, h, z}, {0, 0, -1});
  mb.AddQuad({0, h - 0.5f, z}, {w, h - 0.5f, z}, {w, h, z}, {0, h, z}, {0, 0, 1});
  mb.AddQuad({-0.05f, h - 1.6f, z - 0.25f}, {w + 0.05f, h - 1.6f, z - 0.25f}, {w, h - 0.5f, z}, {0, h - 0.5f, z},
             {0, 0.3f, -1});
  mb.AddQuad({-0.05f, h - 1.6f, z - 0.25f}, {w + 0.05f, h - 1.6f, z - 0.25f}, {w, h - 0.5f, z}, {0, h - 0.5f, z},
             {0, -0.3f, 1});
  return mb.Build("GrainPaper");
}

MeshPtr WorkshopFloorMesh() {
  MeshBuilder mb;
  mb.AddQuad({-40, -30, 12}, {40, -30, 12}, {40, 30, 12}, {-40, 30, 12}, {0, 0, -1});
  return mb.Build("WorkshopFloor");
}

MeshPtr StudioSweepMesh() {
  // The curve seen from the side (z, y): floor, a cove of radius 4, the wall; run along x.
  std::vector<Vec2> curve;
  for (float z = -30; z < 3; z += 3) curve.push_back({z, -1.15f});
  constexpr int kCove = 16;
  for (int i = 0; i <= kCove; ++i) {
    const float a = static_cast<float>(i) / kCove * Mathf::PI * 0.5f;
    curve.push_back({3 + 4 * std::sin(a), -1.15f + 4 * (1 - std::cos(a))});
  }
  for (float y = 5; y <= 40; y += 5) curve.push_back({7, y});
  // One strip with shared vertices, so that the cove is shaded smoothly, not in bands.
  const float x0 = -40, x1 = 40;
  std::vector<Vec3> v;
  std::vector<int> t;
  for (Vec2 c : curve) {
    v.push_back({x0, c.y, c.x});
    v.push_back({x1, c.y, c.x});
  }
  for (int i = 0; i + 1 < static_cast<int>(curve.size()); ++i) {
    const int a0 = 2 * i, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
    // Facing the piece: up on the floor, towards -z on the wall (clockwise seen from there).
    const Vec3 inward{0, curve[static_cast<size_t>(i) + 1].x - curve[static_cast<size_t>(i)].x,
                      -(curve[static_cast<size_t>(i) + 1].y - curve[static_cast<size_t>(i)].y)};
    const Vec3 n = Vec3::Cross(v[static_cast<size_t>(a1)] - v[static_cast<size_t>(a0)], v[static_cast<size_t>(b1)] - v[static_cast<size_t>(a0)]);
    if (Vec3::Dot(n, inward) >= 0)
      t.insert(t.end(), {a0, a1, b1, a0, b1, b0});
    else
      t.insert(t.end(), {a0, b1, a1, a0, b0, b1});
  }
  auto m = std::make_shared<Mesh>();
  m->SetName("StudioSweep");
  m->SetVertices(v);
  m->SetTriangles(t);
  m->RecalculateNormals();
  return m;
}

MeshPtr WorkbenchMesh() {
  MeshBuilder mb;
  // A bench top with a vice, and a tool box on the floor beside it.
  mb.AddBox({-22, 5, 4}, {-9, 11, 4.8f});
  mb.AddBox({-21.5f, 5.5f, 4.8f}, {-20.5f, 10.5f, 12});
  mb.AddBox({-10.5f, 5.5f, 4.8f}, {-9.5f, 10.5f, 12});
  mb.AddBox({-12, 4.2f, 3.4f}, {-10, 5.2f, 4});
  mb.AddBox({12, 6, 9.5f}, {18, 9, 12});
  mb.AddBox({14.5f, 7.2f, 9.1f}, {15.5f, 7.8f, 9.5f});
  return mb.Build("Workbench");
}

MaterialPtr PropMaterial(const char* name, Rgba color, TexturePtr texture, float metallic, float gloss) {
  auto m = std::make_shared<Material>(ShaderKind::Standard);
  m->name = name;
  m->color = color;
  m->mainTexture = std::move(texture);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

SceneObject* AddModel(Scene& scene, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material,
                      int layer) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->layer = layer;
  o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return o;
}

namespace {
struct PropMaterials {
  MaterialPtr paint, steel, waySteel, darkSteel, brass, floor, bench;
};
// Fresh per scene: a backend may tie uploaded pictures to the materials' lifetime.
PropMaterials Materials() {
  PropMaterials p;
  // Low-gloss machine paint over cast iron, darker where faces meet.
  p.paint = PropMaterial("LathePaint", {1, 1, 1, 1}, CastIronPaintTexture({0.19f, 0.33f, 0.29f, 1}), 0.05f, 0.35f);
  p.paint->SetTexture("_DetailAlbedoMap", PaintEdgeTexture());
  p.paint->EnableKeyword("_DETAIL_MULX2");
  p.paint->SetFloat("_UVSec", 1);
  p.steel = PropMaterial("Steel", {1, 1, 1, 1}, MachinedSteelTexture({0.74f, 0.75f, 0.77f, 1}, 128, 4), 0.9f, 0.66f);
  // Ground ways with a film of oil: darker and softer than the turned parts.
  p.waySteel = PropMaterial("WaySteel", {1, 1, 1, 1}, ScrapedSteelTexture({0.56f, 0.57f, 0.59f, 1}), 0.85f, 0.55f);
  p.darkSteel =
      PropMaterial("DarkSteel", {1, 1, 1, 1}, MachinedSteelTexture({0.3f, 0.31f, 0.33f, 1}, 128, 6), 0.8f, 0.62f);
  p.brass = PropMaterial("Brass", {1, 1, 1, 1}, MachinedSteelTexture({0.78f, 0.62f, 0.3f, 1}, 64, 9), 0.9f, 0.6f);
  p.floor = PropMaterial("WorkshopFloor", {1, 1, 1, 1}, PlankTexture(256, 11), 0, 0.15f);
  p.bench = PropMaterial("Bench", {1, 1, 1, 1}, MottledTexture({0.55f, 0.4f, 0.25f, 1}, 0.15f, 64, 8), 0, 0.25f);
  return p;
}
}  // namespace

LatheObjects BuildLatheObjects(Scene& scene, Vec3 axisOrigin, float worldRightX) {
  const PropMaterials m = Materials();
  LatheObjects l;
  l.root = scene.CreateObject("Workshop");
  l.root->layer = kStaticPropsLayer;
  l.root->transform.SetPosition(axisOrigin);
  Transform* root = &l.root->transform;
  l.headstock = AddModel(scene, "Headstock", root, HeadstockMesh(), m.paint, kStaticPropsLayer);
  AddModel(scene, "HeadstockSpindle", &l.headstock->transform, HeadstockSpindleMesh(), m.steel, kStaticPropsLayer);
  AddModel(scene, "HeadstockBadge", &l.headstock->transform, HeadstockBadgeMesh(), m.brass, kStaticPropsLayer);
  const float bedLeft = -7.0f, bedRight = worldRightX - axisOrigin.x + 9.0f;
  l.bed = AddModel(scene, "LatheBed", root, LatheBedMesh(bedLeft, bedRight), m.paint, kStaticPropsLayer);
  AddModel(scene, "LatheBedWays", &l.bed->transform, LatheBedWaysMesh(bedLeft, bedRight), m.waySteel, kStaticPropsLayer);
  l.floor = AddModel(scene, "WorkshopFloor", root, WorkshopFloorMesh(), m.floor, kStaticPropsLayer);
  l.bench = AddModel(scene, "Workbench", root, WorkbenchMesh(), m.bench, kStaticPropsLayer);

  // The tailstock and the side carriage follow only the piece's right end, which a cut seldom
  // moves: they are drawn into the backdrop too, which is drawn again when they move.
  l.tailstock = AddModel(scene, "TailStock", nullptr, TailstockMesh(), m.paint, kStaticPropsLayer);
  l.tailstock->transform.SetPosition({worldRightX + 1.7f, axisOrigin.y, axisOrigin.z});
  AddModel(scene, "TailStockSteel", &l.tailstock->transform, TailstockSteelMesh(), m.steel, kStaticPropsLayer);
  l.carriageFront = AddModel(scene, "CarriageFront", nullptr, CarriageFrontMesh(), m.paint);
  l.carriageFront->transform.SetPosition({axisOrigin.x + 2.5f, axisOrigin.y - 2, axisOrigin.z});
  l.toolRest = AddModel(scene, "ToolRest", &l.carriageFront->transform, ToolRestMesh(), m.darkSteel);
  AddModel(scene, "CarriageFrontSteel", &l.carriageFront->transform, CarriageFrontSteelMesh(), m.steel);
  // Its shadow falls on the bed, which is in the backdrop: the frame's shadow map can do
  // without it (the steel on top still shades the banjo).
  l.carriageFront->GetComponent<MeshRenderer>()->castShadows = false;
  l.carriageRight = AddModel(scene, "CarriageRight", nullptr, CarriageSideMesh(), m.darkSteel, kStaticPropsLayer);
  l.carriageRight->transform.SetPosition({worldRightX, axisOrigin.y, axisOrigin.z});
  AddModel(scene, "CarriageRightBase", &l.carriageRight->transform, CarriageSideBaseMesh(), m.paint, kStaticPropsLayer);
  return l;
}

void AddChiselHandle(Scene& scene, Transform& tool, float w, float t) {
  MaterialPtr wood = PropMaterial("ChiselHandle", {1, 1, 1, 1}, HandleWoodTexture(), 0, 0.4f);
  MaterialPtr brass =
      PropMaterial("Ferrule", {1, 1, 1, 1}, MottledTexture({0.8f, 0.65f, 0.3f, 1}, 0.05f, 32, 12), 0.9f, 0.75f);
  AddModel(scene, "Handle", &tool, ChiselHandleMesh(w, t), wood);
  AddModel(scene, "Ferrule", &tool, ChiselFerruleMesh(w, t), brass);
}

SceneObject* AddChuck(Scene& scene, Transform& piece) {
  MaterialPtr steel =
      PropMaterial("Chuck", {1, 1, 1, 1}, MachinedSteelTexture({0.7f, 0.71f, 0.74f, 1}, 128, 14), 0.9f, 0.66f);
  return AddModel(scene, "Chuck", &piece, ChuckMesh(), steel);
}

SceneObject* AddGrainPaper(Scene& scene, Transform& tool, float w, float h) {
  MaterialPtr grit = PropMaterial("GrainPaper", {1, 1, 1, 1}, GritTexture(), 0, 0.05f);
  return AddModel(scene, "GrainPaper", &tool, SandpaperMesh(w, h), grit);
}

}  // namespace qh::models

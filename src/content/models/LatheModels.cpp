#include "content/models/LatheModels.h"

#include <cmath>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelTextures.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Scene.h"

namespace qh::models {

namespace {
constexpr int kRound = 32;

// Cylinder along x from a to b.
void CylinderX(MeshBuilder& mb, float a, float b, float r, Vec3 at, int seg = kRound) {
  mb.AddRevolved({{a, 0}, {a, r}, {b, r}, {b, 0}}, seg, at, 0);
}
void CylinderZ(MeshBuilder& mb, float a, float b, float r, Vec3 at, int seg = kRound) {
  mb.AddRevolved({{a, 0}, {a, r}, {b, r}, {b, 0}}, seg, at, 2);
}
}  // namespace

MeshPtr HeadstockMesh() {
  MeshBuilder mb;
  // Housing around the spindle, then the drive cover behind it and the foot on the bed.
  mb.AddBox({-6.2f, -2.3f, -1.9f}, {-2.1f, 2.3f, 3.4f});
  mb.AddBox({-6.6f, -2.0f, -1.5f}, {-6.2f, 2.0f, 3.0f});
  mb.AddBox({-6.4f, -2.6f, 3.4f}, {-1.9f, 2.6f, 3.9f});
  // Bearing bosses and the spindle nose towards the chuck.
  CylinderX(mb, -2.1f, -1.8f, 1.05f, {});
  CylinderX(mb, -1.8f, -1.45f, 0.55f, {});
  // Speed knob on the top face, facing the camera.
  CylinderZ(mb, -2.25f, -1.9f, 0.45f, {-4.9f, -1.2f, 0});
  CylinderZ(mb, -2.2f, -1.9f, 0.3f, {-3.4f, -1.2f, 0});
  return mb.Build("Headstock");
}

MeshPtr ChuckMesh() {
  MeshBuilder mb;
  // Body with a chamfered front, then four jaws on the face.
  mb.AddRevolved({{-1.45f, 0}, {-1.45f, 1.3f}, {-1.2f, 1.55f}, {-0.45f, 1.55f}, {-0.3f, 1.35f}, {-0.3f, 0}}, kRound,
                 {}, 0);
  for (int j = 0; j < 4; ++j) {
    float a = Mathf::PI / 2 * static_cast<float>(j) + Mathf::PI / 4;
    Vec3 dir{0, std::sin(a), std::cos(a)};
    Vec3 c = dir * 1.0f + Vec3{-0.15f, 0, 0};
    Vec3 half = Vec3{0.15f, 0, 0} + Vec3{0, std::fabs(dir.y), std::fabs(dir.z)} * 0.3f +
                Vec3{0, std::fabs(dir.z), std::fabs(dir.y)} * 0.14f;
    mb.AddBox(c - half, c + half);
  }
  return mb.Build("Chuck");
}

MeshPtr LatheBedMesh(float left, float right) {
  MeshBuilder mb;
  // Two ways with a gap, the cross ribs between them and two legs.
  mb.AddBox({left, -2.4f, 3.9f}, {right, -0.5f, 4.6f});
  mb.AddBox({left, 0.5f, 3.9f}, {right, 2.4f, 4.6f});
  // Counted ribs: past about 6.7e7 "x += 3" no longer changes a float, and a NaN end stops at once.
  for (int i = 0; i < 1000; ++i) {
    float x = left + 1.0f + 3.0f * static_cast<float>(i);
    if (!(x < right - 0.5f)) break;
    mb.AddBox({x, -0.5f, 4.1f}, {x + 0.4f, 0.5f, 4.6f});
  }
  mb.AddBox({left, -2.6f, 4.6f}, {left + 2.0f, 2.6f, 9.0f});
  mb.AddBox({right - 2.0f, -2.6f, 4.6f}, {right, 2.6f, 9.0f});
  return mb.Build("LatheBed");
}

MeshPtr TailstockMesh() {
  MeshBuilder mb;
  // Live centre (its point at x = −1.7), quill, body, foot and handwheel.
  mb.AddRevolved({{-1.7f, 0}, {-1.25f, 0.34f}, {-1.15f, 0.34f}, {-1.15f, 0}}, 24, {}, 0);
  CylinderX(mb, -1.15f, -0.9f, 0.28f, {}, 24);
  CylinderX(mb, -0.9f, 0.4f, 0.45f, {}, 24);
  mb.AddBox({0.3f, -1.5f, -1.3f}, {2.8f, 1.5f, 3.4f});
  mb.AddBox({0.0f, -2.3f, 3.4f}, {3.2f, 2.3f, 3.9f});
  CylinderX(mb, 2.8f, 3.4f, 0.18f, {});
  mb.AddRevolved({{3.4f, 0}, {3.4f, 1.0f}, {3.6f, 1.0f}, {3.6f, 0}}, kRound, {}, 0);
  CylinderZ(mb, -1.7f, -1.3f, 0.22f, {1.5f, 1.0f, 0}, 16);  // quill lock
  return mb.Build("Tailstock");
}

MeshPtr ToolRestMesh(float restLength) {
  MeshBuilder mb;
  float h = restLength * 0.5f;
  // The rest's top edge is the origin; it sits just behind the tool's plane.
  mb.AddBox({-h, -0.32f, 0.15f}, {h, 0.0f, 0.75f});
  mb.AddBox({-0.22f, -1.2f, 0.4f}, {0.22f, -0.32f, 0.75f});
  return mb.Build("ToolRest");
}

MeshPtr CarriageFrontMesh(float restLength) {
  MeshBuilder mb;
  (void)restLength;
  // Post, banjo and the clamp lever; the rest itself is ToolRestMesh.
  CylinderZ(mb, 0.75f, 3.2f, 0.28f, {0, -0.8f, 0}, 20);
  mb.AddBox({-0.8f, -2.6f, 3.0f}, {0.8f, -0.3f, 3.9f});
  mb.AddBox({-0.25f, -3.6f, 3.2f}, {0.25f, -2.6f, 3.6f});
  mb.AddBox({0.6f, -1.6f, 2.6f}, {1.7f, -1.35f, 2.85f});
  return mb.Build("CarriageFront");
}

MeshPtr CarriageSideMesh() {
  MeshBuilder mb;
  // A rest across the end face, a little to the right of it, with its post and foot.
  mb.AddBox({0.35f, -3.0f, 0.15f}, {0.7f, 1.2f, 0.75f});
  CylinderZ(mb, 0.75f, 3.2f, 0.25f, {1.0f, -1.0f, 0}, 20);
  mb.AddBox({0.5f, -1.8f, 3.0f}, {2.2f, -0.2f, 3.9f});
  return mb.Build("CarriageSide");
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
  MaterialPtr paint, steel, darkSteel, floor, bench;
};
// Fresh per scene: a backend may tie uploaded pictures to the materials' lifetime.
PropMaterials Materials() {
  PropMaterials p;
    p.paint = PropMaterial("LathePaint", {1, 1, 1, 1}, MottledTexture({0.2f, 0.36f, 0.3f, 1}, 0.08f, 64, 3), 0.1f,
                           0.45f);
    p.steel = PropMaterial("Steel", {1, 1, 1, 1}, MottledTexture({0.7f, 0.72f, 0.74f, 1}, 0.06f, 64, 4), 0.85f, 0.7f);
    p.darkSteel =
        PropMaterial("DarkSteel", {1, 1, 1, 1}, MottledTexture({0.3f, 0.31f, 0.33f, 1}, 0.1f, 64, 6), 0.7f, 0.5f);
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
  l.bed = AddModel(scene, "LatheBed", root, LatheBedMesh(-7.0f, worldRightX - axisOrigin.x + 9.0f), m.paint,
                   kStaticPropsLayer);
  l.floor = AddModel(scene, "WorkshopFloor", root, WorkshopFloorMesh(), m.floor, kStaticPropsLayer);
  AddModel(scene, "Workbench", root, WorkbenchMesh(), m.bench, kStaticPropsLayer);

  l.tailstock = AddModel(scene, "TailStock", nullptr, TailstockMesh(), m.paint);
  l.tailstock->transform.SetPosition({worldRightX + 1.7f, axisOrigin.y, axisOrigin.z});
  l.carriageFront = AddModel(scene, "CarriageFront", nullptr, CarriageFrontMesh(), m.paint);
  l.carriageFront->transform.SetPosition({axisOrigin.x + 2.5f, axisOrigin.y - 2, axisOrigin.z});
  l.toolRest = AddModel(scene, "ToolRest", &l.carriageFront->transform, ToolRestMesh(), m.darkSteel);
  l.carriageRight = AddModel(scene, "CarriageRight", nullptr, CarriageSideMesh(), m.darkSteel);
  l.carriageRight->transform.SetPosition({worldRightX, axisOrigin.y, axisOrigin.z});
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
      PropMaterial("Chuck", {1, 1, 1, 1}, MottledTexture({0.62f, 0.63f, 0.66f, 1}, 0.08f, 64, 14), 0.85f, 0.6f);
  return AddModel(scene, "Chuck", &piece, ChuckMesh(), steel);
}

SceneObject* AddGrainPaper(Scene& scene, Transform& tool, float w, float h) {
  MaterialPtr grit = PropMaterial("GrainPaper", {1, 1, 1, 1}, GritTexture(), 0, 0.05f);
  return AddModel(scene, "GrainPaper", &tool, SandpaperMesh(w, h), grit);
}

}  // namespace qh::models

#include "content/models/WorkshopModels.h"

#include <cmath>
#include <vector>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelTextures.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Scene.h"

namespace qh::models {

namespace {

using L = WorkshopLayout;

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 2246822519u ^ seed * 3266489917u;
  h = (h ^ (h >> 15)) * 2246822519u;
  return h ^ (h >> 13);
}
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f; }
float Clamp01(float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); }
Rgba Shade(Rgba c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), 1}; }

// MeshBuilder lays one texture repeat per unit; the room's surfaces want larger repeats.
MeshPtr Scaled(const MeshBuilder& mb, const char* name, float unitsPerRepeat) {
  MeshPtr m = mb.Build(name);
  std::vector<Vec2> uv = m->uv;
  for (Vec2& t : uv) t = t * (1.0f / unitsPerRepeat);
  m->SetUVs(std::move(uv));
  return m;
}

// A flat strip through points in the board's plane (x, z), halfWidth across it, between
// y = front and y = back: calipers' legs and the like.
void Ribbon(MeshBuilder& mb, const std::vector<Vec2>& pts, float halfWidth, float front, float back) {
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[i + 1];
    Vec2 d = (b - a).normalized();
    Vec2 n{-d.y * halfWidth, d.x * halfWidth};
    Vec3 af{a.x + n.x, front, a.y + n.y}, ag{a.x - n.x, front, a.y - n.y};
    Vec3 bf{b.x + n.x, front, b.y + n.y}, bg{b.x - n.x, front, b.y - n.y};
    Vec3 ab = af + Vec3{0, back - front, 0}, ah = ag + Vec3{0, back - front, 0};
    Vec3 bb = bf + Vec3{0, back - front, 0}, bh = bg + Vec3{0, back - front, 0};
    mb.AddQuad(af, bf, bg, ag, {0, front - back, 0});
    mb.AddQuad(ab, bb, bh, ah, {0, back - front, 0});
    mb.AddQuad(af, bf, bb, ab, {n.x, 0, n.y});
    mb.AddQuad(ag, bg, bh, ah, {-n.x, 0, -n.y});
    if (i == 0) mb.AddQuad(af, ag, ah, ab, {-d.x, 0, -d.y});
    if (i + 2 == pts.size()) mb.AddQuad(bf, bg, bh, bb, {d.x, 0, d.y});
  }
}

// Whitewashed brick in stretcher bond: one repeat is four courses of two bricks.
TexturePtr BrickTexture(int size = 256, uint32_t seed = 41) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "WorkshopBrick";
  const int courses = 4, perCourse = 2;
  const Rgba wash{0.86f, 0.83f, 0.77f, 1}, mortar{0.66f, 0.63f, 0.58f, 1};
  for (int y = 0; y < size; ++y) {
    const float fy = static_cast<float>(y) / static_cast<float>(size) * courses;
    const int course = static_cast<int>(fy);
    const float inY = fy - static_cast<float>(course);
    for (int x = 0; x < size; ++x) {
      float fx = static_cast<float>(x) / static_cast<float>(size) * perCourse + (course % 2 ? 0.5f : 0.0f);
      const int brick = static_cast<int>(std::floor(fx));
      const float inX = fx - std::floor(fx);
      const float grit = ValueNoise(static_cast<float>(x) * 0.35f, static_cast<float>(y) * 0.35f, seed);
      const bool joint = inY < 0.07f || inX < 0.035f;
      Rgba c;
      if (joint) {
        c = Shade(mortar, 0.9f + 0.2f * grit);
      } else {
        // The wash is thin: some bricks show their red through it, worn more at the edges.
        const float show = 0.25f * Unit(Hash(brick, course, seed)) +
                           0.2f * ValueNoise(fx * 3, fy * 3, seed + 5) * (0.6f + 0.4f * Unit(Hash(brick, course, seed + 1)));
        const Rgba red{0.62f, 0.36f, 0.27f, 1};
        c = {wash.r + (red.r - wash.r) * show, wash.g + (red.g - wash.g) * show, wash.b + (red.b - wash.b) * show, 1};
        c = Shade(c, 0.92f + 0.12f * grit);
      }
      t->SetPixel(x, y, c);
    }
  }
  t->Apply();
  return t;
}

// Brown hardboard with a grid of holes, one repeat a square of eight by eight.
TexturePtr PegboardTexture(int size = 128, uint32_t seed = 43) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "Pegboard";
  const int holes = 8;
  const float cell = static_cast<float>(size) / holes;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float cx = std::fmod(static_cast<float>(x) + 0.5f, cell) - cell * 0.5f;
      const float cy = std::fmod(static_cast<float>(y) + 0.5f, cell) - cell * 0.5f;
      const float r = std::sqrt(cx * cx + cy * cy) / cell;
      const float n = ValueNoise(static_cast<float>(x) * 0.2f, static_cast<float>(y) * 0.05f, seed);
      Rgba c = Shade({0.58f, 0.42f, 0.27f, 1}, 0.9f + 0.15f * n);
      if (r < 0.13f) c = Shade(c, 0.25f);
      else if (r < 0.18f) c = Shade(c, 0.7f);
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return t;
}

// Pale beech boards for the bench top, grain along u.
TexturePtr BenchWoodTexture(int size = 256, uint32_t seed = 47) {
  auto t = std::make_shared<Texture>(size, size);
  t->name = "BenchWood";
  const int boards = 4;
  for (int y = 0; y < size; ++y) {
    const int board = y * boards / size;
    const float inBoard = static_cast<float>(y * boards % size) / static_cast<float>(size);
    const float tone = 0.9f + 0.15f * Unit(Hash(board, 3, seed));
    for (int x = 0; x < size; ++x) {
      const float fx = static_cast<float>(x) / static_cast<float>(size);
      const float warp = ValueNoise(fx * 4 + static_cast<float>(board) * 7, inBoard * 3, seed) * 2.5f;
      const float grain = 0.5f + 0.5f * std::sin((inBoard * 22 + warp) * Mathf::PI);
      float v = tone * (0.84f + 0.1f * grain + 0.06f * ValueNoise(fx * 40, inBoard * 4, seed + 3));
      if (inBoard < 0.015f || inBoard > 0.985f) v *= 0.6f;
      t->SetPixel(x, y, Shade({0.78f, 0.6f, 0.42f, 1}, v));
    }
  }
  t->Apply();
  return t;
}

// The tools hang in front of the board's face, pegs and racks standing out of it.
constexpr float kBoardFace = L::kWallY - 0.25f;

// A turning gouge hanging handle up in the rack: wooden handle from zTop, brass ferrule, round
// steel shaft ending in a ground nose.
void Gouge(MeshBuilder& wood, MeshBuilder& brass, MeshBuilder& steel, float x, float zTop, float handle,
           float shaft, float r) {
  const Vec3 at{x, kBoardFace - 0.5f, 0};
  wood.AddRevolved({{zTop, 0},
                    {zTop, r * 1.3f},
                    {zTop + 0.15f, r * 1.9f},
                    {zTop + handle * 0.35f, r * 2.2f},
                    {zTop + handle * 0.8f, r * 1.9f},
                    {zTop + handle, r * 1.6f},
                    {zTop + handle, 0}},
                   16, at, 2);
  const float f = zTop + handle;
  brass.AddRevolved({{f, 0}, {f, r * 1.65f}, {f + 0.35f, r * 1.6f}, {f + 0.35f, 0}}, 16, at, 2);
  const float s = f + 0.35f;
  steel.AddRevolved({{s, 0}, {s, r}, {s + shaft - r * 2, r}, {s + shaft, r * 0.35f}, {s + shaft, 0}}, 12, at, 2);
}

// A flat chisel (skew or parting tool): handle as a gouge's, a flat steel blade below.
void FlatChisel(MeshBuilder& wood, MeshBuilder& brass, MeshBuilder& steel, float x, float zTop, float handle,
                float blade, float width, float thick) {
  const Vec3 at{x, kBoardFace - 0.5f, 0};
  wood.AddRevolved({{zTop, 0},
                    {zTop, 0.2f},
                    {zTop + 0.15f, 0.28f},
                    {zTop + handle * 0.4f, 0.31f},
                    {zTop + handle, 0.24f},
                    {zTop + handle, 0}},
                   16, at, 2);
  const float f = zTop + handle;
  brass.AddRevolved({{f, 0}, {f, 0.25f}, {f + 0.3f, 0.24f}, {f + 0.3f, 0}}, 16, at, 2);
  const float s = f + 0.3f;
  steel.AddBox({x - width * 0.5f, at.y - thick * 0.5f, s}, {x + width * 0.5f, at.y + thick * 0.5f, s + blade});
}

}  // namespace

MeshPtr BackWallMesh() {
  MeshBuilder mb;
  const float top = -40;
  // The near wall, the return into the alcove, the alcove's wall.
  mb.AddQuad({-60, L::kWallY, top}, {L::kAlcoveX, L::kWallY, top}, {L::kAlcoveX, L::kWallY, L::kFloorZ},
             {-60, L::kWallY, L::kFloorZ}, {0, -1, 0});
  mb.AddQuad({L::kAlcoveX, L::kWallY, top}, {L::kAlcoveX, L::kAlcoveWallY, top},
             {L::kAlcoveX, L::kAlcoveWallY, L::kFloorZ}, {L::kAlcoveX, L::kWallY, L::kFloorZ}, {1, 0, 0});
  mb.AddQuad({L::kAlcoveX, L::kAlcoveWallY, top}, {60, L::kAlcoveWallY, top}, {60, L::kAlcoveWallY, L::kFloorZ},
             {L::kAlcoveX, L::kAlcoveWallY, L::kFloorZ}, {0, -1, 0});
  // Four courses of bricks a repeat: about a hand's height each at the lathe's scale.
  return Scaled(mb, "WorkshopWall", 3.2f);
}

MeshPtr SkirtingMesh() {
  MeshBuilder mb;
  const float h = 0.9f, d = 0.18f;
  mb.AddBox({-60, L::kWallY - d, L::kFloorZ - h}, {L::kAlcoveX + d, L::kWallY, L::kFloorZ});
  mb.AddBox({L::kAlcoveX, L::kWallY, L::kFloorZ - h}, {L::kAlcoveX + d, L::kAlcoveWallY, L::kFloorZ});
  mb.AddBox({L::kAlcoveX, L::kAlcoveWallY - d, L::kFloorZ - h}, {60, L::kAlcoveWallY, L::kFloorZ});
  return mb.Build("Skirting");
}

MeshPtr ToolBoardMesh() {
  MeshBuilder mb;
  // The board, a frame of battens round it and the rack that holds the gouges.
  mb.AddBox({-10.5f, kBoardFace, -6}, {4.4f, L::kWallY, 9.5f});
  mb.AddBox({-10.8f, kBoardFace - 0.12f, -6.3f}, {4.7f, kBoardFace, -5.8f});
  mb.AddBox({-10.8f, kBoardFace - 0.12f, 9.3f}, {4.7f, kBoardFace, 9.8f});
  mb.AddBox({-10.8f, kBoardFace - 0.12f, -6.3f}, {-10.3f, kBoardFace, 9.8f});
  mb.AddBox({4.2f, kBoardFace - 0.12f, -6.3f}, {4.7f, kBoardFace, 9.8f});
  mb.AddBox({-9.8f, kBoardFace - 0.9f, 1.1f}, {-3.2f, kBoardFace, 1.45f});
  return Scaled(mb, "ToolBoard", 2.4f);
}

ToolMeshes HangingToolMeshes() {
  ToolMeshes out;
  MeshBuilder wood, brass, steel, saw;
  // Gouges of rising size in the rack (its top at z = 1.1), the handles above it.
  const struct {
    float x, handle, shaft, r;
  } gouges[] = {{-9.0f, 3.0f, 2.4f, 0.1f}, {-7.9f, 3.3f, 2.8f, 0.13f}, {-6.7f, 3.6f, 3.1f, 0.16f},
                {-5.4f, 3.9f, 3.4f, 0.19f}};
  for (auto g : gouges) Gouge(wood, brass, steel, g.x, 1.25f - g.handle, g.handle, g.shaft, g.r);
  FlatChisel(wood, brass, steel, -4.2f, -2.3f, 3.2f, 3.0f, 0.55f, 0.1f);
  FlatChisel(wood, brass, steel, -3.5f, -1.9f, 2.9f, 2.6f, 0.12f, 0.42f);

  // Pegs for the other tools.
  auto peg = [&](float x, float z) {
    steel.AddRevolved({{kBoardFace - 0.9f, 0}, {kBoardFace - 0.9f, 0.08f}, {kBoardFace, 0.08f}, {kBoardFace, 0}}, 10,
                      {x, 0, z}, 1);
  };
  // Outside calipers: two bowed legs from a riveted hinge, hanging from their hinge.
  peg(-1.0f, -1.6f);
  const float hingeZ = -1.35f, legFront = kBoardFace - 0.35f, legBack = kBoardFace - 0.25f;
  for (float side : {-1.0f, 1.0f}) {
    std::vector<Vec2> leg;
    for (int i = 0; i <= 10; ++i) {
      const float t = static_cast<float>(i) / 10;
      leg.push_back({-1.0f + side * (0.12f + 0.75f * std::sin(t * Mathf::PI * 0.85f)), hingeZ + t * 3.8f});
    }
    leg.push_back({-1.0f + side * 0.08f, hingeZ + 4.0f});  // the tips turn in
    Ribbon(steel, leg, 0.07f, side < 0 ? legFront : legBack, side < 0 ? legBack : legBack + 0.1f);
  }
  brass.AddRevolved({{legFront - 0.08f, 0}, {legFront - 0.08f, 0.22f}, {legBack + 0.12f, 0.22f}, {legBack + 0.12f, 0}},
                    14, {-1.0f, 0, hingeZ}, 1);

  // A back saw hanging by its handle: the blade along x, a brass back, teeth at the bottom.
  peg(3.0f, 2.1f);
  const float sf = kBoardFace - 0.32f, sb = kBoardFace - 0.28f;
  const float bx0 = -2.3f, bx1 = 2.4f, bz0 = 2.9f, bz1 = 4.9f;
  saw.AddBox({bx0, sf, bz0}, {bx1, sb, bz1});
  for (int i = 0; i < 36; ++i) {
    const float x0 = bx0 + (bx1 - bx0) * static_cast<float>(i) / 36, x1 = bx0 + (bx1 - bx0) * static_cast<float>(i + 1) / 36;
    saw.AddTriangle({x0, sf, bz1}, {x1, sf, bz1}, {x1, sf, bz1 + 0.12f}, {0, -1, 0});
    saw.AddTriangle({x0, sb, bz1}, {x1, sb, bz1}, {x1, sb, bz1 + 0.12f}, {0, 1, 0});
  }
  brass.AddBox({bx0, sf - 0.06f, bz0 - 0.05f}, {bx1 + 0.1f, sb + 0.06f, bz0 + 0.3f});
  // The handle: a grip with its hand hole, its foot over the blade's end.
  const float hf = kBoardFace - 0.45f, hb = kBoardFace - 0.15f;
  wood.AddBox({2.35f, hf, 1.9f}, {3.7f, hb, 2.35f});
  wood.AddBox({2.35f, hf, 4.0f}, {3.7f, hb, 4.6f});
  wood.AddBox({2.35f, hf, 2.35f}, {2.75f, hb, 4.0f});
  wood.AddBox({3.3f, hf, 2.35f}, {3.8f, hb, 4.0f});
  wood.AddBox({1.9f, hf, 2.7f}, {2.35f, hb, 4.9f});

  // On the bench: a mallet lying on its side and a pair of calipers.
  const float top = L::kBenchTopZ;
  wood.AddRevolved({{7.0f, 0}, {7.0f, 0.22f}, {9.2f, 0.26f}, {9.2f, 0}}, 14, {0, 3.9f, top - 0.7f}, 0);
  wood.AddRevolved({{9.2f, 0}, {9.2f, 0.55f}, {9.4f, 0.68f}, {11.2f, 0.72f}, {11.4f, 0.6f}, {11.4f, 0}}, 20,
                   {0, 3.9f, top - 0.72f}, 0);
  out.steel = steel.Build("BoardSteel");
  out.wood = wood.Build("BoardWood");
  out.brass = brass.Build("BoardBrass");
  out.saw = saw.Build("SawBlade");
  return out;
}

MeshPtr WorkshopBenchMesh() {
  MeshBuilder mb;
  const float x0 = L::kAlcoveX + 0.3f, x1 = 19, y0 = 3.0f, y1 = L::kAlcoveWallY - 0.05f;
  const float top = L::kBenchTopZ, thick = 0.55f;
  mb.AddBox({x0, y0, top}, {x1, y1, top + thick});
  // Legs, the apron under the front edge and the shelf low down.
  for (float x : {x0 + 0.3f, x1 - 0.9f})
    for (float y : {y0 + 0.3f, y1 - 0.9f}) mb.AddBox({x, y, top + thick}, {x + 0.6f, y + 0.6f, L::kFloorZ});
  mb.AddBox({x0 + 0.3f, y0 + 0.3f, top + thick}, {x1 - 0.3f, y0 + 0.5f, top + thick + 0.8f});
  mb.AddBox({x0 + 0.3f, y0 + 0.3f, 8.6f}, {x1 - 0.3f, y1 - 0.3f, 8.9f});
  // A vice at the front corner: the outer jaw, its screw and tommy bar.
  mb.AddBox({14.2f, y0 - 0.25f, top - 0.05f}, {16.4f, y0, top + 1.3f});
  return Scaled(mb, "WorkshopBench", 4.0f);
}

MeshPtr BenchBlanksMesh() {
  MeshBuilder mb;
  const float top = L::kBenchTopZ;
  // A squared blank, a round one and a finished bowl.
  mb.AddBox({12.2f, 5.2f, top - 1.2f}, {15.0f, 6.4f, top});
  mb.AddRevolved({{6.3f, 0}, {6.3f, 0.75f}, {9.6f, 0.75f}, {9.6f, 0}}, 20, {0, 6.2f, top - 0.75f}, 0);
  mb.AddRevolved({{top, 0},
                  {top, 0.7f},
                  {top - 0.25f, 1.2f},
                  {top - 0.8f, 1.55f},
                  {top - 1.3f, 1.7f},
                  {top - 1.3f, 1.55f},
                  {top - 0.85f, 1.35f},
                  {top - 0.45f, 0.8f},
                  {top - 0.4f, 0}},
                 28, {10.8f, 4.7f, 0}, 2);
  return mb.Build("BenchBlanks");
}

WorkshopObjects BuildWorkshopObjects(Scene& scene, Vec3 axisOrigin) {
  WorkshopObjects w;
  const int layer = kStaticPropsLayer;
  w.root = scene.CreateObject("WorkshopRoom");
  w.root->layer = layer;
  w.root->transform.SetPosition(axisOrigin);
  Transform* root = &w.root->transform;
  w.wall = AddModel(scene, "WorkshopWall", root, BackWallMesh(), PropMaterial("Brick", {1, 1, 1, 1}, BrickTexture(), 0, 0.06f),
                    layer);
  AddModel(scene, "Skirting", root, SkirtingMesh(),
           PropMaterial("Skirting", {1, 1, 1, 1}, MottledTexture({0.36f, 0.26f, 0.18f, 1}, 0.08f, 32, 45), 0, 0.3f),
           layer);
  w.toolBoard = AddModel(scene, "ToolBoard", root, ToolBoardMesh(),
                         PropMaterial("Pegboard", {1, 1, 1, 1}, PegboardTexture(), 0, 0.12f), layer);
  ToolMeshes tools = HangingToolMeshes();
  AddModel(scene, "BoardSteel", root, tools.steel,
           PropMaterial("ToolSteel", {1, 1, 1, 1}, MottledTexture({0.66f, 0.67f, 0.7f, 1}, 0.06f, 32, 48), 0.85f, 0.65f),
           layer);
  AddModel(scene, "BoardWood", root, tools.wood, PropMaterial("ToolHandles", {1, 1, 1, 1}, HandleWoodTexture(), 0, 0.4f),
           layer);
  AddModel(scene, "BoardBrass", root, tools.brass,
           PropMaterial("ToolBrass", {1, 1, 1, 1}, MottledTexture({0.8f, 0.64f, 0.3f, 1}, 0.05f, 32, 49), 0.9f, 0.7f),
           layer);
  AddModel(scene, "SawBlade", root, tools.saw,
           PropMaterial("SawSteel", {1, 1, 1, 1}, MottledTexture({0.74f, 0.75f, 0.77f, 1}, 0.04f, 32, 50), 0.7f, 0.55f),
           layer);
  w.bench = AddModel(scene, "WorkshopBench", root, WorkshopBenchMesh(),
                     PropMaterial("BenchWood", {1, 1, 1, 1}, BenchWoodTexture(), 0, 0.3f), layer);
  AddModel(scene, "BenchBlanks", root, BenchBlanksMesh(), PropMaterial("Blanks", {1, 1, 1, 1}, HandleWoodTexture(64, 51), 0, 0.2f),
           layer);
  // The wall and its skirting only take shadows: as casters they would stretch the key
  // light's map over the whole room.
  for (SceneObject* o : {w.wall, scene.Find("Skirting")})
    if (auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr) r->castShadows = false;
  return w;
}

void AddWorkshopLights(Scene& scene) {
  SceneObject* root = scene.CreateObject("WorkshopLights");
  auto add = [&](const char* name, LightType type, Vec3 from, Rgba color, float intensity) {
    Light* l = scene.CreateObject(name, &root->transform)->AddComponent<Light>();
    l->type = type;
    l->ShineFrom(from);
    l->color = color;
    l->intensity = intensity;
    return l;
  };
  add("KeyLight", LightType::Directional, {-0.7f, -0.3f, -0.65f}, {1.0f, 0.93f, 0.82f, 1}, 1.6f)->shadows = true;
  add("FillLight", LightType::Directional, {0.7f, -0.35f, -0.6f}, {0.75f, 0.85f, 1.0f, 1}, 0.3f);
  add("RimLight", LightType::Directional, {0.15f, 1.0f, -0.2f}, {1.0f, 0.9f, 0.75f, 1}, 0.9f);
  Light* sky = add("RoomLight", LightType::Ambient, {0, 0, -1}, {0.42f, 0.4f, 0.38f, 1}, 0.32f);
  sky->groundColor = {0.3f, 0.22f, 0.15f, 1};
}

}  // namespace qh::models

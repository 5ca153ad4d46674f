#include "content/sceneries/Sceneries.h"

#include <algorithm>
#include <cmath>

#include "content/models/LatheModels.h"
#include "content/models/MeshBuilder.h"
#include "content/models/ModelTextures.h"
#include "engine/core/Random.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"

namespace qh::sceneries {

namespace {

using models::MeshBuilder;
using models::PropMaterial;

constexpr float kPieceX = -13.5f;  // where the posed piece stands

struct Kit {
  Scene& scene;
  Transform* root;
  int layer;

  SceneObject* Add(const char* name, const MeshBuilder& b, MaterialPtr m, bool shadows = true) {
    SceneObject* o = models::AddModel(scene, name, root, b.Build(name), std::move(m), layer);
    if (auto* r = o->GetComponent<MeshRenderer>()) r->castShadows = shadows;
    return o;
  }
  SceneObject* Box(const char* name, Vec3 min, Vec3 max, MaterialPtr m, bool shadows = true) {
    MeshBuilder b;
    b.AddBox(min, max);
    return Add(name, b, std::move(m), shadows);
  }
  // A solid of revolution about the vertical axis through `base`; profile (height, radius).
  SceneObject* Turned(const char* name, const std::vector<Vec2>& profile, Vec3 base, MaterialPtr m, int seg = 48) {
    MeshBuilder b;
    b.AddRevolved(profile, seg, base, 1);
    return Add(name, b, std::move(m));
  }
};

MaterialPtr Glow(const char* name, Rgba c) {
  // Unlit and brighter than white: the bloom of the scenery's look picks it up.
  auto m = std::make_shared<Material>(ShaderKind::Unlit);
  m->name = name;
  m->color = c;
  return m;
}

MaterialPtr Haze(const char* name, Rgba c) {
  auto m = std::make_shared<Material>(ShaderKind::Sprite);
  m->name = name;
  m->color = c;
  return m;
}

TexturePtr Plaster(Rgba base, uint32_t seed) { return models::MottledTexture(base, 0.06f, 128, seed); }

// ---- 0: workshop bench ------------------------------------------------------------------

void Workshop(Kit k) {
  auto benchWood = PropMaterial("BenchTop", {1.25f, 1.15f, 1.0f, 1}, models::PlankTexture(256, 21), 0, 0.25f);
  auto darkWood = PropMaterial("BenchFrame", {0.7f, 0.6f, 0.5f, 1}, models::PlankTexture(128, 22), 0, 0.15f);
  auto wall = PropMaterial("WorkshopWall", {1, 1, 1, 1}, models::PlankTexture(256, 23), 0, 0.05f);
  auto board = PropMaterial("Pegboard", {0.78f, 0.66f, 0.5f, 1}, Plaster({0.7f, 0.58f, 0.42f, 1}, 24), 0, 0.1f);
  auto steel = PropMaterial("Steel", {0.78f, 0.8f, 0.84f, 1}, nullptr, 0.9f, 0.75f);
  auto handle = PropMaterial("Handle", {1, 1, 1, 1}, models::HandleWoodTexture(128, 25), 0, 0.45f);
  auto shaving = PropMaterial("Shaving", {0.96f, 0.8f, 0.58f, 1}, nullptr, 0, 0.2f);
  auto red = PropMaterial("ToolboxRed", {0.62f, 0.12f, 0.08f, 1}, nullptr, 0.3f, 0.55f);

  k.Box("BenchTop", {-24, -0.7f, -3.5f}, {-3, 0, 4}, benchWood);
  k.Box("BenchApron", {-24, -1.6f, -3.4f}, {-3, -0.7f, -3.0f}, darkWood);
  for (float x : {-22.5f, -4.5f}) k.Box("BenchLeg", {x, -12, -3.2f}, {x + 1.2f, -0.7f, -2.0f}, darkWood);
  k.Box("Floor", {-60, -12.2f, -20}, {40, -12, 30}, PropMaterial("Floor", {0.6f, 0.55f, 0.5f, 1}, models::PlankTexture(256, 26), 0, 0.1f), false);
  k.Box("BackWall", {-60, -12, 9}, {40, 30, 10}, wall, false);
  k.Box("Pegboard", {-26, 2, 8.6f}, {-1, 13, 9}, board, false);
  // Chisels hang on the board, handles down.
  for (int i = 0; i < 6; ++i) {
    float x = -23.5f + 1.6f * static_cast<float>(i) + (i > 2 ? 11.5f : 0);
    float len = 3.6f + 0.5f * static_cast<float>(i % 3);
    k.Turned("ChiselHandle", {{0, 0}, {0.05f, 0.3f}, {len * 0.55f, 0.34f}, {len * 0.6f, 0.2f}, {len * 0.62f, 0}},
             {x, 3.2f, 8.2f}, handle, 16);
    MeshBuilder blade;
    blade.AddBox({x - 0.12f - 0.04f * static_cast<float>(i % 3), 3.2f + len * 0.6f, 8.15f},
                 {x + 0.12f + 0.04f * static_cast<float>(i % 3), 3.2f + len * 1.05f, 8.3f});
    k.Add("ChiselBlade", blade, steel);
  }
  // A mallet lying on the bench, a toolbox at the back.
  {
    MeshBuilder head;
    head.AddRevolved({{0, 0}, {0, 0.75f}, {2.2f, 0.75f}, {2.2f, 0}}, 32, {-7.2f, 0.75f, 1.8f}, 2);
    k.Add("MalletHead", head, PropMaterial("MalletHead", {1, 1, 1, 1}, models::HandleWoodTexture(128, 27), 0, 0.35f));
    MeshBuilder shaft;
    shaft.AddRevolved({{0, 0}, {0, 0.22f}, {4.2f, 0.2f}, {4.2f, 0}}, 16, {-6.1f, 0.6f, 0.8f}, 0);
    k.Add("MalletShaft", shaft, handle);
  }
  k.Box("Toolbox", {-22, 0, 2}, {-17, 2.4f, 4}, red);
  k.Box("ToolboxLid", {-22.2f, 2.4f, 1.9f}, {-16.8f, 2.7f, 4.1f}, red);
  k.Box("ToolboxHandle", {-20.2f, 2.7f, 2.9f}, {-18.8f, 3.0f, 3.1f}, steel);
  // Shavings: curled ribbons scattered on the bench around the piece.
  Random rnd(31);
  for (int i = 0; i < 26; ++i) {
    float ang = rnd.Range(0.0f, 6.2831855f), dist = rnd.Range(2.2f, 7.5f);
    Vec3 c{kPieceX + std::cos(ang) * dist * 1.3f, 0, std::sin(ang) * dist * 0.45f + 0.5f};
    float r = rnd.Range(0.18f, 0.42f), w = rnd.Range(0.25f, 0.6f);
    MeshBuilder curl;
    // A ring lying on its side: an open revolved band about a horizontal axis.
    curl.AddRevolved({{0, r}, {w, r}, {w, r * 0.82f}, {0, r * 0.82f}, {0, r}}, 14, {c.x, r * 0.85f, c.z}, i % 2 == 0 ? 0 : 2);
    k.Add("Shaving", curl, shaving);
  }
  // A bare bulb over the bench.
  k.Turned("LampCord", {{0, 0}, {0, 0.05f}, {20, 0.05f}, {20, 0}}, {-8, 10.5f, 3}, steel, 8);
  k.Turned("Bulb", {{0, 0}, {0.2f, 0.5f}, {0.7f, 0.62f}, {1.2f, 0.4f}, {1.4f, 0}}, {-8, 9.2f, 3},
           Glow("BulbGlow", {3.2f, 2.6f, 1.7f, 1}), 24);
}

// ---- 1: living-room shelf ---------------------------------------------------------------

void LivingRoom(Kit k) {
  auto plaster = PropMaterial("LivingWall", {1, 1, 1, 1}, Plaster({0.74f, 0.64f, 0.52f, 1}, 41), 0, 0.05f);
  auto shelf = PropMaterial("Shelf", {1.35f, 1.2f, 1.05f, 1}, models::PlankTexture(256, 42), 0, 0.4f);
  auto brass = PropMaterial("Brass", {0.85f, 0.66f, 0.32f, 1}, nullptr, 0.9f, 0.7f);
  k.Box("Wall", {-60, -30, 6}, {40, 40, 7}, plaster, false);
  k.Box("Skirting", {-60, -14, 5.5f}, {40, -12.5f, 6}, PropMaterial("Skirting", {0.92f, 0.9f, 0.86f, 1}, nullptr, 0, 0.3f), false);
  k.Box("Shelf", {-26, -0.6f, -2.5f}, {-1, 0, 6}, shelf);
  for (float x : {-22.0f, -5.0f}) {
    k.Box("Bracket", {x, -3.2f, 4.8f}, {x + 0.35f, -0.6f, 6}, brass);
    k.Box("BracketArm", {x, -1.0f, 1.8f}, {x + 0.35f, -0.6f, 6}, brass);
  }
  // Books standing at the right end, a leaning one and a small stack.
  const Rgba covers[] = {{0.45f, 0.1f, 0.1f, 1}, {0.12f, 0.22f, 0.36f, 1}, {0.2f, 0.34f, 0.2f, 1},
                         {0.62f, 0.5f, 0.28f, 1}, {0.3f, 0.18f, 0.3f, 1}, {0.1f, 0.1f, 0.12f, 1}};
  float x = -6.8f;
  for (int i = 0; i < 6; ++i) {
    float w = 0.55f + 0.15f * static_cast<float>((i * 7) % 3), h = 4.2f + 0.7f * static_cast<float>((i * 5) % 4);
    k.Box("Book", {x, 0, 1.2f}, {x + w, h, 5.3f}, PropMaterial("Cover", covers[i], nullptr, 0, 0.3f));
    x += w + 0.05f;
  }
  k.Box("BookFlat", {-10.5f, 0, 1.6f}, {-7.4f, 0.6f, 5.0f}, PropMaterial("Cover", covers[1], nullptr, 0, 0.3f));
  k.Box("BookFlat", {-10.3f, 0.6f, 1.8f}, {-7.6f, 1.1f, 4.8f}, PropMaterial("Cover", covers[3], nullptr, 0, 0.3f));
  // Table lamp on the left: turned base, stem, glowing shade.
  k.Turned("LampBase", {{0, 0}, {0, 1.3f}, {0.4f, 1.2f}, {0.8f, 0.5f}, {1.6f, 0.3f}, {1.6f, 0}}, {-21, 0, 3.2f}, brass);
  k.Turned("LampStem", {{0, 0}, {0, 0.15f}, {4.6f, 0.15f}, {4.6f, 0}}, {-21, 1.5f, 3.2f}, brass, 12);
  k.Turned("LampShade", {{0, 0}, {0, 2.4f}, {3.2f, 1.5f}, {3.2f, 0}}, {-21, 5.0f, 3.2f},
           Glow("ShadeGlow", {2.3f, 1.75f, 1.1f, 1}));
  // A plant pot near the wall.
  k.Turned("Pot", {{0, 0}, {0, 1.0f}, {2.0f, 1.3f}, {2.2f, 1.4f}, {2.2f, 0}}, {-17.2f, 0, 4.2f},
           PropMaterial("Terracotta", {0.72f, 0.36f, 0.22f, 1}, nullptr, 0, 0.2f), 32);
  auto leaf = PropMaterial("Leaf", {0.2f, 0.45f, 0.18f, 1}, nullptr, 0, 0.45f);
  Random rnd(43);
  for (int i = 0; i < 9; ++i) {
    float a = rnd.Range(0.0f, 6.2831855f), h = rnd.Range(2.3f, 4.4f);
    Vec3 c{-17.2f + std::cos(a) * 0.9f, h, 4.2f + std::sin(a) * 0.6f};
    k.Turned("Leaf", {{0, 0}, {0.4f, 0.45f}, {1.1f, 0.35f}, {1.5f, 0}}, c, leaf, 10);
  }
  // A framed picture on the wall behind.
  k.Box("Frame", {-12, 9, 5.6f}, {-3, 15, 6}, PropMaterial("Frame", {0.1f, 0.08f, 0.07f, 1}, nullptr, 0, 0.6f));
  k.Box("Canvas", {-11.5f, 9.5f, 5.5f}, {-3.5f, 14.5f, 5.6f}, PropMaterial("Painting", {1, 1, 1, 1}, models::MottledTexture({0.35f, 0.5f, 0.62f, 1}, 0.35f, 64, 44), 0, 0.2f));
}

// ---- 2: gallery plinth ------------------------------------------------------------------

void Gallery(Kit k) {
  auto white = PropMaterial("Plinth", {0.93f, 0.92f, 0.9f, 1}, Plaster({0.92f, 0.91f, 0.89f, 1}, 61), 0, 0.15f);
  auto wall = PropMaterial("GalleryWall", {0.36f, 0.37f, 0.4f, 1}, Plaster({0.5f, 0.5f, 0.52f, 1}, 62), 0, 0.05f);
  auto floor = PropMaterial("GalleryFloor", {0.25f, 0.24f, 0.24f, 1}, models::MottledTexture({0.5f, 0.5f, 0.5f, 1}, 0.2f, 64, 63), 0, 0.7f);
  k.Box("Plinth", {kPieceX - 3.2f, -12, -3.2f}, {kPieceX + 3.2f, 0, 3.2f}, white);
  k.Box("PlinthCap", {kPieceX - 3.4f, -0.25f, -3.4f}, {kPieceX + 3.4f, 0, 3.4f}, white);
  k.Box("Floor", {-60, -12.2f, -20}, {40, -12, 30}, floor, false);
  k.Box("BackWall", {-60, -12, 12}, {40, 40, 13}, wall, false);
  // The spotlight: a fitting on the ceiling track, its beam as a faint cone, a pool of light.
  auto black = PropMaterial("Track", {0.05f, 0.05f, 0.05f, 1}, nullptr, 0.6f, 0.6f);
  k.Box("Track", {-40, 19, -2}, {20, 19.4f, -1.4f}, black);
  k.Turned("Spot", {{0, 0}, {0, 0.6f}, {1.6f, 0.7f}, {1.6f, 0}}, {kPieceX, 17.4f, -1.7f}, black, 24);
  k.Turned("SpotLens", {{0, 0}, {0, 0.55f}, {0.05f, 0.55f}, {0.05f, 0}}, {kPieceX, 17.35f, -1.7f},
           Glow("SpotLens", {4, 3.8f, 3.4f, 1}), 24);
  MeshBuilder beam;
  beam.AddRevolved({{0, 0.55f}, {17.4f, 5.2f}}, 48, {kPieceX, 0, -1.7f}, 1);
  SceneObject* cone = k.Add("SpotBeam", beam, Haze("Beam", {1, 0.97f, 0.9f, 0.07f}), false);
  // The beam is seen from inside as well.
  (void)cone;
  MeshBuilder pool;
  pool.AddRevolved({{0, 0}, {0, 3.1f}, {0.01f, 3.1f}, {0.01f, 0}}, 48, {kPieceX, 0.01f, 0}, 1);
  k.Add("LightPool", pool, Haze("Pool", {1, 0.96f, 0.85f, 0.18f}), false);
  // A label plate on the plinth's face.
  k.Box("Label", {kPieceX - 1.2f, -2.2f, -3.45f}, {kPieceX + 1.2f, -1.5f, -3.4f},
        PropMaterial("LabelPlate", {0.75f, 0.62f, 0.35f, 1}, nullptr, 0.9f, 0.7f));
  // Further plinths in the dark.
  k.Box("FarPlinth", {4, -12, 4}, {9, -2, 9}, white);
  k.Box("FarPlinth", {-38, -12, 3}, {-32, -4, 9}, white);
}

// ---- 3: garden table --------------------------------------------------------------------

void Garden(Kit k) {
  auto tableWood = PropMaterial("GardenTable", {0.95f, 1.0f, 0.98f, 1}, models::PlankTexture(256, 81), 0, 0.3f);
  auto lawn = PropMaterial("Lawn", {0.42f, 0.62f, 0.26f, 1}, models::MottledTexture({0.55f, 0.8f, 0.35f, 1}, 0.35f, 128, 82), 0, 0.1f);
  auto hedge = PropMaterial("Hedge", {0.2f, 0.38f, 0.16f, 1}, models::MottledTexture({0.5f, 0.8f, 0.4f, 1}, 0.45f, 128, 83), 0, 0.1f);
  auto sky = Glow("Sky", {0.62f, 0.8f, 1.05f, 1});
  k.Turned("TableTop", {{-0.6f, 0}, {-0.6f, 10.5f}, {0, 10.6f}, {0, 0}}, {kPieceX + 1, 0, 1.5f}, tableWood, 72);
  k.Turned("TableLeg", {{0, 0}, {0, 0.7f}, {11.4f, 0.5f}, {11.4f, 0}}, {kPieceX + 1, -12, 1.5f},
           PropMaterial("Iron", {0.12f, 0.14f, 0.13f, 1}, nullptr, 0.7f, 0.5f), 24);
  k.Box("Lawn", {-90, -12.2f, -30}, {70, -12, 80}, lawn, false);
  k.Box("Hedge", {-90, -12, 40}, {70, 2, 46}, hedge, false);
  k.Box("Sky", {-200, -20, 120}, {200, 160, 121}, sky, false);
  // Flower pots on the table and a watering can shape.
  auto pot = PropMaterial("Pot", {0.7f, 0.38f, 0.25f, 1}, nullptr, 0, 0.25f);
  k.Turned("Pot", {{0, 0}, {0, 0.9f}, {1.8f, 1.2f}, {1.8f, 0}}, {kPieceX + 6.8f, 0, 4.5f}, pot, 32);
  const Rgba petals[] = {{1.0f, 0.35f, 0.45f, 1}, {1.0f, 0.85f, 0.2f, 1}, {0.9f, 0.9f, 1.0f, 1}};
  Random rnd(84);
  for (int i = 0; i < 7; ++i) {
    float a = rnd.Range(0.0f, 6.2831855f);
    Vec3 c{kPieceX + 6.8f + std::cos(a) * 0.6f, rnd.Range(2.1f, 2.9f), 4.5f + std::sin(a) * 0.5f};
    k.Turned("Flower", {{0, 0}, {0.25f, 0.45f}, {0.5f, 0}}, c, PropMaterial("Petal", petals[i % 3], nullptr, 0, 0.3f), 10);
  }
  k.Turned("Stems", {{0, 0}, {0, 0.6f}, {1.2f, 0.8f}, {1.2f, 0}}, {kPieceX + 6.8f, 1.6f, 4.5f},
           PropMaterial("Stem", {0.25f, 0.5f, 0.2f, 1}, nullptr, 0, 0.2f), 16);
  // Trees beyond the hedge: trunks and round crowns.
  for (int i = 0; i < 5; ++i) {
    float tx = -70 + 30 * static_cast<float>(i), tz = 60 + 8 * static_cast<float>(i % 2);
    k.Turned("Trunk", {{0, 0}, {0, 1.2f}, {14, 0.8f}, {14, 0}}, {tx, -12, tz},
             PropMaterial("Bark", {0.3f, 0.22f, 0.15f, 1}, nullptr, 0, 0.1f), 12);
    std::vector<Vec2> crown;
    for (int j = 0; j <= 12; ++j) {
      float t = 3.14159265f * static_cast<float>(j) / 12;
      crown.push_back({-std::cos(t) * 9, std::sin(t) * 10});
    }
    k.Turned("Crown", crown, {tx, 10, tz}, hedge, 24);
  }
  // The sun, low over the hedge on the left.
  k.Turned("Sun", {{-4, 0}, {-3, 2.6f}, {0, 4}, {3, 2.6f}, {4, 0}}, {-120, 60, 110}, Glow("Sun", {6, 5.4f, 4.2f, 1}), 24);
}

PostProcessProfile WorkshopLook() {
  PostProcessProfile p;
  p.exposure = 0.25f;
  p.bloomThreshold = 1.0f;
  p.bloomIntensity = 0.55f;
  p.bloomRadius = 2;
  p.bloomTint = {1, 0.85f, 0.6f, 1};
  p.vignetteIntensity = 0.4f;
  p.vignetteSmoothness = 0.55f;
  p.temperature = 0.35f;
  p.contrast = 1.08f;
  p.saturation = 1.05f;
  p.lift = {0.03f, 0.02f, 0.01f, 1};
  return p;
}

PostProcessProfile LivingRoomLook() {
  PostProcessProfile p;
  p.exposure = 0.2f;
  p.bloomThreshold = 0.95f;
  p.bloomIntensity = 0.8f;
  p.bloomRadius = 2.5f;
  p.bloomTint = {1, 0.8f, 0.55f, 1};
  p.vignetteIntensity = 0.3f;
  p.temperature = 0.25f;
  p.tint = 0.05f;
  p.contrast = 1.02f;
  p.saturation = 1.1f;
  p.gamma = {1.05f, 1.03f, 1, 1};
  return p;
}

PostProcessProfile GalleryLook() {
  PostProcessProfile p;
  p.exposure = 0.1f;
  p.bloomThreshold = 1.1f;
  p.bloomIntensity = 0.6f;
  p.bloomRadius = 1.5f;
  p.vignetteIntensity = 0.6f;
  p.vignetteSmoothness = 0.45f;
  p.temperature = -0.1f;
  p.contrast = 1.18f;
  p.saturation = 0.92f;
  p.gain = {1.02f, 1.02f, 1.05f, 1};
  return p;
}

PostProcessProfile GardenLook() {
  PostProcessProfile p;
  p.exposure = 0.45f;
  p.bloomThreshold = 1.2f;
  p.bloomIntensity = 0.35f;
  p.bloomRadius = 3;
  p.vignetteIntensity = 0.15f;
  p.temperature = 0.1f;
  p.contrast = 1.05f;
  p.saturation = 1.18f;
  p.lift = {0.01f, 0.02f, 0.03f, 1};
  return p;
}

}  // namespace

const std::vector<SceneryDesign>& Designs() {
  static const std::vector<SceneryDesign> designs = {
      {"WorkshopBench", "Workshop", WorkshopLook()},
      {"LivingRoomShelf", "LivingRoom", LivingRoomLook()},
      {"GalleryPlinth", "Gallery", GalleryLook()},
      {"GardenTable", "Garden", GardenLook()},
  };
  return designs;
}

void RegisterProfiles() {
  for (const SceneryDesign& d : Designs()) PostProcessProfiles::Register(d.profileName, d.profile);
}

SceneObject* BuildScenery(Scene& scene, int nr, Transform* parent, int layer) {
  const auto& designs = Designs();
  if (nr < 0 || nr >= static_cast<int>(designs.size())) return nullptr;
  SceneObject* root = scene.CreateObject(designs[static_cast<size_t>(nr)].name, parent);
  root->layer = layer;
  Kit k{scene, &root->transform, layer};
  switch (nr) {
    case 0: Workshop(k); break;
    case 1: LivingRoom(k); break;
    case 2: Gallery(k); break;
    default: Garden(k); break;
  }
  return root;
}

SceneObject* BuildLogo(Scene& scene, Transform* parent, int layer, float height, float* widthOut) {
  SceneObject* logo = scene.CreateObject("Logo", parent);
  logo->layer = layer;
  FontPtr font = Font::Default();
  if (!font) return logo;
  // Glyph quads on the font's atlas, laid out along x, facing the camera (−z).
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("LogoText");
  std::vector<Vec3> v;
  std::vector<Vec2> uv;
  std::vector<int> tri;
  const float k = height / std::max(font->ascent(), 1.0f);
  float pen = 0;
  for (uint32_t cp : DecodeUtf8("Quernhollow")) {
    const Font::Glyph* g = font->Find(cp);
    if (!g) continue;
    int b = static_cast<int>(v.size());
    v.insert(v.end(), {{(pen + g->x0) * k, g->y0 * k, 0}, {(pen + g->x0) * k, g->y1 * k, 0},
                       {(pen + g->x1) * k, g->y1 * k, 0}, {(pen + g->x1) * k, g->y0 * k, 0}});
    uv.insert(uv.end(), {{g->u0, g->v0}, {g->u0, g->v1}, {g->u1, g->v1}, {g->u1, g->v0}});
    tri.insert(tri.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    pen += g->advance;
  }
  const float w = pen * k;
  if (widthOut) *widthOut = w;
  for (Vec3& p : v) p = {p.x - w * 0.5f, p.y - height * 0.5f, 0};
  mesh->SetVertices(std::move(v));
  mesh->SetUVs(std::move(uv));
  mesh->SetTriangles(std::move(tri));
  mesh->RecalculateNormals();
  auto mat = std::make_shared<Material>(ShaderKind::Sprite);
  mat->name = "Logo";
  mat->mainTexture = font->atlas();
  mat->color = {1, 0.97f, 0.9f, 0.85f};
  SceneObject* text = scene.CreateObject("LogoText", &logo->transform);
  text->layer = layer;
  text->AddComponent<MeshFilter>()->mesh = mesh;
  auto* r = text->AddComponent<MeshRenderer>();
  r->castShadows = false;
  r->SetSharedMaterial(mat);
  return logo;
}

}  // namespace qh::sceneries

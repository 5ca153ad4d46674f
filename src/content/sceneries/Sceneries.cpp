/*
 * Builds the backdrops behind a finished piece, with a colour grading for each, and the logo text.
 * BuildScenery picks a builder by number, makes a root object and passes it down in a Kit, whose
 * helpers turn boxes and solids of revolution into scene objects under that root. The builders
 * share one frame: y is up, the surface that carries the piece has its top at y = 0, and z grows
 * away from the viewer. Grading is separate from geometry: Designs ties the two by index, and
 * RegisterProfiles publishes the gradings by name. BuildLogo stands apart and makes its own mesh
 * from font glyphs.
 */
#include "content/sceneries/Sceneries.h"

#include <algorithm>
#include <cmath>

#include "content/models/LatheModels.h"
#include "content/models/MeshBuilder.h"
#include "content/models/ModelTextures.h"
#include "engine/core/Mathf.h"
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

// The workshop bench (x from -24 to -3) and the living-room shelf (-26 to -1) are centred here by
// plain numbers, so changing this constant moves the plinth and the garden table but not those
// two.
constexpr float kPieceX = -13.5f;  // where the posed piece stands

// What a builder needs to place parts. It is passed by value, but the copies refer to the same
// scene and root, so everything added ends up under that root and on its layer.
struct Kit {
  Scene& scene;
  Transform* root;
  int layer;

  // The path that Box and Turned both end in: it builds the mesh, hangs it under the root and sets
  // the shadow flag. The object is returned so that a caller can still move it, as the shavings
  // do.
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
    // Height runs first in a profile point. Starting and ending at radius 0 closes the solid: {0,
    // 0}, {0, 1.3} draws a flat disc as its underside before the side begins.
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

// For surfaces that should be see-through: the strength is the alpha of c, as low as 0.035 for the
// gallery's beam.
MaterialPtr Haze(const char* name, Rgba c) {
  auto m = std::make_shared<Material>(ShaderKind::Sprite);
  m->name = name;
  m->color = c;
  return m;
}

// The seed fixes the mottling, so a wall looks the same on each build; the seeds in this code all
// differ, which keeps surfaces from sharing a pattern.
TexturePtr Plaster(Rgba base, uint32_t seed) { return models::MottledTexture(base, 0.06f, 128, seed); }

// ---- 0: workshop bench ------------------------------------------------------------------

void Workshop(Kit k) {
  auto benchWood = PropMaterial("BenchTop", {1.25f, 1.15f, 1.0f, 1}, models::PlankTexture(256, 21), 0, 0.25f);
  auto darkWood = PropMaterial("BenchFrame", {0.7f, 0.6f, 0.5f, 1}, models::PlankTexture(128, 22), 0, 0.15f);
  auto wall = PropMaterial("WorkshopWall", {1, 1, 1, 1}, models::PlankTexture(256, 23), 0, 0.05f);
  auto board = PropMaterial("Pegboard", {0.78f, 0.66f, 0.5f, 1}, Plaster({0.7f, 0.58f, 0.42f, 1}, 24), 0, 0.1f);
  auto steel = PropMaterial("Steel", {0.78f, 0.8f, 0.84f, 1}, nullptr, 0.9f, 0.75f);
  auto handle = PropMaterial("Handle", {1, 1, 1, 1}, models::HandleWoodTexture(128, 25), 0, 0.45f);
  auto shaving = PropMaterial("Shaving", {0.93f, 0.74f, 0.5f, 1}, models::HandleWoodTexture(64, 28), 0, 0.25f);
  auto red = PropMaterial("ToolboxRed", {0.42f, 0.1f, 0.07f, 1}, nullptr, 0.4f, 0.6f);

  // The top ends at y = 0, where the piece stands. The apron and legs below start at its
  // underside, -0.7, and the legs reach the floor at -12.
  k.Box("BenchTop", {-24, -0.7f, -3.5f}, {-3, 0, 4}, benchWood);
  k.Box("BenchApron", {-24, -1.6f, -3.4f}, {-3, -0.7f, -3.0f}, darkWood);
  for (float x : {-22.5f, -4.5f}) k.Box("BenchLeg", {x, -12, -3.2f}, {x + 1.2f, -0.7f, -2.0f}, darkWood);
  k.Box("Floor", {-60, -12.2f, -20}, {40, -12, 30}, PropMaterial("Floor", {0.6f, 0.55f, 0.5f, 1}, models::PlankTexture(256, 26), 0, 0.1f), false);
  k.Box("BackWall", {-60, -12, 9}, {40, 30, 10}, wall, false);
  // Its back lies on the wall's face at z = 9, its front at 8.6; the chisels hang at 8.2 to clear
  // it.
  k.Box("Pegboard", {-26, 2, 8.6f}, {-1, 13, 9}, board, false);
  // Chisels hang on the board, handles down.
  for (int i = 0; i < 6; ++i) {
    // Splits the row in two groups: x is -23.5, -21.9, -20.3 for the first three and -7.2, -5.6,
    // -4.0 for the rest, leaving the board bare behind the piece at -13.5.
    float x = -23.5f + 1.6f * static_cast<float>(i) + (i > 2 ? 11.5f : 0);
    float len = 3.6f + 0.5f * static_cast<float>(i % 3);
    k.Turned("ChiselHandle", {{0, 0}, {0.05f, 0.3f}, {len * 0.55f, 0.34f}, {len * 0.6f, 0.2f}, {len * 0.62f, 0}},
             {x, 3.2f, 8.2f}, handle, 16);
    MeshBuilder blade;
    // The blade starts at 0.6 of len while the handle ends at 0.62, so the two overlap and no gap
    // shows. For len = 3.6 the handle ends at y = 5.43 and the blade runs from 5.36 to 6.98.
    blade.AddBox({x - 0.12f - 0.04f * static_cast<float>(i % 3), 3.2f + len * 0.6f, 8.15f},
                 {x + 0.12f + 0.04f * static_cast<float>(i % 3), 3.2f + len * 1.05f, 8.3f});
    k.Add("ChiselBlade", blade, steel);
  }
  // A mallet lying on the bench, a toolbox at the back.
  {
    MeshBuilder head;
    // Revolved about z instead of the vertical; the base height equals the radius, 0.75, so the
    // head rests on the bench.
    head.AddRevolved({{0, 0}, {0, 0.75f}, {2.2f, 0.75f}, {2.2f, 0}}, 32, {-7.2f, 0.75f, 1.8f}, 2);
    k.Add("MalletHead", head, PropMaterial("MalletHead", {1, 1, 1, 1}, models::HandleWoodTexture(128, 27), 0, 0.35f));
    MeshBuilder shaft;
    shaft.AddRevolved({{0, 0}, {0, 0.22f}, {4.2f, 0.2f}, {4.2f, 0}}, 16, {-6.1f, 0.6f, 0.8f}, 0);
    k.Add("MalletShaft", shaft, handle);
  }
  k.Box("Toolbox", {-22, 0, 2}, {-17, 2.4f, 4}, red);
  k.Box("ToolboxLid", {-22.2f, 2.4f, 1.9f}, {-16.8f, 2.7f, 4.1f}, red);
  k.Box("ToolboxHandle", {-20.2f, 2.7f, 2.9f}, {-18.8f, 3.0f, 3.1f}, steel);
  // Shavings: thin curled ribbons lying about on the bench around the piece.
  Random rnd(31);
  for (int i = 0; i < 22; ++i) {
    float ang = rnd.Range(0.0f, 2 * Mathf::PI), dist = rnd.Range(2.6f, 8.0f);
    // An ellipse around the piece, wide along the bench and shallow in depth. The largest
    // distance, 8, gives 8 x 1.3 = 10.4 in x, which stays within the bench's 10.5 on either side
    // of the piece.
    Vec3 c{kPieceX + std::cos(ang) * dist * 1.3f, 0, std::sin(ang) * dist * 0.45f + 0.8f};
    float r = rnd.Range(0.22f, 0.5f), w = rnd.Range(0.12f, 0.3f), t = 0.035f;
    MeshBuilder curl;
    // The profile is a closed rectangle that never touches radius 0, so it makes a hollow ring, w
    // wide and t thick. Starting at -w / 2 centres it on its own origin, and the rotation below
    // then turns it in place.
    curl.AddRevolved({{0, r}, {w, r}, {w, r - t}, {0, r - t}, {0, r}}, 18, {-w * 0.5f, 0, 0}, 0);
    SceneObject* o = k.Add("Shaving", curl, shaving);
    // Before tilting, the ring's lowest point is 0.2 r under the bench top: for r = 0.5 the centre
    // is at 0.4 and the bottom at -0.1.
    o->transform.SetLocalPosition({c.x, r * 0.8f, c.z});
    // Braces evaluate their values left to right, so the three random draws keep a fixed order.
    o->transform.SetLocalEulerAngles({rnd.Range(-25.0f, 25.0f), rnd.Range(0.0f, 360.0f), rnd.Range(-20.0f, 20.0f)});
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
  // The wall's face at z = 6 is the reference for this room: shelf, brackets, skirting and frame
  // all end there.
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
    // The remainders vary the books without a random source: widths cycle through 0.55, 0.7 and
    // 0.85, heights run 4.2, 4.9, 5.6, 6.3 and then start again.
    float w = 0.55f + 0.15f * static_cast<float>((i * 7) % 3), h = 4.2f + 0.7f * static_cast<float>((i * 5) % 4);
    k.Box("Book", {x, 0, 1.2f}, {x + w, h, 5.3f}, PropMaterial("Cover", covers[i], nullptr, 0, 0.3f));
    // Moves on by the width plus a small gap. The six books take 4.5 in all, from -6.8 to -2.3,
    // which ends short of the shelf's edge at -1; more or wider books need that sum checked.
    x += w + 0.05f;
  }
  k.Box("BookFlat", {-10.5f, 0, 1.6f}, {-7.4f, 0.6f, 5.0f}, PropMaterial("Cover", covers[1], nullptr, 0, 0.3f));
  // Lies on the first flat book, whose top is at 0.6, and is a little smaller on each side.
  k.Box("BookFlat", {-10.3f, 0.6f, 1.8f}, {-7.6f, 1.1f, 4.8f}, PropMaterial("Cover", covers[3], nullptr, 0, 0.3f));
  // Table lamp on the left: turned base, stem, glowing shade.
  k.Turned("LampBase", {{0, 0}, {0, 1.3f}, {0.4f, 1.2f}, {0.8f, 0.5f}, {1.6f, 0.3f}, {1.6f, 0}}, {-21, 0, 3.2f}, brass);
  // Starts at 1.5 inside the base and ends at 6.1 inside the shade, which spans 5.0 to 8.2, so
  // neither joint shows.
  k.Turned("LampStem", {{0, 0}, {0, 0.15f}, {4.6f, 0.15f}, {4.6f, 0}}, {-21, 1.5f, 3.2f}, brass, 12);
  k.Turned("LampShade", {{0, 0}, {0, 2.4f}, {3.2f, 1.5f}, {3.2f, 0}}, {-21, 5.0f, 3.2f},
           Glow("ShadeGlow", {2.3f, 1.75f, 1.1f, 1}));
  // A plant pot near the wall.
  k.Turned("Pot", {{0, 0}, {0, 1.0f}, {2.0f, 1.3f}, {2.2f, 1.4f}, {2.2f, 0}}, {-17.2f, 0, 4.2f},
           PropMaterial("Terracotta", {0.72f, 0.36f, 0.22f, 1}, nullptr, 0, 0.2f), 32);
  auto leaf = PropMaterial("Leaf", {0.2f, 0.45f, 0.18f, 1}, nullptr, 0, 0.45f);
  Random rnd(43);
  for (int i = 0; i < 9; ++i) {
    float a = rnd.Range(0.0f, 2 * Mathf::PI), h = rnd.Range(2.3f, 4.4f);
    // The centres keep within 0.9 by 0.6 of the pot's axis, inside its rim radius of 1.4, and h
    // starts at 2.3, just above the rim at 2.2.
    Vec3 c{-17.2f + std::cos(a) * 0.9f, h, 4.2f + std::sin(a) * 0.6f};
    k.Turned("Leaf", {{0, 0}, {0.4f, 0.45f}, {1.1f, 0.35f}, {1.5f, 0}}, c, leaf, 10);
  }
  // A framed picture on the wall behind.
  k.Box("Frame", {-12, 9, 5.6f}, {-3, 15, 6}, PropMaterial("Frame", {0.1f, 0.08f, 0.07f, 1}, nullptr, 0, 0.6f));
  // The canvas sits 0.1 in front of the frame and is half a unit smaller on each side, which
  // leaves the dark border visible.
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
  k.Box("Track", {-40, 19, -2}, {20, 19.4f, -1.4f}, black, false);
  // Turned takes no shadow argument, so the flag is cleared on the renderer afterwards. The
  // fitting is 1.6 tall and reaches the track's underside at y = 19.
  k.Turned("Spot", {{0, 0}, {0, 0.6f}, {1.6f, 0.7f}, {1.6f, 0}}, {kPieceX, 17.4f, -1.7f}, black, 24)
      ->GetComponent<MeshRenderer>()->castShadows = false;
  k.Turned("SpotLens", {{0, 0}, {0, 0.55f}, {0.05f, 0.55f}, {0.05f, 0}}, {kPieceX, 17.35f, -1.7f},
           Glow("SpotLens", {4, 3.8f, 3.4f, 1}), 24)
      ->GetComponent<MeshRenderer>()->castShadows = false;
  MeshBuilder beam;
  // The beam falls behind the piece, a glow on the air between it and the wall.
  beam.AddRevolved({{0, 0.55f}, {17.4f, 3.6f}}, 48, {kPieceX, 0, 4.5f}, 1);
  SceneObject* cone = k.Add("SpotBeam", beam, Haze("Beam", {1, 0.97f, 0.9f, 0.035f}), false);
  // The beam is seen from inside as well.
  (void)cone;
  MeshBuilder pool;
  // A thin disc raised 0.01 above the plinth: level with the top, the two faces would flicker
  // against each other. Its radius of 3.1 keeps it inside the plinth's half width of 3.2.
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
  auto slat = PropMaterial("GardenTable", {1.15f, 1.05f, 0.95f, 1}, models::PlankTexture(256, 81), 0, 0.3f);
  auto iron = PropMaterial("Iron", {0.1f, 0.12f, 0.11f, 1}, nullptr, 0.7f, 0.5f);
  auto lawn = PropMaterial("Lawn", {0.36f, 0.52f, 0.22f, 1}, models::MottledTexture({0.55f, 0.8f, 0.35f, 1}, 0.35f, 128, 82), 0, 0.1f);
  auto hedge = PropMaterial("Hedge", {0.1f, 0.2f, 0.08f, 1}, models::MottledTexture({0.5f, 0.8f, 0.4f, 1}, 0.5f, 128, 83), 0, 0.1f);
  auto crown = PropMaterial("Crown", {0.13f, 0.25f, 0.1f, 1}, models::MottledTexture({0.6f, 0.85f, 0.45f, 1}, 0.5f, 128, 85), 0, 0.1f);
  auto sky = Glow("Sky", {0.56f, 0.74f, 1.0f, 1});
  // A slatted table: boards along x with gaps, on two iron trestles.
  for (int i = 0; i < 7; ++i) {
    // Boards 1.18 deep at a pitch of 1.3 leave gaps of 0.12; the last one ends at z = 5.38.
    float z0 = -3.6f + 1.3f * static_cast<float>(i);
    k.Box("TableSlat", {kPieceX - 11, -0.45f, z0}, {kPieceX + 11, 0, z0 + 1.18f}, slat);
  }
  k.Box("TableRail", {kPieceX - 10.5f, -0.95f, -3.4f}, {kPieceX + 10.5f, -0.45f, -3.0f}, iron);
  for (float x : {-9.0f, 8.4f})
    k.Box("TableLeg", {kPieceX + x, -12, -3.2f}, {kPieceX + x + 0.6f, -0.45f, 5.2f}, iron);
  k.Box("Lawn", {-150, -12.2f, -40}, {120, -12, 140}, lawn, false);
  k.Box("Hedge", {-150, -12, 55}, {120, -3, 62}, hedge, false);
  // The farthest surface, unlit so that its colour does not depend on the lights. The trees and
  // the sun are centred at smaller z, in front of it.
  k.Box("Sky", {-400, -60, 200}, {400, 200, 201}, sky, false);
  // A flower pot on the table.
  auto pot = PropMaterial("Pot", {0.66f, 0.34f, 0.22f, 1}, nullptr, 0, 0.25f);
  k.Turned("Pot", {{0, 0}, {0, 0.9f}, {1.8f, 1.2f}, {1.95f, 1.3f}, {1.95f, 0}}, {kPieceX + 7.2f, 0, 3.2f}, pot, 32);
  k.Turned("Soil", {{0, 0}, {0, 1.12f}, {0.05f, 1.12f}, {0.05f, 0}}, {kPieceX + 7.2f, 1.8f, 3.2f},
           PropMaterial("Soil", {0.2f, 0.13f, 0.08f, 1}, nullptr, 0, 0.05f), 24);
  const Rgba petals[] = {{1.0f, 0.35f, 0.45f, 1}, {1.0f, 0.85f, 0.2f, 1}, {0.95f, 0.95f, 1.0f, 1}};
  auto stem = PropMaterial("Stem", {0.22f, 0.45f, 0.18f, 1}, nullptr, 0, 0.2f);
  Random rnd(84);
  for (int i = 0; i < 7; ++i) {
    // The distance rr stays below the pot's radius, so stems rise from inside it.
    float a = rnd.Range(0.0f, 2 * Mathf::PI), rr = rnd.Range(0.1f, 0.75f), h = rnd.Range(1.2f, 2.4f);
    Vec3 base{kPieceX + 7.2f + std::cos(a) * rr, 1.8f, 3.2f + std::sin(a) * rr};
    k.Turned("Stem", {{0, 0}, {0, 0.06f}, {h, 0.05f}, {h, 0}}, base, stem, 6);
    // The stem's profile runs from 0 to h, so adding h to its base puts the blossom on the stem's
    // upper end.
    k.Turned("Flower", {{0, 0}, {0.15f, 0.45f}, {0.3f, 0.1f}, {0.32f, 0}}, base + Vec3{0, h, 0},
             PropMaterial("Petal", petals[i % 3], nullptr, 0, 0.3f), 10);
  }
  // Trees beyond the hedge: trunks and round crowns.
  for (int i = 0; i < 6; ++i) {
    float tx = -170 + 65 * static_cast<float>(i) + 8 * static_cast<float>(i % 2), tz = 150 + 14 * static_cast<float>(i % 3);
    // Size and depth both follow i modulo 3: sizes 14, 18, 22 stand at z = 150, 164, 178. The
    // farther trees are larger, which offsets some of their shrinking with distance.
    float size = 14 + 4 * static_cast<float>((i * 7) % 3);
    k.Turned("Trunk", {{0, 0}, {0, 1.6f}, {size * 1.2f, 1.0f}, {size * 1.2f, 0}}, {tx, -12, tz},
             PropMaterial("Bark", {0.28f, 0.2f, 0.14f, 1}, nullptr, 0, 0.1f), 12);
    std::vector<Vec2> c;
    for (int j = 0; j <= 14; ++j) {
      // Half a circle from bottom to top: the height goes from -size through 0 to size while the
      // radius goes 0, 1.05 size, 0, giving a slightly flattened ball.
      float t = Mathf::PI * static_cast<float>(j) / 14;
      c.push_back({-std::cos(t) * size, std::sin(t) * size * 1.05f});
    }
    // The centre is 4 above the trunk's top, so the trunk ends inside the crown. For size 14 the
    // trunk ends at y = 4.8 and the crown is centred at 8.8, its lower end at -5.2.
    k.Turned("Crown", c, {tx, size * 1.2f - 8, tz}, crown, 28);
  }
  // The sun, high on the left, for the bloom.
  k.Turned("Sun", {{-4, 0}, {-3, 2.6f}, {0, 4}, {3, 2.6f}, {4, 0}}, {-160, 110, 190}, Glow("Sun", {7, 6.4f, 5, 1}), 24);
}

// Like the other looks, sets selected fields and leaves the rest at PostProcessProfile's defaults.
// The threshold of 2 lies above plain white at 1 and below the bulb's red of 3.2, so the bulb can
// bloom without the whole bench glowing.
PostProcessProfile WorkshopLook() {
  PostProcessProfile p;
  p.exposure = 0.25f;
  p.bloomThreshold = 2.0f;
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
  // Slightly lower than in the other looks, because the lampshade's brightest channel is just 2.3.
  p.bloomThreshold = 1.9f;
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
  p.bloomThreshold = 2.0f;
  p.bloomIntensity = 0.6f;
  p.bloomRadius = 1.5f;
  p.vignetteIntensity = 0.6f;
  p.vignetteSmoothness = 0.45f;
  // The one look with a negative temperature; together with the strongest contrast and lowest
  // saturation of the four it sets the gallery apart from the warmer rooms.
  p.temperature = -0.1f;
  p.contrast = 1.18f;
  p.saturation = 0.92f;
  p.gain = {1.02f, 1.02f, 1.05f, 1};
  return p;
}

PostProcessProfile GardenLook() {
  PostProcessProfile p;
  p.exposure = 0.3f;
  p.bloomThreshold = 2.0f;
  p.bloomIntensity = 0.35f;
  p.bloomRadius = 3;
  p.vignetteIntensity = 0.18f;
  p.temperature = 0.08f;
  p.contrast = 1.06f;
  p.saturation = 0.95f;
  // A lift with more blue than red tints the darkest tones cool.
  p.lift = {0.01f, 0.02f, 0.03f, 1};
  return p;
}

}  // namespace

// A row's position is the scenery number, and the switch in BuildScenery must keep the same order.
// The table is built once, on the first call, so the profiles are shared by later callers.
const std::vector<SceneryDesign>& Designs() {
  static const std::vector<SceneryDesign> designs = {
      {"WorkshopBench", "Workshop", WorkshopLook()},
      {"LivingRoomShelf", "LivingRoom", LivingRoomLook()},
      {"GalleryPlinth", "Gallery", GalleryLook()},
      {"GardenTable", "Garden", GardenLook()},
  };
  return designs;
}

// BuildScenery does not apply a grading itself, so this has to run before a profile is looked up
// by name.
void RegisterProfiles() {
  for (const SceneryDesign& d : Designs()) PostProcessProfiles::Register(d.profileName, d.profile);
}

SceneObject* BuildScenery(Scene& scene, int nr, Transform* parent, int layer) {
  const auto& designs = Designs();
  // An invalid number returns null before an object is created, so nothing is left behind in the
  // scene.
  if (nr < 0 || nr >= static_cast<int>(designs.size())) return nullptr;
  SceneObject* root = scene.CreateObject(designs[static_cast<size_t>(nr)].name, parent);
  root->layer = layer;
  Kit k{scene, &root->transform, layer};
  switch (nr) {
    case 0: Workshop(k); break;
    case 1: LivingRoom(k); break;
    case 2: Gallery(k); break;
    // Number 3 lands here. A fifth row in Designs would pass the range check and get the garden
    // too, unless it is given its own case.
    default: Garden(k); break;
  }
  return root;
}

SceneObject* BuildLogo(Scene& scene, Transform* parent, int layer, float height, float* widthOut) {
  SceneObject* logo = scene.CreateObject("Logo", parent);
  logo->layer = layer;
  FontPtr font = Font::Default();
  // Without a font the caller gets an empty logo object and *widthOut is not written, so it should
  // hold a sensible value beforehand.
  if (!font) return logo;
  // Glyph quads on the font's atlas, laid out along x, facing the camera (−z).
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("LogoText");
  std::vector<Vec3> v;
  std::vector<Vec2> uv;
  std::vector<int> tri;
  // Font units to scene units: an ascent of 48 and a height of 2.4 give 0.05. The lower bound of 1
  // guards against dividing by zero.
  const float k = height / std::max(font->ascent(), 1.0f);
  float pen = 0;
  for (uint32_t cp : DecodeUtf8("Quernhollow")) {
    const Font::Glyph* g = font->Find(cp);
    // A letter the font lacks is left out without advancing the pen, so the next one closes up.
    if (!g) continue;
    // The index of this glyph's first corner, taken before the four corners are appended; the
    // triangle indices count from it.
    int b = static_cast<int>(v.size());
    v.insert(v.end(), {{(pen + g->x0) * k, g->y0 * k, 0}, {(pen + g->x0) * k, g->y1 * k, 0},
                       {(pen + g->x1) * k, g->y1 * k, 0}, {(pen + g->x1) * k, g->y0 * k, 0}});
    // Same corner order as the positions above; changing one without the other would twist or
    // mirror the letter.
    uv.insert(uv.end(), {{g->u0, g->v0}, {g->u0, g->v1}, {g->u1, g->v1}, {g->u1, g->v0}});
    tri.insert(tri.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    pen += g->advance;
  }
  // The width is the sum of the advances, so it includes the spacing after the last letter.
  const float w = pen * k;
  if (widthOut) *widthOut = w;
  // Centring has to wait until the full width is known. The origin ends up in the middle of the
  // text and the baseline at -height / 2.
  for (Vec3& p : v) p = {p.x - w * 0.5f, p.y - height * 0.5f, 0};
  mesh->SetVertices(std::move(v));
  mesh->SetUVs(std::move(uv));
  mesh->SetTriangles(std::move(tri));
  mesh->RecalculateNormals();
  // Light letters over a soft dark copy, legible on bright and dark sceneries alike.
  const struct {
    const char* name;
    Rgba color;
    // The shadow's offset grows with the text size. Its positive z puts it behind the letters as
    // seen from the camera.
    Vec3 offset;
  } layers[] = {{"LogoShadow", {0, 0, 0, 0.55f}, {height * 0.05f, -height * 0.05f, height * 0.02f}},
                {"LogoText", {1, 0.97f, 0.9f, 0.9f}, {0, 0, 0}}};
  for (const auto& l : layers) {
    auto mat = std::make_shared<Material>(ShaderKind::Sprite);
    mat->name = l.name;
    mat->mainTexture = font->atlas();
    mat->color = l.color;
    SceneObject* text = scene.CreateObject(l.name, &logo->transform);
    text->layer = layer;
    text->transform.SetLocalPosition(l.offset);
    // Both layers share one mesh, so a change to it would show in the letters and the shadow; the
    // materials are separate and differ in colour.
    text->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = text->AddComponent<MeshRenderer>();
    r->castShadows = false;
    r->SetSharedMaterial(mat);
  }
  return logo;
}

}  // namespace qh::sceneries

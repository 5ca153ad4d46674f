#pragma once
// The lathe, the chisels' handles, the sandpaper and the workshop around them, built from
// boxes and turned parts. Each mesh is modelled about its own origin as the turning scene
// places it: the lathe axis runs along x, the chisels point to +y, the camera looks along +z
// from the operator's side, so "behind" the piece (larger z) is the bed and the floor.
#include <memory>

#include "engine/core/Vec.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace qh {
class Scene;
class SceneObject;
class Transform;
}  // namespace qh

namespace qh::models {

using MeshPtr = std::shared_ptr<Mesh>;

// Layer of the props that a cut does not move: drawn once into the backdrop (and again when
// one of them moves).
inline constexpr int kStaticPropsLayer = 8;
inline constexpr unsigned kStaticPropsMask = 1u << kStaticPropsLayer;

// Origin on the axis at the chuck's face; the body lies at x < 0.
MeshPtr HeadstockMesh();
// Its steel: the spindle nose, the speed dial and the spindle lock (same origin).
MeshPtr HeadstockSpindleMesh();
// The maker's brass plate on its lid (same origin).
MeshPtr HeadstockBadgeMesh();
// Origin at the jaws' face (x = 0), body towards −x; it turns with the piece.
MeshPtr ChuckMesh();
// Bed ways from x = left to x = right, below the axis (towards +z).
MeshPtr LatheBedMesh(float left, float right);
// The ways' machined tops for the same bed.
MeshPtr LatheBedWaysMesh(float left, float right);
// Origin 1.7 to the right of the live centre's point (which touches the piece's end).
MeshPtr TailstockMesh();
// Its steel (same origin): the live centre, the quill, the handwheel and the quill lock.
MeshPtr TailstockSteelMesh();
// Front carriage: its origin is the top edge of the tool rest, centred along the rest of
// length restLength; the banjo hangs below (−y) and behind (+z).
MeshPtr CarriageFrontMesh(float restLength = 3.44f);
// Its steel (same origin): the rest's post and the clamp lever.
MeshPtr CarriageFrontSteelMesh();
// The tool rest bar alone (for the front carriage, a child of it).
MeshPtr ToolRestMesh(float restLength = 3.44f);
// Side carriage: a rest across the piece's right end face, origin at that face.
MeshPtr CarriageSideMesh();
// Its painted foot (same origin).
MeshPtr CarriageSideBaseMesh();
// Turned handle and its ferrule for a chisel of blade width w and thickness t: along −y from
// the tool's bottom edge, centred on x = w / 2.
MeshPtr ChiselHandleMesh(float w, float t);
MeshPtr ChiselFerruleMesh(float w, float t);
// The abrasive sheet held against the work: band at the top (y from h − 0.5 to h) and the
// folded sheet below it, in front of the tool's plane.
MeshPtr SandpaperMesh(float w, float h);
// Workshop floor far behind the lathe, with a bench and a tool box.
MeshPtr WorkshopFloorMesh();
MeshPtr WorkbenchMesh();

// A photographer's sweep for a piece one unit in radius lying along x at the origin: a floor
// just under it that curves up into a wall behind it (towards +z), wide enough for any view.
MeshPtr StudioSweepMesh();

MaterialPtr PropMaterial(const char* name, Rgba color, TexturePtr texture, float metallic, float gloss);

// Scene objects of the lathe and the workshop, placed for a piece whose axis passes through
// axisOrigin (the chuck's face) and whose right end is at worldRightX.
struct LatheObjects {
  SceneObject* root = nullptr;        // static props (headstock, bed, floor, bench)
  SceneObject* headstock = nullptr;
  SceneObject* bed = nullptr;
  SceneObject* floor = nullptr;
  SceneObject* bench = nullptr;
  SceneObject* tailstock = nullptr;   // moved by the tailstock component
  SceneObject* carriageFront = nullptr;
  SceneObject* toolRest = nullptr;    // child of carriageFront
  SceneObject* carriageRight = nullptr;
};
LatheObjects BuildLatheObjects(Scene& scene, Vec3 axisOrigin, float worldRightX);

// Gives a chisel object its handle and ferrule as children (the blade is the tool's own mesh).
void AddChiselHandle(Scene& scene, Transform& tool, float w, float t);
// The chuck as a child of the piece (so that it turns with it), at the piece's left end.
SceneObject* AddChuck(Scene& scene, Transform& piece);
// Makes the sandpaper sheet object ("GrainPaper"), a child of the tool.
SceneObject* AddGrainPaper(Scene& scene, Transform& tool, float w, float h);

// A scene object with a mesh and a material.
SceneObject* AddModel(Scene& scene, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material,
                      int layer = 0);

}  // namespace qh::models

#pragma once
// The room around the lathe: the back wall with a tool board of hanging turning tools, and a
// workbench in an alcove behind the tailstock. The turning camera looks down on the lathe
// (along +z, the floor at z = 12 below the axis, +y away from the operator), so the wall and
// the bench stand at +y, close enough behind the lathe to show at the top of the front view
// and at the edge of the side views. Coordinates are those of BuildLatheObjects: the origin
// on the axis at the chuck's face.
#include "content/models/LatheModels.h"

namespace qh::models {

// Where the room stands, in the lathe's coordinates.
struct WorkshopLayout {
  static constexpr float kFloorZ = 12;       // the floor, as WorkshopFloorMesh lays it
  static constexpr float kWallY = 3.9f;      // the wall behind the headstock and the piece
  static constexpr float kAlcoveX = 5.0f;    // from here on the wall steps back...
  static constexpr float kAlcoveWallY = 7.6f;  // ...to here, making room for the bench
  static constexpr float kBenchTopZ = 2.6f;  // the bench's working surface (up is -z)
};

// The wall: whitewashed brick over a plank wainscot, its face towards the lathe (-y); the
// step back into the alcove at kAlcoveX.
MeshPtr BackWallMesh();
MeshPtr SkirtingMesh();
// The board on the near wall, its face at kWallY - 0.25, and its pegs.
MeshPtr ToolBoardMesh();
// The tools that hang on the board (and lie on the bench), one mesh per material.
struct ToolMeshes {
  MeshPtr steel, wood, brass, saw;
};
ToolMeshes HangingToolMeshes();
// Top, legs, apron and shelf of the bench in the alcove.
MeshPtr WorkshopBenchMesh();
// Turned blanks and a bowl waiting on the bench.
MeshPtr BenchBlanksMesh();

// The room's scene objects, under one static root placed at axisOrigin.
struct WorkshopObjects {
  SceneObject* root = nullptr;
  SceneObject* wall = nullptr;
  SceneObject* toolBoard = nullptr;
  SceneObject* bench = nullptr;
};
WorkshopObjects BuildWorkshopObjects(Scene& scene, Vec3 axisOrigin);

// The workshop's lights: a warm key from above the operator's left shoulder (the one with
// shadows), a cool fill from the right, a rim grazing in from the wall's side that outlines
// the piece's far edge, and a dim sky over the room (up is -z).
void AddWorkshopLights(Scene& scene);

}  // namespace qh::models

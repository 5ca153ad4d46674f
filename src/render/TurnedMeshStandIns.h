#pragma once
// Lighter copies of a turned piece's mesh for drawing. A cut leaves hundreds of profile points
// along smooth curves and straight runs; every point is a ring of the mesh, and the renderer's
// cost grows with the rings while the picture does not change. The stand-ins keep only the
// rings where dropping one would move the surface (or its texture, normals, colours) by more
// than a tolerance, and the shadow stand-in also halves the vertices around each ring.
#include <cstddef>
#include <vector>

#include "engine/gfx/MeshComponents.h"

namespace qh {

class Mesh;

struct StandInTolerance {
  float position = 0.003f;  // world units off the full surface (a third of a pixel at 1080p)
  // Texture coordinates follow the position on a piece: as far off as the position is.
  float uv = 0.004f;
  // A cut's staircase of points tilts alternate rings' normals by about 0.012 either way.
  float normal = 0.04f;
  float colour = 1.0f / 255;
};

// The rings of `full` (laid out ring by ring, `perRing` vertices each, as WoodProfileRenderer
// lays them) to keep: the first, the last and every one whose removal moves a dropped ring off
// the straight run between its kept neighbours by more than `tol`. `attributes` false checks
// the positions only. Empty when `full` is not laid out so.
std::vector<size_t> KeptRings(const Mesh& full, int perRing, const StandInTolerance& tol, bool attributes);

// Fills `out` with stand-ins for `full` and records the version they were made from; a mesh
// not laid out ring by ring gets none (the full mesh is drawn).
void BuildTurnedStandIns(const Mesh& full, int perRing, MeshRenderer::StandIns& out);

}  // namespace qh

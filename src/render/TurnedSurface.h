#pragma once
// The surface of revolution the piece is drawn with, for anything else that is turned (the
// lathe's spindle, chuck, quill, handwheels). A profile of points (x along the axis, y the
// signed radius) is swept about the x axis: ring p, step k sits at (x, y sin a, y cos a).
#include <cstddef>
#include <vector>

#include "engine/core/Vec.h"

namespace qh {

// The angles of a ring of n steps, accumulated in single precision, and their sines and
// cosines. Every mesh built from one table agrees to the bit on where its vertices are.
struct RingTable {
  std::vector<float> angles, sines, cosines;
  // Rebuilds the table for n steps (nothing for n <= 0 or the size it already has).
  void Prepare(int n);
  int steps() const { return static_cast<int>(angles.size()); }
};

// Vertices per ring: the steps, plus a repeat of the first where the caller wants a seam
// column (so that texture coordinates can run from 0 to 1 around the ring).
inline size_t TurnedColumns(int steps, bool seam) { return static_cast<size_t>(steps) + (seam ? 1 : 0); }

// Lays out `count` rings into vertices[0 .. count * columns) and, for count >= 2, the
// 6 * steps * (count - 1) indices of the bands between them into triangles (offset by
// firstIndex). A band's winding faces away from the axis where the profile runs towards +x
// with y < 0, or towards -x with y > 0 (the piece's convention).
void BuildTurnedRings(const Vec2* points, size_t count, const RingTable& ring, bool seam, Vec3* vertices,
                      int* triangles, int firstIndex = 0);

// The normals of vertices laid out by BuildTurnedRings with the same table and seam: each
// ring's first normal is summed from the triangles around it as the engine's recalculation
// sums them (only the bands inside these rings count), the rest are that normal turned with
// the ring.
void TurnedRingNormals(const Vec3* vertices, size_t count, const RingTable& ring, bool seam, Vec3* normals);

}  // namespace qh

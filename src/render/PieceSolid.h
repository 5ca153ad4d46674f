#pragma once
// The turned piece as a closed solid for 3D printing and CAD: the profile revolved about the lathe
// axis into an indexed, watertight triangle mesh whose triangles face outward.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace qh {

struct PieceSolid {
  std::vector<Vec3> positions;  // model units: x along the axis, scaled
  std::vector<Vec2> uvs;        // one per position: the wood picture's planar projection
  std::vector<std::array<uint32_t, 3>> triangles;
};

// Refused profiles (nothing left to revolve, too few segments, an absurd scale).
class PieceSolidError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Real size of one profile unit for exported models and templates: a 5 x 2 blank is a 100 mm long
// piece of 80 mm diameter, a common spindle blank.
inline constexpr float kDefaultMillimetresPerUnit = 20.0f;

inline constexpr int kMinSolidSegments = 3;
inline constexpr int kMaxSolidSegments = 4096;

// profile: points in profile space (material at y <= 0, radius -y), in order along the outline;
// width/height: the blank, for the texture coordinates. Points above the axis count as on it.
PieceSolid BuildPieceSolid(const std::vector<Vec2>& profile, float width, float height, int segments, float scale);

// Volume enclosed by the solid's triangles (positive when they face outward).
double SignedVolume(const PieceSolid& solid);

inline constexpr const char* kStlHeader = "Quernhollow turned piece, millimetres";

// Binary STL (little-endian), one facet per triangle with its unit normal.
std::string StlBytes(const PieceSolid& solid, const std::string& name);
// A file name an OBJ or MTL statement can carry as it stands: readers split a statement at white
// space and end it at '#', and quoting is not understood by all, so white space, '#', quotes
// and control characters become '_'. Other names come back unchanged.
std::string ObjSafeFileName(const std::string& fileName);
// Wavefront OBJ with texture coordinates, naming material `materialName` from `mtlFileName`.
// Both names must be ObjSafeFileName's (std::invalid_argument otherwise).
std::string ObjText(const PieceSolid& solid, const std::string& mtlFileName, const std::string& materialName);
std::string MtlText(const std::string& materialName, const std::string& textureFileName);

// Builds the solid and writes it as binary STL at path (atomically); returns its triangle count.
// Throws PieceSolidError for a profile that is no solid, FileError when the file cannot be written.
size_t WritePieceStl(const std::vector<Vec2>& profile, float width, float height, int segments, float scale,
                     const std::string& path);

}  // namespace qh

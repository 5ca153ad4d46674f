#pragma once
// The wood pictures of every material number, drawn from seeds (nothing is loaded), and the
// "WoodMaterialNN" objects that carry them in a scene.
//
// A picture is a board cut through the pith: u runs along the lathe axis, v across the log,
// with the pith at v = 0.5, so rings run along u and the grain mappings reveal inner rings as
// the piece is cut deeper.
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "render/WoodMaterial.h"

namespace qh {

class Scene;

enum class WoodFamily { Wood, Resin, Metal };

struct WoodKind {
  int number;
  const char* name;
  WoodFamily family;
  qh::RingsType rings;
  float glossiness;
  float metallic;
};

inline constexpr int kWoodMaterialCount = 24;
inline constexpr int kWoodPictureSize = 1024;

// Material numbers 1 .. kWoodMaterialCount; null for any other number.
const WoodKind* FindWoodKind(int number);

// A knot of a picture: its heart at (u, v) in picture coordinates (0..1) and its half-extents
// along u and v; a pixel at (u, v) lies e = |((u - cu) / radiusU, (v - cv) / radiusV)| knot radii
// from the heart. Empty for materials without knots and unknown numbers.
struct WoodKnot {
  float u, v, radiusU, radiusV;
};
std::vector<WoodKnot> WoodKnots(int number);

// A fresh picture (not cached); deterministic for a number and size. Null for unknown numbers.
TexturePtr GenerateWoodPicture(int number, int size = kWoodPictureSize);
// The picture at full size, made on first use and kept for the life of the process.
TexturePtr WoodPicture(int number);
// Its blurred spinning picture (256 x 256), baked from WoodPicture on first use and kept.
TexturePtr WoodSpeedPicture(int number);
// The blur bake of a picture with the grain mapping of that material number (not cached).
TexturePtr BakeSpeedPicture(int number, const TexturePtr& picture, int width, int height);

// Adds the objects "WoodMaterial01" ... "WoodMaterial24", each with a configured WoodMaterial
// (its own materials; the pictures are shared by the process and made when a piece first
// wears them). Returns the material of number 1.
WoodMaterial* AddWoodMaterials(Scene& scene);

}  // namespace qh

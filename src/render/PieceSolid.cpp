/*
 * Revolves a turned profile about the x axis into a closed triangle mesh and turns that mesh into
 * binary STL or OBJ text, with MTL text for its material. AxisOutline closes the profile onto the
 * axis, BuildPieceSolid makes each outline point a ring or a single pole vertex and joins
 * neighbours, and SignedVolume settles which way the triangles face. The writers rely on shared
 * vertex indices and on uvs running parallel to positions.
 */
#include "render/PieceSolid.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Mathf.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InvariantNumber.h"
#include "profile/ProfileVolume.h"
#include "render/TextureRings.h"

namespace qh {

namespace {

// Radii up to this become exactly 0, the value BuildPieceSolid tests for when it looks for poles.
constexpr float kOnAxis = 1e-6f;

// The outline as (x, radius), closed onto the axis at both ends, repeats dropped.
std::vector<Vec2> AxisOutline(const std::vector<Vec2>& profile) {
  std::vector<Vec2> out;
  out.reserve(profile.size() + 2);
  auto add = [&](Vec2 p) {
    if (!out.empty() && out.back().x == p.x && out.back().y == p.y) return;
    out.push_back(p);
  };
  for (const Vec2& p : profile) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw PieceSolidError("the profile holds a point that is not a number");
    const float r = p.y < 0 ? -p.y : 0.0f;
    // A first point off the axis gets a centre point in front of it, and the last one gets the
    // same behind it after the loop. The profile (0,-1), (5,-1) becomes (0,0), (0,1), (5,1),
    // (5,0): a cylinder with both end faces.
    if (out.empty() && r > kOnAxis) add({p.x, 0});
    add({p.x, r <= kOnAxis ? 0.0f : r});
  }
  if (!out.empty() && out.back().y > 0) add({out.back().x, 0});
  return out;
}

void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutF32(std::string& s, float f) {
  uint32_t v;
  std::memcpy(&v, &f, sizeof v);
  PutU32(s, v);
}

}  // namespace

PieceSolid BuildPieceSolid(const std::vector<Vec2>& profile, float width, float height, int segments, float scale) {
  if (segments < kMinSolidSegments || segments > kMaxSolidSegments)
    throw PieceSolidError("segments must be from " + std::to_string(kMinSolidSegments) + " to " +
                          std::to_string(kMaxSolidSegments));
  if (!std::isfinite(scale) || scale <= 0) throw PieceSolidError("the scale must be a positive number");
  const std::vector<Vec2> outline = AxisOutline(profile);
  if (ProfileVolume(profile) <= 1e-9) throw PieceSolidError("no wood is left: the piece encloses no volume");

  PieceSolid solid;
  const TextureRingsStandard mapping;
  const float w = width > 0 ? width : 1.0f, h = height > 0 ? height : 1.0f;
  // Ring angles once; a point on the axis is one pole vertex, so the solid closes there.
  std::vector<float> cosA(segments), sinA(segments), alpha(segments);
  for (int j = 0; j < segments; ++j) {
    alpha[j] = static_cast<float>(2.0 * Mathf::PI * j / segments);
    cosA[j] = std::cos(alpha[j]);
    sinA[j] = std::sin(alpha[j]);
  }
  std::vector<uint32_t> first(outline.size());
  std::vector<bool> pole(outline.size());
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 p = outline[i];
    first[i] = static_cast<uint32_t>(solid.positions.size());
    pole[i] = p.y == 0;
    const int count = pole[i] ? 1 : segments;
    for (int j = 0; j < count; ++j) {
      solid.positions.push_back({p.x * scale, p.y * cosA[j] * scale, p.y * sinA[j] * scale});
      // The texture uses the unscaled point with y turned back to its profile sign, so the export
      // scale does not stretch the grain.
      solid.uvs.push_back(mapping.GetTextureUVs({p.x, -p.y}, w, h, alpha[j]));
    }
  }
  // The modulo leads the last step back to the ring's first vertex, so the seam shares its
  // vertices and leaves no gap.
  auto at = [&](size_t i, int j) { return pole[i] ? first[i] : first[i] + static_cast<uint32_t>(j % segments); };
  for (size_t i = 0; i + 1 < outline.size(); ++i) {
    if (pole[i] && pole[i + 1]) continue;  // a stretch along the axis encloses nothing
    for (int j = 0; j < segments; ++j) {
      const uint32_t a0 = at(i, j), a1 = at(i, j + 1), b0 = at(i + 1, j), b1 = at(i + 1, j + 1);
      // A quad between two rings becomes two triangles; at a pole two corners coincide and one
      // triangle is dropped. A cylinder of four outline points with 4 segments has 1 + 4 + 4 + 1 =
      // 10 vertices and 4 + 8 + 4 = 16 triangles.
      if (b0 != b1) solid.triangles.push_back({a0, b0, b1});
      if (a0 != a1) solid.triangles.push_back({a0, b1, a1});
    }
  }
  // The winding follows the direction of the outline, so one of the two directions comes out
  // inside out. The triangles agree with each other, so swapping two corners in all of them turns
  // the whole solid.
  if (SignedVolume(solid) < 0)
    for (auto& t : solid.triangles) std::swap(t[1], t[2]);
  return solid;
}

double SignedVolume(const PieceSolid& solid) {
  double sum = 0;
  // Adds six times the signed volume of the tetrahedron from the origin to each triangle; in a
  // closed mesh the parts outside the solid cancel.
  for (const auto& t : solid.triangles) {
    const Vec3 a = solid.positions[t[0]], b = solid.positions[t[1]], c = solid.positions[t[2]];
    sum += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) - double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
           double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
  }
  return sum / 6.0;
}

std::string StlBytes(const PieceSolid& solid, const std::string& name) {
  static_assert(std::endian::native == std::endian::little, "STL is little-endian");
  std::string out(80, ' ');
  std::memcpy(out.data(), name.data(), std::min<size_t>(name.size(), 80));
  // 80 header bytes, 4 for the count, then 50 per triangle: twelve 4-byte floats and two more
  // bytes. 16 triangles make 884 bytes.
  out.reserve(84 + solid.triangles.size() * 50);
  PutU32(out, static_cast<uint32_t>(solid.triangles.size()));
  for (const auto& t : solid.triangles) {
    const Vec3 a = solid.positions[t[0]], b = solid.positions[t[1]], c = solid.positions[t[2]];
    // In double: the turned steps make slivers whose float normals would point astray.
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
    const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A triangle without area gets a zero normal instead of a division by zero.
    const Vec3 n = len > 0 ? Vec3{float(nx / len), float(ny / len), float(nz / len)} : Vec3{0, 0, 0};
    for (Vec3 v : {n, a, b, c}) {
      PutF32(out, v.x);
      PutF32(out, v.y);
      PutF32(out, v.z);
    }
    out.append(2, '\0');
  }
  return out;
}

std::string ObjSafeFileName(const std::string& fileName) {
  std::string out = fileName;
  for (char& c : out) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up stay, so UTF-8 names survive; "my vase.mtl" becomes "my_vase.mtl".
    if (u <= 0x20 || u == 0x7f || c == '#' || c == '"' || c == '\'') c = '_';
  }
  return out;
}

namespace {

void RequireObjSafe(const std::string& name, const char* what) {
  if (name.empty() || name != ObjSafeFileName(name))
    throw std::invalid_argument(std::string(what) + " '" + name + "' cannot stand in an OBJ or MTL statement");
}

}  // namespace

std::string ObjText(const PieceSolid& solid, const std::string& mtlFileName, const std::string& materialName) {
  RequireObjSafe(mtlFileName, "material library");
  RequireObjSafe(materialName, "material name");
  std::string out = "# turned piece: x along the lathe axis\nmtllib " + mtlFileName + "\n";
  out.reserve(solid.positions.size() * 48 + solid.triangles.size() * 32);
  for (const Vec3& p : solid.positions)
    out += "v " + InvariantNumber::FormatFloat(p.x) + " " + InvariantNumber::FormatFloat(p.y) + " " +
           InvariantNumber::FormatFloat(p.z) + "\n";
  for (const Vec2& uv : solid.uvs)
    out += "vt " + InvariantNumber::FormatFloat(uv.x) + " " + InvariantNumber::FormatFloat(uv.y) + "\n";
  out += "usemtl " + materialName + "\n";
  for (const auto& t : solid.triangles) {
    out += "f";
    for (uint32_t i : t) {
      // OBJ counts from 1, and one number serves both lists because uvs has one entry per
      // position.
      const std::string n = std::to_string(i + 1);
      out += " " + n + "/" + n;
    }
    out += "\n";
  }
  return out;
}

std::string MtlText(const std::string& materialName, const std::string& textureFileName) {
  RequireObjSafe(materialName, "material name");
  RequireObjSafe(textureFileName, "texture");
  return "newmtl " + materialName + "\nKa 1 1 1\nKd 1 1 1\nKs 0.2 0.2 0.2\nNs 40\nmap_Kd " + textureFileName + "\n";
}

size_t WritePieceStl(const std::vector<Vec2>& profile, float width, float height, int segments, float scale,
                     const std::string& path) {
  // Built before the write, so a refused profile leaves a file already at path as it was.
  const PieceSolid solid = BuildPieceSolid(profile, width, height, segments, scale);
  FileSystem::WriteAllAtomic(path, StlBytes(solid, kStlHeader));
  return solid.triangles.size();
}

}  // namespace qh

// quernhollow-cli export PROJECT OUT.stl|OUT.obj: the turned piece as a closed solid for a 3D
// printer or a CAD program. OBJ comes with an .mtl and the wood picture beside it.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "content/wood/WoodPictures.h"
#include "engine/gfx/Texture.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InvariantNumber.h"
#include "progress/WoodProfileRepresentation.h"
#include "render/PieceSolid.h"

namespace {

// Runs as one straight pass: the arguments are sorted into options and file names, the stored
// piece is loaded, a PieceSolid is built from its points, width and height, and that solid is
// written as STL or OBJ according to the output's ending. Wrong arguments are refused before the
// project is read. An exception from loading, building or writing ends as one line through
// qhcli::Fail and status 1, so the summary on stdout appears only after the files are written.
constexpr const char* kUsage = "export PROJECT_FILE OUT.stl|OUT.obj [--segments N] [--scale MM_PER_UNIT]";

// The size test comes first because s.size() - tail.size() is unsigned and would wrap for a path
// shorter than the ending. The comparison is case-sensitive.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void Write(const std::string& path, const std::string& bytes) { qh::FileSystem::WriteAllAtomic(path, bytes); }

// Options may stand before, between or after the two file names, since whatever is not a known
// option lands in pos. A misspelt option lands there too and is then caught by the count of two.
int Run(const std::vector<std::string>& args) {
  std::vector<std::string> pos;
  int32_t segments = 128;
  float scale = qh::kDefaultMillimetresPerUnit;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--segments") {
      // The bound is tested first, so args[i + 1] is not read past the end when the option is the
      // last argument.
      if (i + 1 >= args.size() || !qh::InvariantNumber::ParseInt(args[i + 1], segments) ||
          segments < qh::kMinSolidSegments || segments > qh::kMaxSolidSegments)
        return qhcli::Fail("export: --segments needs a whole number from " + std::to_string(qh::kMinSolidSegments) +
                           " to " + std::to_string(qh::kMaxSolidSegments));
      ++i;
    } else if (args[i] == "--scale") {
      if (i + 1 >= args.size() || !qhcli::ParseScale(args[i + 1], scale))
        return qhcli::Fail("export: --scale needs millimetres per unit, a number above 0 and at most 1000");
      ++i;
    } else {
      pos.push_back(args[i]);
    }
  }
  if (pos.size() != 2) return qhcli::Fail(std::string("usage: ") + kUsage);
  const std::string& out = pos[1];
  const bool stl = EndsWith(out, ".stl"), obj = EndsWith(out, ".obj");
  if (!stl && !obj) return qhcli::Fail("export: the output must end in .stl or .obj, not '" + out + "'");

  qh::WoodProfileRepresentation project;
  try {
    project.LoadPieceFromPath(pos[0]);
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("export: cannot read the project: ") + e.what());
  }
  try {
    const qh::PieceSolid solid = qh::BuildPieceSolid(project.Points, project.Width, project.Height, segments, scale);
    if (stl) {
      Write(out, qh::StlBytes(solid, qh::kStlHeader));
    } else {
      // The .mtl and the picture are named in the files' statements: beside the model under a
      // name those statements can carry ("my vase.obj" refers to my_vase.mtl).
      const std::string stem = qh::FileSystem::FileName(out.substr(0, out.size() - 4));
      // The directory keeps its trailing slash: "out/vase.obj" gives "out/", and a bare "vase.obj"
      // gives an empty string, so the companions land beside the model in both cases.
      const std::string dir = out.substr(0, out.size() - qh::FileSystem::FileName(out).size());
      const std::string safe = qh::ObjSafeFileName(stem);
      const std::string mtl = dir + safe + ".mtl", picture = dir + safe + "_wood.jpg";
      qh::TexturePtr wood = qh::WoodPicture(project.MaterialNumber);
      // Checked before the first write, so an unknown material leaves no half-finished set of
      // files behind.
      if (!wood) return qhcli::Fail("export: the project's material " + std::to_string(project.MaterialNumber) + " is unknown");
      // The order is picture, .mtl, model: each file is written after the one it names, so a
      // failed write stops before the file that would refer to it.
      qh::FileSystem::WriteAllAtomic(picture, wood->EncodeToJPG(90));
      Write(mtl, qh::MtlText("wood", qh::FileSystem::FileName(picture)));
      // The material name "wood" must be the same one given to MtlText above, or the model would
      // name a material its .mtl does not define.
      Write(out, qh::ObjText(solid, qh::FileSystem::FileName(mtl), "wood"));
    }
    std::printf("%s: %zu triangles, volume %s mm3\n", out.c_str(), solid.triangles.size(),
                qh::InvariantNumber::FormatFloat(static_cast<float>(qh::SignedVolume(solid))).c_str());
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("export: ") + e.what());
  }
  return 0;
}

const qhcli::CommandRegistrar reg{{"export", kUsage, Run}};

}  // namespace

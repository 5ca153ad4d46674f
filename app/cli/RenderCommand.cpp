// Renders a project's piece offscreen (EGL, no display needed) and writes it as a JPEG.
#include <cstdio>
#include <string>

#include "backend/egl/EglRenderBackend.h"
#include "cli/Command.h"
#include "engine/io/FileSystem.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/PiecePicture.h"

namespace {

// Loads a project, has RenderPiecePicture draw it offscreen at the wanted size and writes the
// result in the format the file name asks for. The checks run from cheap to costly: arguments,
// output name, project, and only then the OpenGL backend. Loading and writing fail by exception,
// while the backend and the picture come back null with the reason in the shared error string;
// both ways end in qhcli::Fail.
int Run(const std::vector<std::string>& args) {
  std::vector<std::string> pos;
  int w = 1556, h = 1080;  // the game's project picture on a 1920 x 1080 screen
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--size") {
      // ParseSize fills w and h, which otherwise keep the default above. The smallest side is 1
      // here.
      if (i + 1 >= args.size() || !qhcli::ParseSize(args[i + 1], 1, w, h))
        return qhcli::Fail("render: --size needs WIDTHxHEIGHT between 1 and 8192");
      ++i;
    } else {
      pos.push_back(args[i]);
    }
  }
  if (pos.size() != 2) return qhcli::Fail("usage: render PROJECT_FILE OUT.jpg [--size WxH]");
  // Refused before the piece is built and drawn.
  if (const std::string fault = qhcli::PictureNameFault(pos[1]); !fault.empty()) return qhcli::Fail("render: " + fault);
  qh::WoodProfileRepresentation project;
  try {
    project.LoadPieceFromPath(pos[0]);
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("render: cannot read the project: ") + e.what());
  }
  std::string error;
  auto egl = qh::EglRenderBackend::Create(error);
  if (!egl) return qhcli::Fail("render: no usable OpenGL for offscreen rendering: " + error);
  qh::TexturePtr picture = qh::RenderPiecePicture(*egl, project, w, h, error);
  if (!picture) return qhcli::Fail("render: " + error);
  try {
    // Encoding and writing share one try block, so a failure of either is reported as a single
    // line and no success line follows.
    qh::FileSystem::WriteAllAtomic(pos[1], qhcli::PictureBytes(*picture, pos[1]));
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("render: ") + e.what());
  }
  std::printf("%s: %dx%d picture of material %d written with %s\n", pos[1].c_str(), w, h, project.MaterialNumber,
              egl->description().c_str());
  return 0;
}

const qhcli::CommandRegistrar reg{{"render", "render PROJECT_FILE OUT.jpg [--size WxH]", Run}};

}  // namespace

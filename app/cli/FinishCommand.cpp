// Finishes a project headless (EGL, no display) as the scene "Ready" does: posed in its scenery,
// scored when it is a level's project, saved with its picture and thumbnail.
#include <cstdio>
#include <optional>
#include <string>

#include "backend/egl/EglRenderBackend.h"
#include "cli/Command.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/FinishProject.h"

namespace {

// Takes a project through finishing in stages, each of which can end the run with one line on
// stderr: read the options, load the piece, create the offscreen backend, then hand everything to
// FinishProject. The backend is created late so that a wrong argument or an unreadable project is
// reported without needing OpenGL. FinishProject reports trouble through the error text of its
// result, and the paths, sizes and score are printed from that result only when the text is empty.
int Run(const std::vector<std::string>& args) {
  std::vector<std::string> pos;
  // Stays empty when the option is not given, so that FinishProject can tell "no choice" from
  // scenery 0.
  std::optional<int> scenery;
  int w = 1920, h = 1080;  // the screen the picture is taken on
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--scenery") {
      if (i + 1 >= args.size()) return qhcli::Fail("finish: --scenery needs a number");
      const std::string& v = args[++i];
      // Digits only and at most two of them: std::stoi below would throw on an empty or
      // non-numeric text and on a number too large for an int.
      if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos)
        return qhcli::Fail("finish: --scenery needs a number from 0 to 3, not '" + v + "'");
      scenery = std::stoi(v);
    } else if (args[i] == "--size") {
      if (i + 1 >= args.size() || !qhcli::ParseSize(args[i + 1], 16, w, h))
        return qhcli::Fail("finish: --size needs WIDTHxHEIGHT between 16 and 8192");
      ++i;
    } else {
      pos.push_back(args[i]);
    }
  }
  if (pos.size() != 1) return qhcli::Fail("usage: finish PROJECT_FILE [--scenery N] [--size WxH]");
  qh::WoodProfileRepresentation project;
  try {
    project.LoadPieceFromPath(pos[0]);
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("finish: cannot read the project: ") + e.what());
  }
  std::string error;
  auto egl = qh::EglRenderBackend::Create(error);
  if (!egl) return qhcli::Fail("finish: no usable OpenGL for offscreen rendering: " + error);
  qh::FinishResult r = qh::FinishProject(egl, project, w, h, scenery);
  if (!r.error.empty()) return qhcli::Fail("finish: " + r.error);
  std::printf("project %s\n", r.projectPath.c_str());
  std::printf("picture %s %dx%d\n", r.picturePath.c_str(), r.pictureWidth, r.pictureHeight);
  std::printf("thumbnail %s %dx%d\n", r.thumbnailPath.c_str(), r.thumbnailWidth, r.thumbnailHeight);
  // A negative level marks a project that belongs to no level, so there is no score or completion
  // to print for it.
  if (r.level >= 0)
    std::printf("score %.2f level %d %s scenery %d\n", static_cast<double>(r.score), r.level,
                r.completed ? "completed" : "not completed", r.scenery);
  else
    std::printf("score none (not a level's project) scenery %d\n", r.scenery);
  return 0;
}

const qhcli::CommandRegistrar reg{{"finish", "finish PROJECT_FILE [--scenery N] [--size WxH]", Run}};

}  // namespace

// Paints a project's piece with bands and patterns in the painting scene, offscreen (EGL),
// and writes the view as a JPEG.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "backend/egl/EglRenderBackend.h"
#include "cli/Command.h"
#include "content/paint/PaintPalette.h"
#include "content/paint/PaintPatterns.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InvariantNumber.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/PaintedPiecePicture.h"

namespace {

// Collects --band and --pattern options into a list of strokes, then loads the project and has
// RenderPaintedPiece draw the strokes on it offscreen. The helpers check one value each, a place
// along the piece or a colour, and Run turns their refusal into a message. The arguments and the
// output name are checked before the project is loaded, and the project is loaded before OpenGL is
// started, so the cheap failures come first.
constexpr const char* kUsage =
    "usage: paint PROJECT_FILE OUT.jpg [--band U COLOUR]... [--pattern U N]... [--size WxH]";

// The place is a fraction with both ends included: 0 and 1 pass, while 1.01, infinity and NaN are
// refused.
bool ParseU(const std::string& v, float& u) {
  return qh::InvariantNumber::ParseFloat(v, u) && std::isfinite(u) && u >= 0 && u <= 1;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A palette number, a palette name ("barn red") or #RRGGBB.
bool ParseColour(const std::string& v, qh::Rgba& out) {
  const auto& palette = qh::paint::Palette();
  // One or two digits are taken as an index into the palette. The length limit keeps std::stoul
  // from overflowing, and an index past the end fails here without being tried as a name.
  if (!v.empty() && v.size() <= 2 && v.find_first_not_of("0123456789") == std::string::npos) {
    const size_t n = std::stoul(v);
    if (n >= palette.size()) return false;
    out = palette[n].colour;
    return true;
  }
  // Exactly six hex digits after the '#', in either case, so the conversion below cannot throw.
  if (v.size() == 7 && v[0] == '#' && v.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
    const unsigned long rgb = std::stoul(v.substr(1), nullptr, 16);
    // Each byte is shifted down, masked and scaled to 0..1. "#FF8000" gives red 255/255 = 1, green
    // 128/255 = about 0.50 and blue 0, with alpha 1 for an opaque colour.
    out = {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
           static_cast<float>(rgb & 255) / 255, 1};
    return true;
  }
  // Both sides are lowered, so "Barn Red" finds "barn red". The first entry that matches wins.
  for (const auto& p : palette)
    if (Lower(p.name) == Lower(v)) {
      out = p.colour;
      return true;
    }
  return false;
}

int Run(const std::vector<std::string>& args) {
  std::vector<std::string> pos;
  // The strokes keep the order of the command line, bands and patterns mixed as they were given.
  std::vector<qh::PaintStroke> strokes;
  int w = 1280, h = 720;
  int bands = 0, patterns = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--size") {
      if (i + 1 >= args.size() || !qhcli::ParseSize(args[i + 1], 16, w, h))
        return qhcli::Fail("paint: --size needs WIDTHxHEIGHT between 16 and 8192");
      ++i;
    } else if (a == "--band" || a == "--pattern") {
      // Both options take two values, so two more arguments must exist: with five arguments, an
      // option at index 3 is refused because index 5 is past the end.
      if (i + 2 >= args.size()) return qhcli::Fail("paint: " + a + " needs a place along the piece and " +
                                                   (a == "--band" ? "a colour" : "a pattern number"));
      qh::PaintStroke s;
      if (!ParseU(args[i + 1], s.u))
        return qhcli::Fail("paint: the place along the piece must be a number from 0 to 1, not '" + args[i + 1] + "'");
      const std::string& v = args[i + 2];
      if (a == "--band") {
        s.kind = qh::PaintStroke::Kind::Band;
        if (!ParseColour(v, s.colour))
          return qhcli::Fail("paint: unknown colour '" + v + "': a palette number 0 to " +
                             std::to_string(qh::paint::Palette().size() - 1) + ", a palette name or #RRGGBB");
        ++bands;
      } else {
        s.kind = qh::PaintStroke::Kind::Pattern;
        const size_t count = qh::paint::PatternNames().size();
        // The tests run from left to right, so std::stoul sees only one or two digits and the
        // range check cannot throw.
        if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(v) >= count)
          return qhcli::Fail("paint: the pattern must be a number from 0 to " + std::to_string(count - 1) + ", not '" +
                             v + "'");
        s.pattern = std::stoi(v);
        ++patterns;
      }
      strokes.push_back(s);
      // Skips the two values; the loop's own step then moves past the option itself.
      i += 2;
    } else {
      pos.push_back(a);
    }
  }
  if (pos.size() != 2) return qhcli::Fail(kUsage);
  // Refused before the piece is built and drawn.
  if (const std::string fault = qhcli::PictureNameFault(pos[1]); !fault.empty()) return qhcli::Fail("paint: " + fault);
  qh::WoodProfileRepresentation project;
  try {
    project.LoadPieceFromPath(pos[0]);
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("paint: cannot read the project: ") + e.what());
  }
  std::string error;
  auto egl = qh::EglRenderBackend::Create(error);
  if (!egl) return qhcli::Fail("paint: no usable OpenGL for offscreen rendering: " + error);
  qh::PaintedPiece r = qh::RenderPaintedPiece(*egl, project, strokes, w, h);
  // A missing picture is the sign of failure, and the reason is then in r.error.
  if (!r.picture) return qhcli::Fail("paint: " + r.error);
  try {
    qh::FileSystem::WriteAllAtomic(pos[1], qhcli::PictureBytes(*r.picture, pos[1]));
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("paint: ") + e.what());
  }
  std::printf("%s: %dx%d picture of material %d with %d band(s) and %d pattern(s) written with %s\n", pos[1].c_str(),
              w, h, project.MaterialNumber, bands, patterns, egl->description().c_str());
  return 0;
}

const qhcli::CommandRegistrar reg{
    {"paint", "paint PROJECT_FILE OUT.jpg [--band U COLOUR]... [--pattern U N]... [--size WxH]", Run}};

}  // namespace

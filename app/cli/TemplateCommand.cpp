// quernhollow-cli template PROJECT OUT.svg: the half-profile at 1:1 with a centre line and a
// millimetre scale bar, printed and cut out of card to check a real piece on a real lathe.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InvariantNumber.h"
#include "progress/WoodProfileRepresentation.h"
#include "profile/ProfileVolume.h"
#include "render/PieceSolid.h"

namespace {

constexpr const char* kUsage = "template PROJECT_FILE OUT.svg [--scale MM_PER_UNIT]";
constexpr float kMargin = 10;  // mm around the drawing

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  return buf;
}

// Copies byte by byte into a new string, so an ampersand that starts an entity is not escaped a
// second time. Bytes of UTF-8 sequences pass through unchanged.
std::string EscapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The scale bar's length: the largest of 10, 20, 50, 100 mm that fits the drawing's width.
int ScaleBarMillimetres(float drawingWidth) {
  int bar = 10;
  // The lengths rise, so the last that fits wins: 60 mm of drawing gives 50. Below 20 mm the bar
  // stays at 10 even when the drawing is narrower, so the page width has to allow for the bar too.
  for (int b : {20, 50, 100})
    if (b <= drawingWidth) bar = b;
  return bar;
}

// Measures the profile, lays out the page from those bounds, then appends the elements in order.
// Points hold x along the axis and the radius as negative y, so at 10 mm per unit a point (3, -2)
// lies 20 mm above the centre line.
std::string TemplateSvg(const qh::WoodProfileRepresentation& project, float scale, const std::string& title) {
  float minX = 0, maxX = 0, maxR = 0;
  for (size_t i = 0; i < project.Points.size(); ++i) {
    const qh::Vec2 p = project.Points[i];
    // The first point seeds both ends, otherwise a profile running from x 2 to 5 would be measured
    // from 0. maxR can start at 0, because a positive y is drawn on the centre line.
    minX = i == 0 ? p.x : std::min(minX, p.x);
    maxX = i == 0 ? p.x : std::max(maxX, p.x);
    maxR = std::max(maxR, -p.y);
  }
  const float drawW = (maxX - minX) * scale, drawR = maxR * scale;
  const int bar = ScaleBarMillimetres(drawW);
  const std::string heading = title + " - 1:1, " + Num(scale) + " mm per unit - print at 100 %";
  const float headingW = 0.6f * 3.0f * static_cast<float>(heading.size());  // about 0.6 em a character
  // The widest part decides: 60 mm of drawing, 50 + 12 for the bar with its label and 50 heading
  // characters at 1.8 mm give 90, so the page is 110 mm wide.
  const float width = std::max({drawW, static_cast<float>(bar) + 12, headingW}) + 2 * kMargin;
  const float axisY = kMargin + 8 + drawR;  // 8 mm above for the title
  const float barY = axisY + 12;
  const float height = barY + 12;
  auto X = [&](float x) { return Num(kMargin + (x - minX) * scale); };
  // SVG's y grows downwards, so a negative y moves up the page. The largest radius ends 18 mm from
  // the top edge.
  auto Y = [&](float y) { return Num(axisY + std::min(y, 0.0f) * scale); };  // radius up from the centre line

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The viewBox repeats the millimetre size, which makes one drawing unit one millimetre. Changing
  // one pair without the other would spoil the 1:1 print.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "mm\" height=\"" + Num(height) +
         "mm\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\">\n";
  svg += "  <title>" + EscapeXml(title) + "</title>\n";
  svg += "  <text x=\"" + Num(kMargin) + "\" y=\"" + Num(kMargin + 4) +
         "\" font-family=\"sans-serif\" font-size=\"3\">" + EscapeXml(heading) + "</text>\n";
  svg += "  <polyline id=\"profile\" fill=\"none\" stroke=\"black\" stroke-width=\"0.3\" points=\"";
  for (size_t i = 0; i < project.Points.size(); ++i)
    svg += (i ? " " : "") + X(project.Points[i].x) + "," + Y(project.Points[i].y);
  svg += "\"/>\n";
  svg += "  <line id=\"centre\" x1=\"" + Num(kMargin - 5) + "\" y1=\"" + Num(axisY) + "\" x2=\"" +
         Num(kMargin + drawW + 5) + "\" y2=\"" + Num(axisY) +
         "\" stroke=\"black\" stroke-width=\"0.2\" stroke-dasharray=\"6 1.5 1 1.5\"/>\n";
  svg += "  <g id=\"scalebar\" stroke=\"black\" stroke-width=\"0.2\">\n";
  svg += "    <line x1=\"" + Num(kMargin) + "\" y1=\"" + Num(barY) + "\" x2=\"" + Num(kMargin + bar) + "\" y2=\"" +
         Num(barY) + "\"/>\n";
  for (int mm = 0; mm <= bar; ++mm) {
    // Tens are tested before fives, since a multiple of 10 is a multiple of 5 as well: 20 gets 3
    // mm, 15 gets 2, 16 gets 1.
    const float tick = mm % 10 == 0 ? 3.0f : (mm % 5 == 0 ? 2.0f : 1.0f);
    svg += "    <line x1=\"" + Num(kMargin + mm) + "\" y1=\"" + Num(barY) + "\" x2=\"" + Num(kMargin + mm) +
           "\" y2=\"" + Num(barY - tick) + "\"/>\n";
  }
  svg += "  </g>\n";
  svg += "  <text x=\"" + Num(kMargin + bar + 2) + "\" y=\"" + Num(barY) +
         "\" font-family=\"sans-serif\" font-size=\"3\">" + std::to_string(bar) + " mm</text>\n";
  svg += "</svg>\n";
  return svg;
}

int Run(const std::vector<std::string>& args) {
  std::vector<std::string> pos;
  float scale = qh::kDefaultMillimetresPerUnit;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--scale") {
      if (i + 1 >= args.size() || !qhcli::ParseScale(args[i + 1], scale))
        return qhcli::Fail("template: --scale needs millimetres per unit, a number above 0 and at most 1000");
      ++i;
    } else {
      // Unknown options land here too and count towards the two names expected below.
      pos.push_back(args[i]);
    }
  }
  if (pos.size() != 2) return qhcli::Fail(std::string("usage: ") + kUsage);
  if (!qhcli::HasExtension(pos[1], ".svg"))
    return qhcli::Fail("template: the output '" + pos[1] + "' must end in .svg, the drawing's format");
  qh::WoodProfileRepresentation project;
  try {
    project.LoadPieceFromPath(pos[0]);
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("template: cannot read the project: ") + e.what());
  }
  // Refuses a piece with practically no volume before the output file is touched.
  if (qh::ProfileVolume(project.Points) <= 1e-9)
    return qhcli::Fail("template: no wood is left: the piece has no outline to draw");
  const std::string title = project.Name ? *project.Name : qh::FileSystem::FileName(pos[0]);
  try {
    qh::FileSystem::WriteAllAtomic(pos[1], TemplateSvg(project, scale, title));
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("template: ") + e.what());
  }
  std::printf("%s: template at %s mm per unit\n", pos[1].c_str(), Num(scale).c_str());
  return 0;
}

const qhcli::CommandRegistrar reg{{"template", kUsage, Run}};

}  // namespace

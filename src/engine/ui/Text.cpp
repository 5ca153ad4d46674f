/*
 * Breaks UTF-8 text into lines and turns glyphs into textured quads for the draw list. AddQuads
 * gets the breaks from Lines at the rectangle's width, places the block by alignment and walks
 * each line with an advancing pen position. LineWidth measures for wrapping, alignment and
 * preferredWidth with the same scale the drawing uses, so measured and drawn widths agree.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace qh {

const FontPtr& Text::usedFont() {
  // Resolved anew on each call, so a changed font takes effect at once. The member keeps the font
  // alive behind the returned reference.
  resolved_ = font ? font : Font::Default();
  return resolved_;
}

float Text::LineWidth(const std::string& line) {
  const FontPtr& f = usedFont();
  if (!f) return 0;
  // A fontSize of 16 with a pixelHeight of 32 gives k = 0.5, so an advance of 20 adds 10. Code
  // points without a glyph add nothing.
  float k = fontSize / f->pixelHeight(), w = 0;
  for (uint32_t cp : DecodeUtf8(line))
    if (const Font::Glyph* g = f->Find(cp)) w += g->advance * k;
  return w;
}

std::vector<std::string> Text::Lines(float width) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    // A newline at the end of the text yields a final empty line.
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!wrap || width <= 0 || LineWidth(para) <= width) {
      out.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string tryLine = line.empty() ? word : line + " " + word;
        // Breaks only when the line already holds something, so a single word wider than the width
        // stays whole and sticks out.
        if (!line.empty() && LineWidth(tryLine) > width) {
          out.push_back(line);
          line = word;
        } else {
          line = tryLine;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      out.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

float Text::preferredWidth() {
  float w = 0;
  // Width 0 turns wrapping off, leaving the widest line between newlines.
  for (auto& l : Lines(0)) w = std::max(w, LineWidth(l));
  return w;
}

void Text::AddQuads(UiDrawList& out, const Mat4& m, const Rect& r, Rgba tint) {
  const FontPtr& f = usedFont();
  if (!f || text.empty()) return;
  Rgba c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  float k = fontSize / f->pixelHeight();
  float lineH = (f->ascent() - f->descent() + f->lineGap()) * k * lineSpacing;
  auto lines = Lines(r.width);
  float blockH = lineH * static_cast<float>(lines.size());
  int a = static_cast<int>(alignment);
  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2 and row
  // 1.
  int col = a % 3, row = a / 3;
  // y grows upwards. A middle-aligned block 40 high around centre 0 has its top at 20.
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockH * 0.5f : r.yMin() + blockH;
  float y = top - f->ascent() * k;
  for (auto& line : lines) {
    float w = LineWidth(line);
    float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    for (uint32_t cp : DecodeUtf8(line)) {
      const Font::Glyph* g = f->Find(cp);
      if (!g) continue;
      // A glyph without area adds no quad but still moves the pen.
      if (g->x1 > g->x0 && g->y1 > g->y0) {
        float x0 = x + g->x0 * k, x1 = x + g->x1 * k, y0 = y + g->y0 * k, y1 = y + g->y1 * k;
        out.quads.push_back(MakeQuad(m, {Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}},
                                     {Vec2{g->u0, g->v0}, Vec2{g->u0, g->v1}, Vec2{g->u1, g->v1}, Vec2{g->u1, g->v0}},
                                     f->atlas(), c));
      }
      x += g->advance * k;
    }
    y -= lineH;
  }
}

}  // namespace qh

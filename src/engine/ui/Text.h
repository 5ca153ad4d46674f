#pragma once
// A label: UTF-8 text laid out in the rectangle in lines (wrapped at spaces unless
// overflow is allowed), drawn from a font atlas.
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace qh {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 14;  // canvas units from the top of one line to the next at lineSpacing 1
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  FontPtr font;  // null: the default font

  const FontPtr& usedFont();
  // Lines as laid out for a width (no wrapping for width <= 0 or without wrap).
  std::vector<std::string> Lines(float width);
  float LineWidth(const std::string& line);
  float preferredWidth();

  void AddQuads(UiDrawList& out, const Mat4& toScreen, const Rect& local, Rgba tint) override;

 private:
  FontPtr resolved_;
};

}  // namespace qh

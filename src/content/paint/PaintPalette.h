#pragma once
// The painting scene's palette: wood stains, milk paints and metallic paints a turner uses.
#include <vector>

#include "engine/core/Color.h"

namespace qh::paint {

enum class PaintKind { Stain, MilkPaint, Metallic };

struct PaintColour {
  const char* name;
  PaintKind kind;
  Rgba colour;
};

const std::vector<PaintColour>& Palette();
std::vector<Rgba> PaletteColours();

}  // namespace qh::paint

/*
 * Serves a fixed table of paints, grouped as stains, then milk paints, then metallics. Palette
 * builds the table on its first call and hands out a reference to that one copy; PaletteColours
 * walks it and copies out the bare colours, so index i means the same paint in both.
 */
#include "content/paint/PaintPalette.h"

namespace qh::paint {

const std::vector<PaintColour>& Palette() {
  // A local static is initialised once, even with several threads calling, and lives until the
  // program ends, so callers may keep the reference.
  static const std::vector<PaintColour> palette = {
      {"Golden Oak", PaintKind::Stain, {0.74f, 0.5f, 0.2f, 1}},
      {"Cherry", PaintKind::Stain, {0.55f, 0.2f, 0.12f, 1}},
      {"Mahogany", PaintKind::Stain, {0.42f, 0.14f, 0.1f, 1}},
      {"Walnut", PaintKind::Stain, {0.33f, 0.22f, 0.13f, 1}},
      {"Ebony", PaintKind::Stain, {0.1f, 0.08f, 0.07f, 1}},
      {"Weathered Grey", PaintKind::Stain, {0.5f, 0.49f, 0.46f, 1}},
      {"Barn Red", PaintKind::MilkPaint, {0.62f, 0.13f, 0.1f, 1}},
      {"Pumpkin", PaintKind::MilkPaint, {0.86f, 0.45f, 0.15f, 1}},
      {"Mustard", PaintKind::MilkPaint, {0.83f, 0.66f, 0.2f, 1}},
      {"Buttermilk", PaintKind::MilkPaint, {0.95f, 0.9f, 0.74f, 1}},
      {"Snow White", PaintKind::MilkPaint, {0.97f, 0.97f, 0.95f, 1}},
      {"Sage Green", PaintKind::MilkPaint, {0.55f, 0.62f, 0.45f, 1}},
      {"Forest Green", PaintKind::MilkPaint, {0.16f, 0.33f, 0.2f, 1}},
      {"Federal Blue", PaintKind::MilkPaint, {0.15f, 0.24f, 0.42f, 1}},
      {"Robin's Egg", PaintKind::MilkPaint, {0.5f, 0.76f, 0.78f, 1}},
      {"Lamp Black", PaintKind::MilkPaint, {0.05f, 0.05f, 0.05f, 1}},
      {"Gold", PaintKind::Metallic, {0.9f, 0.72f, 0.3f, 1}},
      {"Silver", PaintKind::Metallic, {0.8f, 0.81f, 0.83f, 1}},
      {"Copper", PaintKind::Metallic, {0.8f, 0.45f, 0.28f, 1}},
      {"Bronze", PaintKind::Metallic, {0.6f, 0.44f, 0.2f, 1}},
  };
  return palette;
}

// Builds a new vector on each call; name and kind are dropped, so find them at the same index in
// Palette().
std::vector<Rgba> PaletteColours() {
  std::vector<Rgba> c;
  for (const PaintColour& p : Palette()) c.push_back(p.colour);
  return c;
}

}  // namespace qh::paint

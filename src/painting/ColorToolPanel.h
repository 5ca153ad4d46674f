#pragma once
// The palette: one element per colour; choosing one closes the palette, shows the colour in
// the current-colour box and lets a drag paint bands.
#include <vector>

#include "engine/core/Color.h"
#include "painting/ToolPanel.h"

namespace qh {

class ColorToolElement;
class CurrentPaintingBox;

class ColorToolPanel : public ToolPanel {
 public:
  std::vector<Rgba> Colors;
  qh::CurrentPaintingBox* CurrentPaintingBox = nullptr;

  void GenerateElements() override;
  void SelectColor(ColorToolElement& e);
  // The chosen colour (white for an empty palette).
  Rgba GetColor() const;
};

class ColorToolElement : public Component {
 public:
  Rgba Color{1, 1, 1, 1};
  ColorToolPanel* colorToolPanel = nullptr;
  int nr = 0;

  void Start() override;
  // The element's first child image shows the colour.
  void UpdateColor();
  void ColorSelected();
};

}  // namespace qh

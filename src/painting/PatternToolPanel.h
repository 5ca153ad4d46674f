#pragma once
// The pattern picker: one element per pattern with its preview; choosing one marks it and
// keeps the panel open; the pattern is stamped when a touch is lifted over the piece.
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "painting/ToolPanel.h"

namespace qh {

class PatternToolElement;

class PatternToolPanel : public ToolPanel {
 public:
  std::vector<TexturePtr> Textures;
  std::vector<SpritePtr> SpritesView;  // previews, in the same order

  void GenerateElements() override;
  void SelectPattern(PatternToolElement& e);
  // The chosen pattern, or null.
  TexturePtr GetPattern() const;
};

class PatternToolElement : public Component {
 public:
  TexturePtr tesxture;
  SpritePtr spriteView;
  PatternToolPanel* patternToolPanel = nullptr;
  int nr = 0;

  void Start() override;
  void UpdatePattern();
  void ColorSelected();
};

}  // namespace qh

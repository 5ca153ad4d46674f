#pragma once
// Stamp patterns for the painting scene, drawn in code: 64 x 64 tiles with alpha that repeat
// seamlessly upwards (a stamp runs up the whole paint layer), x along the lathe axis.
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace qh::paint {

inline constexpr int kPatternSize = 64;

// Names in order: "Dots", "Stars", "Zigzag", ...
const std::vector<std::string>& PatternNames();
// A fresh tile of pattern n (0-based); null past the last one.
TexturePtr GeneratePattern(int n);
// The tile over a light wood tone, for the picker.
TexturePtr PatternPreview(const Texture& pattern);

struct PatternSet {
  std::vector<TexturePtr> textures;
  std::vector<SpritePtr> previews;
};
// Every pattern and its preview, made once per process.
const PatternSet& Patterns();

}  // namespace qh::paint

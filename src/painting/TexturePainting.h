#pragma once
// A small pixel painter over one texture: fills, mixed rectangles (the colour bands) and
// stamps of another picture (the patterns). Made for each operation; it owns nothing.
#include "engine/core/Color.h"
#include "engine/gfx/Texture.h"

namespace qh {

class TexturePainting {
 public:
  explicit TexturePainting(TexturePtr texture) : texture(std::move(texture)) {}

  TexturePtr texture;
  // A stamp that runs past the top edge continues from the bottom row.
  bool verticalLoop = true;

  // Marks the whole picture for upload.
  void Apply();
  // Marks only the columns [x, x + w) of every row for upload (what a stroke changed).
  void ApplyColumns(int x, int w);

  void FillColor(const Rgba& color);
  static void FillColor(const TexturePtr& texture, const Rgba& color);
  // Copies all pixels of source; a source of another size is resampled to this size.
  void ReplaceTexture(const Texture& source);

  // Each channel times 255, truncated and clamped to a byte, packed as a raw ARGB cell: the
  // struct's fields in memory order read (alpha, red, green, blue).
  static Rgba32 ColorToRgba32(const Rgba& c);
  // Colour B laid over A by mix; the alphas add up.
  static Rgba GetMixColor(const Rgba& A, const Rgba& B, float mix);

  // Fills wx by wy pixels from (px, py) in raw memory with the packed colour; with mix every
  // byte moves from its old value towards the colour's by color.a (truncated). Clipped at
  // the right and top edges; negative starts are clipped to 0.
  void DrawRectangle(int px, int py, int wx, int wy, const Rgba& color, bool mix);
  // Stamps source with its bottom-left pixel at (px, py): columns past the right edge are
  // cut off, rows past the top wrap to the bottom once (verticalLoop) or are skipped.
  void CopyFromOtherTexture(const Texture& source, int px, int py, bool mix);
};

}  // namespace qh

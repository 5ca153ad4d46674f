#pragma once
// A picture of a project's piece in the painting scene after a list of strokes, drawn by any
// render backend: painting checked without a window.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/gfx/Texture.h"

namespace qh {

class RenderBackend;
class WoodProfileRepresentation;

struct PaintStroke {
  enum class Kind { Band, Pattern };
  Kind kind = Kind::Band;
  float u = 0;       // along the piece, 0 .. 1
  Rgba colour;       // bands
  int pattern = 0;   // patterns: its number
};

// A band is a finger held still on the piece for this many frames.
inline constexpr int kStrokeFrames = 10;

struct PaintedPiece {
  TexturePtr picture;  // the painting scene's view without its controls
  TexturePtr layer;    // the paint layer after the strokes
  std::string error;   // why there is no picture
};

PaintedPiece RenderPaintedPiece(RenderBackend& backend, const WoodProfileRepresentation& project,
                                const std::vector<PaintStroke>& strokes, int width, int height);

}  // namespace qh

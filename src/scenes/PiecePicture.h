#pragma once
// A picture of a project's piece on the lathe, drawn by any render backend.
#include <string>

#include "engine/gfx/Texture.h"

namespace qh {

class RenderBackend;
class WoodProfileRepresentation;

// Layer the piece is drawn on while its picture is taken (to find it in the picture).
inline constexpr int kPiecePictureLayer = 9;

// Renders the piece at width x height. Null with a one-line reason when the project cannot
// be shown (unknown material, no profile) or when the piece is missing from the result
// (a renderer that drew nothing).
TexturePtr RenderPiecePicture(RenderBackend& backend, const WoodProfileRepresentation& project, int width, int height,
                              std::string& error);

// Pixels of `picture` (same size as `mask`) where the piece-only mask differs from its clear colour.
int CountPiecePixels(const Texture& mask, Rgba32 clear);

}  // namespace qh

#pragma once
// Pictures for the turning scene's widgets, drawn in code: soft discs for the knobs and
// rounded panels for buttons and tips.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace qh::ui {

// A filled disc with a darker rim and a smooth edge; transparent outside.
TexturePtr DiscTexture(int size, Rgba fill, Rgba rim, float rimShare = 0.12f);
// A rounded rectangle with a soft edge; transparent in the corners.
TexturePtr RoundedRectTexture(int width, int height, float radius, Rgba fill, Rgba border);
SpritePtr SpriteOf(TexturePtr texture, const char* name);

// The working end of a blade from its outline (tool-local, tip towards +y): the top part of
// the outline, about as tall as `tipShare` times its width, filled and fitted into a square
// picture of `size` pixels with a darker rim; transparent around it.
TexturePtr OutlineIcon(const std::vector<Vec2>& outline, int size, Rgba fill, Rgba rim, float tipShare = 1.6f);
// Pictograms of the three views: 0 from the front (the piece lying along the lathe, the tool
// below it), 1 from the right and 2 from the left (the end face, the tool at its side).
TexturePtr ViewIcon(int view, int size);
// A phone held upright with an arrow turning it onto its side.
TexturePtr TurnPhoneIcon(int size);

}  // namespace qh::ui

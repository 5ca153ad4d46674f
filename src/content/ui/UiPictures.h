#pragma once
// Pictures for the turning scene's widgets, drawn in code: soft discs for the knobs and
// rounded panels for buttons and tips.
#include "engine/core/Color.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace qh::ui {

// A filled disc with a darker rim and a smooth edge; transparent outside.
TexturePtr DiscTexture(int size, Rgba fill, Rgba rim, float rimShare = 0.12f);
// A rounded rectangle with a soft edge; transparent in the corners.
TexturePtr RoundedRectTexture(int width, int height, float radius, Rgba fill, Rgba border);
SpritePtr SpriteOf(TexturePtr texture, const char* name);

}  // namespace qh::ui

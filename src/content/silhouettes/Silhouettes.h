#pragma once
// The 76 target silhouettes of the level mode, generated from their designs.
//
// A silhouette's sprite vertices are its outline in sprite units, each vertex doubled, so that
// the pairwise midpoints the scoring takes (times the standard scale) give back the profile
// outline with its corners intact: V = Q0 Q0 Q1 Q1 ... gives Q0, (Q0+Q1)/2, Q1, ...
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/gfx/Sprite.h"

namespace qh {

constexpr int kSilhouetteCount = 76;
// Silhouette units to profile units; the scoring's standard scale.
constexpr float kSilhouetteScale = 0.3515f;
// Pixels of a silhouette picture per profile unit.
constexpr float kSilhouettePixelsPerProfileUnit = 48;

struct SilhouetteBlank {
  float width = 0;
  float height = 0;
};

// "Silhouette07" for 7; sprite names key the scoring's cache, so they are unique.
std::string SilhouetteName(int spriteNr);

// The blank the silhouette was drawn for: that of the first level showing it, or a blank of
// the free mode for the few that no level shows. Zero size outside 0..75.
SilhouetteBlank SilhouetteBlankFor(int spriteNr);

// Corner-exact outline in profile space: from the axis at the left end, down the end face,
// along the mantle, up to the axis at the right end. Empty outside 0..75.
std::vector<Vec2> SilhouetteKeyOutline(int spriteNr);

// Sprite vertices (sprite units) whose converted midpoints at `scale` are the outline with a
// midpoint inserted between consecutive points. Empty for an empty outline.
std::vector<Vec2> SpriteVerticesForProfilePoints(const std::vector<Vec2>& outline, float scale);

// Picture of a profile outline for a blank, the solid of revolution seen from the side (both
// halves about the axis) on a transparent ground. It covers the blank with a small border;
// pivot is the fraction of the picture at the profile's origin (left end, on the axis) and
// pixelsPerUnit the pixels of one sprite unit.
TexturePtr RenderSilhouettePicture(const std::vector<Vec2>& keyOutline, SilhouetteBlank blank,
                                   Vec2* pivot, float* pixelsPerUnit);

// A new sprite with vertices, name, pivot and pixels-per-unit; its picture is drawn when
// withPicture. nullptr outside 0..75.
SpritePtr MakeSilhouetteSprite(int spriteNr, bool withPicture = true);

// Shared sprite for a silhouette, made on first request and kept. nullptr outside 0..75.
SpritePtr SilhouetteSprite(int spriteNr);
// All of them, indexed by sprite number: what a scene's FromsCollection holds.
std::vector<SpritePtr> SilhouetteSprites();

// Makes the silhouettes the level catalogue's sprite source, so that scenes and tools that
// score a level find them. Call once at start-up.
void InstallSilhouettes();

}  // namespace qh

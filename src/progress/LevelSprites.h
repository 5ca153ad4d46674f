#pragma once
// The target silhouettes are content, which builds on this layer; progress never links it.
// Content installs a source once (before scenes or tools need the pictures); a scene's
// FromsCollection may replace LevelSprites at any time.
#include <vector>

#include "engine/gfx/Sprite.h"

namespace qh {

class LevelCollection;

// All silhouettes, indexed by SpriteNr.
using LevelSpriteSource = std::vector<SpritePtr> (*)();

void SetLevelSpriteSource(LevelSpriteSource source);  // nullptr removes it
LevelSpriteSource GetLevelSpriteSource();

// Fills collection.LevelSprites from the installed source when it is empty. True when the
// collection holds sprites afterwards.
bool EnsureLevelSprites(LevelCollection& collection);

}  // namespace qh

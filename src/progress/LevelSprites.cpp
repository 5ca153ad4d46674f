/*
 * Holds one process-wide source function, which is called only while a collection's list is empty,
 * so sprites already there are kept.
 */
#include "progress/LevelSprites.h"

#include "progress/LevelCollection.h"

namespace qh {

namespace {
LevelSpriteSource g_source = nullptr;
}

void SetLevelSpriteSource(LevelSpriteSource source) { g_source = source; }

LevelSpriteSource GetLevelSpriteSource() { return g_source; }

bool EnsureLevelSprites(LevelCollection& collection) {
  if (collection.LevelSprites.empty() && g_source) collection.LevelSprites = g_source();
  return !collection.LevelSprites.empty();
}

}  // namespace qh

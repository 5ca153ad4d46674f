#pragma once
// One entry of the level catalogue: a blank, the target silhouette and the finished pose.
#include <cstdint>

#include "profile/SharedTypes.h"
#include "progress/TransformSimple.h"

namespace qh {

struct Level {
  WoodShape Shape;        // name absent
  int32_t SpriteNr = 0;   // index into LevelCollection::LevelSprites
  qh::TransformSimple transformSimple;
  bool UseDefaultTransform = false;
  int32_t SceneryNr = 0;
  int32_t LevelNr = 0;

  Level() = default;
  // Shape from the blank, default transform on, scenery 0, zero pose.
  Level(int32_t levelNr, int32_t spriteNr, int32_t materialNr, float width, float height)
      : SpriteNr(spriteNr), UseDefaultTransform(true), LevelNr(levelNr) {
    Shape.materialNumber = materialNr;
    Shape.width = width;
    Shape.height = height;
  }

  Level& SetScenery(int32_t sceneryNr, const qh::TransformSimple& pose, bool useDefaultTransform) {
    SceneryNr = sceneryNr;
    transformSimple = pose;
    UseDefaultTransform = useDefaultTransform;
    return *this;
  }
};

}  // namespace qh

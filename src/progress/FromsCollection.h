#pragma once
// Hands the scene's silhouette pictures to the level catalogue when its scene starts.
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace qh {

class FromsCollection : public Component {
 public:
  std::vector<SpritePtr> Forms;  // indexed by SpriteNr

  void Start() override { SetGlobalForms(); }
  // LevelSprites becomes a new list holding Forms, in order.
  void SetGlobalForms();
};

}  // namespace qh

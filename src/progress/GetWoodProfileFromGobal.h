#pragma once
// Puts the current project onto the piece of a scene that shows one.
#include "engine/scene/Component.h"

namespace qh {

class GetWoodProfileFromGobal : public Component {
 public:
  void Start() override;
};

}  // namespace qh

#pragma once
// Quits the game while the back key (Escape) is held, where the platform lets it.
#include "engine/scene/Component.h"

namespace qh {

class EscEndGame : public Component {
 public:
  void Update() override;
};

}  // namespace qh

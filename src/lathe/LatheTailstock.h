#pragma once
// The tailstock: stays just beyond the piece's right end.
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class Tool;
class WoodProfile;

class LatheTailstock : public Component {
 public:
  qh::Tool* Tool = nullptr;
  qh::WoodProfile* WoodProfile = nullptr;
  bool EnableMoving = true;

  void Update() override;
};

}  // namespace qh

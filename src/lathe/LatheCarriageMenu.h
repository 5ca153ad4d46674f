#pragma once
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class WoodProfile;

// The menu scene's carriage, placed from the blank's size.
class LatheCarriageMenu : public Component {
 public:
  qh::WoodProfile* woodProfile = nullptr;
  Vec3 positionStart{};

  void Start() override;
  void Update() override;
};

}  // namespace qh

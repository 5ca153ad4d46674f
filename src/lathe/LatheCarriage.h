#pragma once
// The front-view carriage: slides along the piece with the tool.
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class Tool;
class WoodProfile;

class LatheCarriage : public Component {
 public:
  qh::Tool* Tool = nullptr;
  qh::WoodProfile* WoodProfile = nullptr;
  bool EnableMoving = true;
  float Width = 3.44f;  // the carriage's length along the piece

  void Update() override;
  // Carriage centre for a tool at toolX over a piece spanning minX..maxX (world).
  static float CarriageX(float toolX, float minX, float maxX, float width);
};

}  // namespace qh

#pragma once
// Keeps the silhouette display beside the piece as the turning camera moves: one placement
// for the front view, one for the two side views.
#include "engine/scene/Component.h"

namespace qh {

class Camera;
class Tool;

class FormPositioner : public Component {
 public:
  qh::Camera* Camera = nullptr;  // scene settings
  qh::Tool* Tool = nullptr;

  void Update() override;
};

}  // namespace qh

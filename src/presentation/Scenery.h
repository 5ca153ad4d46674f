#pragma once
// One setting the finished piece can stand in, with its own post-processing look.
#include <string>

#include "engine/scene/Component.h"

namespace qh {

class AutoBackground;
class Camera;

class Scenery : public Component {
 public:
  std::string PostEffectsProfile;  // a registered PostProcessProfile name
  qh::AutoBackground* autoBackground = nullptr;
  Camera* mainCam = nullptr;

  // The camera of "Main Camera" and the scene's AutoBackground, where not set.
  void SetParameters();
  // Shows the scenery, gives the cameras its look and renders the backdrop again.
  void Enable();
  void Disable();
};

}  // namespace qh

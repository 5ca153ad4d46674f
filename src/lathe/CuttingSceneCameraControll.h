#pragma once
// Places the turning scene's camera for each view and glides it, in one second, to fit the
// piece after cuts change its size: the height in the front view, the horizontal position in
// the side views (which share one placement, rolled by 90 degrees).
#include "engine/scene/Component.h"

namespace qh {

class AutoBackground;
class Camera;
class EasingAlongLine;
class WoodProfile;

class CuttingSceneCameraControll : public Component {
 public:
  qh::Camera* Camera = nullptr;
  EasingAlongLine* Eaging = nullptr;
  AutoBackground* autoBackground = nullptr;

  void Start() override;

  void ChangeCameraToFrontCutting(const WoodProfile& profile);
  void ChangeCameraToRightCutting(const WoodProfile& profile);
  void ChangeCameraToLeftCutting(const WoodProfile& profile) { ChangeCameraToRightCutting(profile); }
  void CorrectCameraToWoodProfileFront(const WoodProfile& woodProfile);
  void CorrectCameraToWoodProfileLeft(const WoodProfile& woodProfile);
  float GetCameraYPosForFrontOrientation(const WoodProfile& woodProfile) const;
  // The side-view x, despite the name.
  float GetCameraXPosForFrontOrientation(const WoodProfile& woodProfile) const;

 private:
  void LinkParts();
  void Glide(float x, float y);
  void StopGlide();
  EasingAlongLine* linkedEasing_ = nullptr;  // the easing whose end step is installed
};

}  // namespace qh

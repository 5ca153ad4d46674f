#include "lathe/CuttingSceneCameraControll.h"

#include <algorithm>
#include <limits>

#include "engine/gfx/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "geometry/Easing.h"
#include "presentation/AutoBackground.h"
#include "profile/WoodProfile.h"

namespace qh {

void CuttingSceneCameraControll::Start() {
  autoBackground = scene().FindObjectOfType<AutoBackground>();
  LinkParts();
}

void CuttingSceneCameraControll::LinkParts() {
  if (!Camera) Camera = GetComponent<qh::Camera>();
  if (!Eaging) Eaging = GetComponent<EasingAlongLine>();
  // An easing handed over by the scene needs the end-of-glide step as much as one found here.
  if (!Eaging || linkedEasing_ == Eaging) return;
  linkedEasing_ = Eaging;
  EasingAlongLine* easing = Eaging;
  easing->OnEndEasing = [this, easing] {
    if (!autoBackground) return;
    // The glide's last step follows this call in the same frame: take it now, so that the
    // backdrop is drawn from where the camera comes to rest.
    easing->Updatevalues();
    autoBackground->RefreshImage();
    autoBackground->EnableAutoBackground();
  };
}

float CuttingSceneCameraControll::GetCameraYPosForFrontOrientation(const WoodProfile& woodProfile) const {
  // An empty profile counts as one point on the axis.
  float minY = woodProfile.Points->empty() ? 0.0f : std::numeric_limits<float>::max();
  for (const auto& p : *woodProfile.Points) minY = std::min(minY, p->position.y);
  float y = (minY - 0.61f) + 1.5f;
  return std::min(y, -0.61f);
}

float CuttingSceneCameraControll::GetCameraXPosForFrontOrientation(const WoodProfile& woodProfile) const {
  float maxX = woodProfile.Points->empty() ? 0.0f : std::numeric_limits<float>::lowest();
  for (const auto& p : *woodProfile.Points) maxX = std::max(maxX, p->position.x);
  return maxX + 2.34f - 5.0f;
}

void CuttingSceneCameraControll::StopGlide() {
  LinkParts();
  if (!Eaging || !Eaging->IsRunning) return;
  // A glide left running would carry the new view's camera back toward the old view's end
  // point; the placement wins, and the backdrop that the glide switched off comes back.
  Eaging->IsRunning = false;
  if (autoBackground) autoBackground->EnableAutoBackground();
}

void CuttingSceneCameraControll::ChangeCameraToFrontCutting(const WoodProfile& profile) {
  StopGlide();
  transform().SetPosition({-0.55f, GetCameraYPosForFrontOrientation(profile), -20});
  transform().SetEulerAngles({0, 0, 0});
}

void CuttingSceneCameraControll::ChangeCameraToRightCutting(const WoodProfile& profile) {
  StopGlide();
  transform().SetPosition({GetCameraXPosForFrontOrientation(profile), -1.1f, -12});
  transform().SetEulerAngles({0, 0, 90});
}

void CuttingSceneCameraControll::Glide(float x, float y) {
  LinkParts();
  if (!Eaging) return;
  if (autoBackground) autoBackground->DisableAutoBackground();
  Vec3 p = transform().position();
  Eaging->ChangeRotation = false;
  Eaging->ChangePosition = true;
  Eaging->Duration = 1;
  Eaging->EndPosition = {x, y, p.z};
  Eaging->StartEasing();
}

void CuttingSceneCameraControll::CorrectCameraToWoodProfileFront(const WoodProfile& woodProfile) {
  LinkParts();
  float y = GetCameraYPosForFrontOrientation(woodProfile);
  Vec3 p = transform().position();
  if (y == p.y || (Eaging && Eaging->IsRunning)) return;
  Glide(p.x, y);
}

void CuttingSceneCameraControll::CorrectCameraToWoodProfileLeft(const WoodProfile& woodProfile) {
  LinkParts();
  float x = GetCameraXPosForFrontOrientation(woodProfile);
  Vec3 p = transform().position();
  if (x == p.x || (Eaging && Eaging->IsRunning)) return;
  Glide(x, p.y);
}

}  // namespace qh

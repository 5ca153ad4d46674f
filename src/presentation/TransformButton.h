#pragma once
// The posing mode switch: while selected the scene is drawn live and the posing panels show;
// leaving the mode renders the backdrop again with the new pose.
#include <vector>

#include "engine/scene/Component.h"

namespace qh {

class AutoBackground;
class Camera;
class RectTransform;
class SceneObject;

class TransformButton : public Component {
 public:
  bool isSelect = false;
  std::vector<SceneObject*> ObjectsToShow, ObjectsToHide, ObjectsToHideIfDisable;
  AutoBackground* autoBackground = nullptr;
  // While posing, the view slides up until the piece stands above this panel (as far as the
  // screen's top allows), so the posing panel does not hide the piece it poses.
  qh::Camera* viewCamera = nullptr;
  RectTransform* keepViewAbove = nullptr;
  SceneObject* piece = nullptr;

  void Update() override;
  void ChangeIsSelect();
  void RefreshAutoBackground();
  void UnSelect();
  void UnselectAndCancel();

 private:
  void FrameView();
  int framedWidth_ = 0, framedHeight_ = 0;
};

}  // namespace qh

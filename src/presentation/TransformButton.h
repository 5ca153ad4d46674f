#pragma once
// The posing mode switch: while selected the scene is drawn live and the posing panels show;
// leaving the mode renders the backdrop again with the new pose.
#include <vector>

#include "engine/scene/Component.h"

namespace qh {

class AutoBackground;
class SceneObject;

class TransformButton : public Component {
 public:
  bool isSelect = false;
  std::vector<SceneObject*> ObjectsToShow, ObjectsToHide, ObjectsToHideIfDisable;
  AutoBackground* autoBackground = nullptr;

  void ChangeIsSelect();
  void RefreshAutoBackground();
  void UnSelect();
  void UnselectAndCancel();
};

}  // namespace qh

#pragma once
// Decides whether a finished level counts as completed (score above 95) and shows the
// matching widgets and message.
#include <vector>

#include "engine/scene/Component.h"

namespace qh {

class FormCompare;
class SceneObject;
class Text;

class LevelCompletedControll : public Component {
 public:
  std::vector<SceneObject*> showOnCompletedObjects;  // scene settings
  std::vector<SceneObject*> hideOnCompletedObjects;
  FormCompare* formCompare = nullptr;
  Text* description = nullptr;

  // Scores once; false without a FormCompare.
  bool isLevelCompleted();
  void SetLevelCompletedComponents();
};

}  // namespace qh

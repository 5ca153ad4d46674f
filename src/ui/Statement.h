#pragma once
// A timed on-screen message: shows its text widget for some seconds, then hides it.
#include <string>

#include "engine/scene/Component.h"

namespace qh {

class SceneObject;
class Text;

class Statement : public Component {
 public:
  Text* textComponent = nullptr;  // this object's own when not set

  void SetText(const std::string& text);
  // Shows the widget now and hides it `time` seconds later. Each call hides on its own
  // schedule, so the earliest running wait also hides a newer message.
  void ShowStatement(float time);

  void Start() override;

 private:
  Text* Widget();
  Routine HideAfter(float seconds, SceneObject* widget);
};

}  // namespace qh

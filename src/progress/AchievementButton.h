#pragma once
// One achievement badge of the main menu: grey before its level range, a filling ring with
// the share passed inside it, full behind it.
#include <string>

#include "engine/scene/Component.h"

namespace qh {

class Image;
class Text;

class AchievementButton : public Component {
 public:
  enum class State { Unactive = 0, Active = 1, Completed = 2 };

  float Percent = 0;  // 0..100 inside the badge's range
  State CurrentState = State::Unactive;
  Image* UnactiveImage = nullptr;  // found among the children when the badge starts
  Image* ActiveImage = nullptr;
  Image* CompletedImage = nullptr;  // a fill image
  Text* PercentText = nullptr;

  void Start() override;
  void Update() override { Refresh(); }
  void Refresh();

  // The fill amount as a whole percentage, "45%".
  static std::string FormatPercent(float fill);
};

}  // namespace qh

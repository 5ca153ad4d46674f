#pragma once
// Makes a slider snap to preferred values when it comes near them.
#include <vector>

#include "engine/scene/Component.h"

namespace qh {

class Slider;

class SuperSlider : public Component {
 public:
  std::vector<float> MagnetizedValues;  // in priority order: the first in reach wins
  float MagnetizeDistanceValue = 1;
  bool ExecEvOnStart = false;
  qh::Slider* Slider = nullptr;

  void Start() override;
  void Update() override;
};

}  // namespace qh

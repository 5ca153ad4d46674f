/*
 * Each frame the slider moves to the first listed value within reach, bounds included: at distance
 * 1, 4.2 snaps to 5. Start can fire the change event once, giving listeners the initial value.
 */
#include "ui/SuperSlider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

namespace qh {

void SuperSlider::Start() {
  Slider = GetComponent<qh::Slider>();
  if (ExecEvOnStart && Slider) Slider->onValueChanged.Invoke(Slider->value());
}

void SuperSlider::Update() {
  if (!Slider) return;
  float v = Slider->value();
  for (float m : MagnetizedValues)
    if (m - MagnetizeDistanceValue <= v && v <= m + MagnetizeDistanceValue) {
      Slider->SetValue(m);
      return;
    }
}

}  // namespace qh

#pragma once
// The scene-fade transition: a colour covers the screen, the named scene loads under it and
// the colour clears again. Speed 1 takes kSeconds each way; twice the speed, half the time.
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace qh {

class Engine;
class Image;

// False (and the scene unchanged) when the name is not registered.
bool FadeToScene(Engine& engine, const std::string& scene, Rgba color, float speed = 1);

class SceneFade : public Component {
 public:
  static constexpr float kSeconds = 0.6f;
  Image* cover = nullptr;
  Rgba color{1, 1, 1, 1};
  float speed = 1;
  std::string target;  // empty: the fading in on the new scene
  float alpha = 0;

  void Update() override;
};

}  // namespace qh

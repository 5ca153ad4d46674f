#pragma once

namespace qh {

struct Time {
  float deltaTime = 0;        // seconds of the current frame
  float time = 0;             // seconds since the engine started
  float fixedDeltaTime = 0.02f;
  float fixedTime = 0;              // time of the last fixed step
  float maximumDeltaTime = 1.0f / 3;  // a longer frame gets only this much of fixed steps
  long frameCount = 0;
};

struct Screen {
  int width = 1280;   // pixels
  int height = 720;
  float dpi = 96;
};

}  // namespace qh

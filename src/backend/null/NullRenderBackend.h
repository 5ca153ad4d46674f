#pragma once
// Draws nothing. A camera's target reads back as the camera's clear colour, so code that
// renders pictures runs the same path in tests as in the game.
#include "engine/gfx/RenderBackend.h"

namespace qh {

class NullRenderBackend : public RenderBackend {
 public:
  // Keep the screen as a picture of the clear colour (ReadScreen). Off, a frame costs only
  // the walk over the cameras, which is what benchmarks of the game want to leave out.
  bool keepScreen = true;

  const char* name() const override { return "null"; }
  void RenderFrame(Engine& engine) override;
  void RenderCamera(Engine& engine, Camera& camera) override;
  // The clear colour of the last screen camera of the last frame, at screen size.
  TexturePtr ReadScreen() override { return screen_; }
  long framesRendered() const { return frames_; }

 private:
  TexturePtr screen_;
  long frames_ = 0;
};

}  // namespace qh

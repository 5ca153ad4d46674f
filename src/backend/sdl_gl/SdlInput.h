#pragma once
// Turns SDL events into the engine's input: mouse, fingers (the first finger also drives
// the pointer, as a touch screen does) and keys, with the device's back key as Escape.
#include <map>

#include <SDL.h>

#include "engine/core/Vec.h"

namespace qh {

class Input;

class SdlInput {
 public:
  // Window size in SDL's coordinates (points) and the drawable size in pixels, which differ
  // on high-DPI screens.
  void SetViewSize(int windowW, int windowH, int pixelW, int pixelH);
  // Feeds one event; true if it asks the application to close.
  bool Feed(const SDL_Event& e, Input& input);

  Vec2 WindowToPixels(float x, float y) const;      // SDL window coordinates, origin top left
  Vec2 NormalisedToPixels(float x, float y) const;  // finger coordinates 0..1, origin top left
  int activeFingers() const { return static_cast<int>(fingers_.size()); }

 private:
  int FingerIndex(SDL_FingerID id, bool create);
  int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
  std::map<SDL_FingerID, int> fingers_;
  bool primaryDown_ = false;
  SDL_FingerID primary_ = 0;
  bool mouseDown_ = false;
};

}  // namespace qh

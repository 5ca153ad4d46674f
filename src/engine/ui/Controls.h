#pragma once
// On-screen controls by the name of their scene object, for scripted input and tests:
// the control is operated through the engine's input like a player's finger would.
#include <string_view>

#include "engine/core/Rect.h"

namespace qh {

class Engine;
class SceneObject;

// A component that keeps controls out of view (a drawer that slides away) implements this,
// so that scripted input brings a control into view, as a player would, before pressing it.
class RevealsControls {
 public:
  virtual ~RevealsControls() = default;
  // Brings `control`, held under this component's object, onto the screen at once.
  virtual void Reveal(SceneObject& control) = 0;
};

// The first active widget object (one with a rectangle under an active canvas) of that
// name across the loaded scenes, or null.
SceneObject* FindControl(const Engine& engine, std::string_view name);
// The control's bounding rectangle in screen pixels, after revealing it (see RevealsControls);
// false when there is none.
bool ControlScreenRect(const Engine& engine, std::string_view name, Rect& out);
// Queues the pointer onto the control's centre and presses it (the release is up to the
// caller, a frame or more later). False, and nothing queued, when there is no such control.
bool QueuePressControl(Engine& engine, std::string_view name);

}  // namespace qh

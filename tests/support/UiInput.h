#pragma once
// Pressing on-screen controls by name through the real input path (pointer over the
// control's centre, button down for one frame, up the next).
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/ui/Controls.h"

namespace qh::testing {

// Two frames: press, then release at the same place. Fails the test when the control is missing.
inline ::testing::AssertionResult ClickControl(Engine& engine, const std::string& name, float dt = 0.02f) {
  if (!QueuePressControl(engine, name)) return ::testing::AssertionFailure() << "no control named \"" << name << "\"";
  engine.Frame(dt);
  engine.input.QueueRelease();
  engine.Frame(dt);
  return ::testing::AssertionSuccess();
}

// Pointer or finger to a screen point, pressed and released over two frames.
inline void TapAt(Engine& engine, Vec2 p, float dt = 0.02f) {
  engine.input.QueuePress(p);
  engine.Frame(dt);
  engine.input.QueueRelease();
  engine.Frame(dt);
}

}  // namespace qh::testing

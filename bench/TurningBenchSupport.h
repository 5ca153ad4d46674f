// The turning scene's benchmarks start alike: the narrow chisel grabbed and pulled far into the
// spinning wood until its edge bites.
#pragma once

#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Engine.h"
#include "lathe/CuttingSceneController.h"

namespace qhbench {

// Returns where the tool stands once it bites, to put it back there before each timed frame.
inline qh::Vec3 PullChiselIntoTheWood(qh::Engine& engine, qh::CuttingSceneController& ctl, float dt) {
  auto* motion = ctl.Tool->GetComponent<qh::MoveToolByMouse>();
  qh::Camera* cam = qh::Camera::main(engine);
  const qh::Vec3 s = cam->WorldToScreenPoint(ctl.Tool->transform().position());
  engine.input.QueuePress({s.x + 40, s.y});
  engine.Frame(dt);
  engine.input.QueueMouseMove({s.x + 40, s.y + 400});
  for (int i = 0; i < 600 && motion->cuttingPoints.empty(); ++i) engine.Frame(dt);
  engine.Frame(dt);
  return ctl.Tool->transform().position();
}

}  // namespace qhbench

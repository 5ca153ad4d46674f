#include "engine/gfx/RenderBackend.h"

#include "engine/gfx/Camera.h"
#include "engine/scene/Engine.h"

namespace qh {

void UseRenderBackend(Engine& engine, RenderBackendPtr backend) {
  RenderBackend* raw = backend.get();
  engine.SetService<RenderBackend>(std::move(backend));
  if (raw)
    engine.onRender = [raw](Engine& e) { raw->RenderFrame(e); };
  else
    engine.onRender = nullptr;
}

RenderBackend* CurrentRenderBackend(const Engine& engine) { return engine.GetService<RenderBackend>(); }

bool RenderCameraOnce(Camera& camera) {
  Engine& engine = camera.engine();
  RenderBackend* b = CurrentRenderBackend(engine);
  if (!b) return false;
  b->RenderCamera(engine, camera);
  return true;
}

}  // namespace qh

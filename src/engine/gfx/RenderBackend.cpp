/*
 * Hands a backend to the engine as a service and hooks it to onRender.
 */
#include "engine/gfx/RenderBackend.h"

#include "engine/scene/Engine.h"

namespace qh {

void UseRenderBackend(Engine& engine, RenderBackendPtr backend) {
  // Taken before the move below, which leaves backend null.
  RenderBackend* raw = backend.get();
  engine.SetService<RenderBackend>(std::move(backend));
  if (raw)
    engine.onRender = [raw](Engine& e) { raw->RenderFrame(e); };
  else
    engine.onRender = nullptr;
}

RenderBackend* CurrentRenderBackend(const Engine& engine) { return engine.GetService<RenderBackend>(); }

}  // namespace qh

#pragma once
// What draws the scenes: the window's GL renderer, the offscreen one, or the null one of the
// tests. The engine only knows this interface; the backends live in src/backend.
#include <memory>

#include "engine/gfx/Texture.h"

namespace qh {

class Camera;
class Engine;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  // One frame: the cameras of CamerasByDepth (serving one-off render requests), then the widgets.
  virtual void RenderFrame(Engine& engine) = 0;
  // Draws one camera now; a camera with a target texture gets its readback filled.
  virtual void RenderCamera(Engine& engine, Camera& camera) = 0;
  // The last frame drawn to the screen (rows from the bottom), or null if there is none.
  virtual TexturePtr ReadScreen() = 0;
};

using RenderBackendPtr = std::shared_ptr<RenderBackend>;

// Makes the backend draw every frame of the engine.
void UseRenderBackend(Engine& engine, RenderBackendPtr backend);
RenderBackend* CurrentRenderBackend(const Engine& engine);

}  // namespace qh

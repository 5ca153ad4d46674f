#pragma once
// The GL renderer on an offscreen EGL context: no window and no display server needed.
// The screen is a multisampled framebuffer of the engine's screen size; ReadScreen reads it.
#include <memory>
#include <string>

#include "engine/gfx/RenderBackend.h"

namespace qh {

namespace egl {
class EglContext;
}
namespace gl {
class GlRenderer;
}

class EglRenderBackend : public RenderBackend {
 public:
  // Null and a one-line reason when there is no usable EGL device or OpenGL 3.3.
  static std::shared_ptr<EglRenderBackend> Create(std::string& error);
  ~EglRenderBackend() override;

  const char* name() const override { return "egl"; }
  void RenderFrame(Engine& engine) override;
  void RenderCamera(Engine& engine, Camera& camera) override;
  TexturePtr ReadScreen() override;
  gl::GlRenderer& renderer() { return *renderer_; }
  // "Mesa / llvmpipe (...) / 4.5 (Core Profile) ..." for logs.
  std::string description() const;

 private:
  EglRenderBackend() = default;
  std::unique_ptr<egl::EglContext> context_;
  std::unique_ptr<gl::GlRenderer> renderer_;
};

}  // namespace qh

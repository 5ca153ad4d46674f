/*
 * Joins an EGL context to a GlRenderer and forwards the drawing calls to it. Create makes the
 * context current before Init issues GL calls, and the destructor frees the two in the reverse
 * order. The forwarding methods bind nothing themselves and count on that context still being
 * current.
 */
#include "backend/egl/EglRenderBackend.h"

#include "backend/egl/EglContext.h"
#include "backend/gl/GlRenderer.h"

namespace qh {

std::shared_ptr<EglRenderBackend> EglRenderBackend::Create(std::string& error) {
  std::shared_ptr<EglRenderBackend> b(new EglRenderBackend());
  b->context_ = egl::EglContext::Create(egl::ContextApi::DesktopCore33, error);
  if (!b->context_) return nullptr;
  b->renderer_ = std::make_unique<gl::GlRenderer>(true);
  if (!b->renderer_->Init(error)) return nullptr;
  return b;
}

EglRenderBackend::~EglRenderBackend() {
  // The renderer's GL objects go while the context is still current.
  if (context_) context_->MakeCurrent();
  renderer_.reset();
  context_.reset();
}

void EglRenderBackend::RenderFrame(Engine& engine) { renderer_->RenderFrame(engine); }
void EglRenderBackend::RenderCamera(Engine& engine, Camera& camera) { renderer_->RenderCamera(engine, camera); }
TexturePtr EglRenderBackend::ReadScreen() { return renderer_->ReadScreen(); }

// Dereferences both members, so it needs a backend that Create has returned.
std::string EglRenderBackend::description() const {
  const auto& i = renderer_->info();
  return i.vendor + " / " + i.renderer + " / " + i.version + " (EGL " + context_->platform() + ")";
}

}  // namespace qh

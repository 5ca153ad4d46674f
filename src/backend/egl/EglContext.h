#pragma once
// An EGL context without any surface or display server: Mesa's surfaceless platform, else
// the first EGL device, else the default display.
#include <memory>
#include <string>

#include <epoxy/egl.h>

namespace qh::egl {

enum class ContextApi { DesktopCore33, Es30 };

class EglContext {
 public:
  // Null and a one-line reason when no usable device or context exists.
  static std::unique_ptr<EglContext> Create(ContextApi api, std::string& error);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool MakeCurrent();
  const std::string& platform() const { return platform_; }

 private:
  EglContext() = default;
  bool Open(EGLDisplay display, ContextApi api, std::string& error);
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  std::string platform_;
};

}  // namespace qh::egl

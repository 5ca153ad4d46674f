/*
 * Opens an EGL display and makes an OpenGL context current on it with no surface bound. Create
 * gathers candidate displays and gives each usable one a fresh object, whose Open initialises the
 * display, picks a config and makes the context; the first to succeed is returned. A failed
 * attempt is cleaned up by the destructor, which relies on display_ and context_ keeping their
 * EGL_NO_ values until the matching step has worked.
 */
#include "backend/egl/EglContext.h"

#include <cstring>
#include <vector>

namespace qh::egl {

namespace {

// Matches whole names in a space-separated list. A hit counts where it starts the list or follows
// a space, and ends at a space or the terminator, so a name that is merely the front of a longer
// one is passed over. A null list, which EGL returns when client extensions cannot be queried,
// holds nothing.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

std::string ErrorName(EGLint e) {
  switch (e) {
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    default: return "EGL error " + std::to_string(e);
  }
}

}  // namespace

// Judge success by the pointer: when an earlier display failed and a later one worked, error still
// holds the earlier reason.
std::unique_ptr<EglContext> EglContext::Create(ContextApi api, std::string& error) {
  // Candidate displays in order of preference; each is tried up to a current context, so a
  // device that initialises but cannot give the context does not hide the next one.
  std::vector<std::pair<EGLDisplay, const char*>> candidates;
  const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (HasExtension(clientExt, "EGL_MESA_platform_surfaceless"))
    candidates.push_back({eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr),
                          "surfaceless"});
  if (HasExtension(clientExt, "EGL_EXT_platform_device") && HasExtension(clientExt, "EGL_EXT_device_enumeration")) {
    EGLDeviceEXT devices[8];
    EGLint n = 0;
    if (eglQueryDevicesEXT(8, devices, &n))
      for (EGLint i = 0; i < n; ++i)
        candidates.push_back({eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr), "device"});
  }
  candidates.push_back({eglGetDisplay(EGL_DEFAULT_DISPLAY), "default"});

  error.clear();
  for (auto& [display, name] : candidates) {
    if (display == EGL_NO_DISPLAY) continue;
    std::unique_ptr<EglContext> c(new EglContext());
    std::string why;
    if (c->Open(display, api, why)) {
      c->platform_ = name;
      return c;
    }
    if (error.empty()) error = why;  // the preferred display's reason is the telling one
  }
  // Still empty here only if every candidate was EGL_NO_DISPLAY, since a failed Open always gives
  // a reason.
  if (error.empty()) error = "no EGL device could be initialised (" + ErrorName(eglGetError()) + ")";
  return nullptr;
}

bool EglContext::Open(EGLDisplay display, ContextApi api, std::string& error) {
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) {
    error = "no EGL device could be initialised (" + ErrorName(eglGetError()) + ")";
    return false;
  }
  // Set after eglInitialize has succeeded, so that the destructor leaves alone a display that
  // failed to initialise.
  display_ = display;
  if (!HasExtension(eglQueryString(display_, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    error = "the EGL display cannot make a context current without a surface";
    return false;
  }
  const bool es = api == ContextApi::Es30;
  // eglCreateContext makes a context of the API bound on this thread, so the binding comes first.
  if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
    error = std::string("EGL offers no ") + (es ? "OpenGL ES" : "desktop OpenGL");
    return false;
  }
  // Surface type 0: the default (window) would rule out every config of the surfaceless platform.
  const EGLint configAttrs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, hence the look at the count.
  if (!eglChooseConfig(display_, configAttrs, &config, 1, &count) || count < 1) {
    error = std::string("no EGL configuration for ") + (es ? "OpenGL ES 3" : "OpenGL");
    return false;
  }
  std::vector<EGLint> ctxAttrs;
  if (es) {
    ctxAttrs = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  } else {
    ctxAttrs = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  }
  context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, ctxAttrs.data());
  if (context_ == EGL_NO_CONTEXT) {
    error = std::string("EGL could not create an ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context (" +
            ErrorName(eglGetError()) + ")";
    return false;
  }
  if (!MakeCurrent()) {
    error = "EGL could not make the context current (" + ErrorName(eglGetError()) + ")";
    return false;
  }
  return true;
}

bool EglContext::MakeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

EglContext::~EglContext() {
  if (display_ != EGL_NO_DISPLAY) {
    // eglDestroyContext only marks a context that is still current for deletion, so it is released
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    // The display stays initialised: terminating it would end every other context on it.
  }
}

}  // namespace qh::egl

#pragma once
// The one place that decides where the GL declarations come from: libepoxy on the desktop,
// the browser's OpenGL ES 3.0 (WebGL 2) under Emscripten. Included by backend sources only;
// public headers hold GL names as plain `unsigned int` / `int`.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <type_traits>

namespace qh::gl {

// Whether the current context offers what the renderer draws with: OpenGL 3.3 core on the
// desktop; WebGL 2 (OpenGL ES 3.0) always does in the browser, which made it.
inline bool ContextIsCapable() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return epoxy_gl_version() >= 33;
#endif
}

}  // namespace qh::gl

static_assert(std::is_same_v<GLuint, unsigned int> && std::is_same_v<GLint, int> && std::is_same_v<GLsizei, int>,
              "the renderer's headers hold GL names and sizes as unsigned int and int");

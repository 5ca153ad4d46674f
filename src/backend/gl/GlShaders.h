#pragma once
// The renderer's shaders. Each is written once, without a version line, so that it compiles
// both as GLSL 3.30 core (desktop) and as GLSL ES 3.00 (the planned web build).
#include <string>
#include <vector>

namespace qh::gl {

enum class GlslDialect { Core330, Es300 };

// What the contexts this build makes speak: OpenGL ES 3.0 (WebGL 2) in the browser, else 3.3 core.
#ifdef __EMSCRIPTEN__
inline constexpr GlslDialect kContextDialect = GlslDialect::Es300;
#else
inline constexpr GlslDialect kContextDialect = GlslDialect::Core330;
#endif

struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};

// Meshes: compiled in variants (see MeshShaderDefines).
const ShaderSource& MeshShader();
// The defines of one mesh variant: lit or unlit, with or without the paint layer, and 0, 1
// or 4 shadow comparisons (lit only).
std::string MeshShaderDefines(bool lit, bool detail, int shadowTaps);
// Every variant the renderer builds.
const std::vector<std::string>& MeshShaderVariants();
// Screen-space quads of the widgets, in pixels.
const ShaderSource& UiShader();
// Depth only, from the key light, for the shadow map.
const ShaderSource& ShadowShader();
// One triangle over the whole target from the vertex number alone (no vertex buffer): the
// vertex half of the full-screen copies.
const char* FullScreenTriangleVertex();

// The version header (and default precision for ES) followed by the body.
std::string Compose(const char* body, GlslDialect dialect, const std::string& defines = "");

// Compiles and links a program; 0 and a message naming the shader and the driver's log on failure.
unsigned int BuildProgram(const ShaderSource& src, GlslDialect dialect, std::string& error,
                          const std::string& defines = "");

}  // namespace qh::gl

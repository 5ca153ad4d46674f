#pragma once
// The renderer's shaders. Each is written once, without a version line, so that it compiles
// both as GLSL 3.30 core (desktop) and as GLSL ES 3.00 (the planned web build).
#include <string>

namespace qh::gl {

enum class GlslDialect { Core330, Es300 };

struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};

// Meshes: lit (standard, see-through) or unlit (unlit, sprite) by the uLit uniform.
const ShaderSource& MeshShader();
// Screen-space quads of the widgets, in pixels.
const ShaderSource& UiShader();
// Depth only, from the key light, for the shadow map.
const ShaderSource& ShadowShader();

// The version header (and default precision for ES) followed by the body.
std::string Compose(const char* body, GlslDialect dialect);

// Compiles and links a program; 0 and a message naming the shader and the driver's log on failure.
unsigned int BuildProgram(const ShaderSource& src, GlslDialect dialect, std::string& error);

}  // namespace qh::gl

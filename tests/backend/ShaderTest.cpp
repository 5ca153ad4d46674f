// The renderer's shaders compile as desktop GLSL 3.30 and as GLSL ES 3.00.
#include <gtest/gtest.h>

#include "backend/gl/GlApi.h"

#include "backend/egl/EglContext.h"
#include "backend/gl/GlPostProcess.h"
#include "backend/gl/GlRenderer.h"
#include "backend/gl/GlShaders.h"

using namespace qh;

namespace {
// Builds the renderer's shader programs in a given GLSL dialect and fails with the build's error
// text if one comes back as 0. The GL calls need a current context, so each test first creates an
// EglContext of the matching API and holds it until it ends, or skips where none can be made. The
// last test goes the other way and checks the error text of a shader that must fail.
void ExpectAllCompile(gl::GlslDialect d) {
  for (const gl::ShaderSource* s : {&gl::MeshShader(), &gl::UiShader(), &gl::ShadowShader(), &gl::GlPostProcess::BrightShader(),
                                    &gl::GlPostProcess::BlurShader(), &gl::GlPostProcess::CompositeShader(), &gl::GlRenderer::CopyShader(),
                                    &gl::GlRenderer::LiveShader()}) {
    std::string err;
    // The error string is fresh for each shader, so a failure shows only its own message.
    GLuint p = gl::BuildProgram(*s, d, err);
    EXPECT_NE(p, 0u) << err;
    if (p) glDeleteProgram(p);
  }
  // Every variant the renderer builds of the mesh shader.
  for (const std::string& defines : gl::MeshShaderVariants()) {
    std::string err;
    GLuint p = gl::BuildProgram(gl::MeshShader(), d, err, defines);
    EXPECT_NE(p, 0u) << defines << err;
    if (p) glDeleteProgram(p);
  }
}
}  // namespace

TEST(Shaders, CompileAsGlsl330Core) {
  std::string err;
  auto ctx = egl::EglContext::Create(egl::ContextApi::DesktopCore33, err);
  if (!ctx) GTEST_SKIP() << "no EGL device for an OpenGL 3.3 context: " << err;
  ExpectAllCompile(gl::GlslDialect::Core330);
}

TEST(Shaders, CompileAsGlslEs300) {
  std::string err;
  auto ctx = egl::EglContext::Create(egl::ContextApi::Es30, err);
  if (!ctx) GTEST_SKIP() << "no EGL device for an OpenGL ES 3.0 context: " << err;
  ExpectAllCompile(gl::GlslDialect::Es300);
}

TEST(Shaders, CompileErrorsNameTheShaderAndCarryTheDriverLog) {
  std::string err;
  auto ctx = egl::EglContext::Create(egl::ContextApi::DesktopCore33, err);
  if (!ctx) GTEST_SKIP() << "no EGL device for an OpenGL 3.3 context: " << err;
  // The vertex stage is borrowed from a working shader, so only the undeclared name in the
  // fragment stage can stop the build.
  gl::ShaderSource bad{"broken", gl::UiShader().vertex, "out vec4 c; void main() { c = undefinedThing; }"};
  GLuint p = gl::BuildProgram(bad, gl::GlslDialect::Core330, err);
  EXPECT_EQ(p, 0u);
  EXPECT_NE(err.find("broken"), std::string::npos) << err;
  EXPECT_NE(err.find("fragment"), std::string::npos) << err;
  // The name occurs only in the shader's source, so finding it shows that the driver's own log was
  // passed on.
  EXPECT_NE(err.find("undefinedThing"), std::string::npos) << err;
}

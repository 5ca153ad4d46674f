#pragma once
// Post-processing of one camera's picture: the camera draws into an offscreen target of half
// floats, then a full-screen pass writes it graded into the camera's real target: exposure,
// bloom (a bright pass blurred at a quarter of the size), filmic tone mapping, colour grading
// and a vignette. Needs the renderer's context current when made, used and destroyed.
#include <string>

#include "backend/gl/GlShaders.h"

namespace qh {
struct PostProcessProfile;
}

namespace qh::gl {

class GlPostProcess {
 public:
  explicit GlPostProcess(GlslDialect dialect = GlslDialect::Core330) : dialect_(dialect) {}
  ~GlPostProcess();
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;

  // Binds the offscreen target (w x h, multisampled with `samples`) for the camera to draw into.
  // False (and nothing bound) when the shaders or the target cannot be made.
  bool Begin(int w, int h, int samples);
  // Draws the camera's picture graded by `p` into framebuffer `destination` (w x h as begun)
  // and leaves that framebuffer bound.
  void Apply(const PostProcessProfile& p, unsigned int destination);

  // The shaders (full-screen vertex stage; bright pass, blur, composite), for compile tests.
  static const ShaderSource& BrightShader();
  static const ShaderSource& BlurShader();
  static const ShaderSource& CompositeShader();

 private:
  struct Tex {
    unsigned int fbo = 0, tex = 0;
    int w = 0, h = 0;
  };
  bool Init();
  void EnsureTargets(int w, int h, int samples);
  void DestroyTargets();
  void MakeTex(Tex& t, int w, int h);
  void DrawFullScreen();

  GlslDialect dialect_;
  bool tried_ = false, ready_ = false;
  unsigned int bright_ = 0, blur_ = 0, composite_ = 0, vao_ = 0;
  unsigned int msFbo_ = 0, msColor_ = 0, msDepth_ = 0;  // multisampled drawing target
  Tex scene_, half_, quarterA_, quarterB_;
  unsigned int sceneDepth_ = 0;                          // for single-sampled drawing
  int w_ = 0, h_ = 0, samples_ = 0;
  unsigned int colorFormat_ = 0;                         // GL_RGBA16F, or GL_RGBA8 where floats cannot be drawn
};

}  // namespace qh::gl

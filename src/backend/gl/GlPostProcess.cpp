/*
 * Grades a camera's picture through a chain of full-screen passes. Begin builds the shaders on
 * first use, sizes the targets and binds the drawing target; the caller then draws its scene, and
 * Apply resolves it, extracts and blurs the bright parts if bloom is on, and composites into the
 * destination. The targets are kept between frames and rebuilt when the size or sample count
 * changes. Apply works on the size remembered from Begin, so the two belong together in that
 * order.
 */
#include "backend/gl/GlPostProcess.h"

#include <algorithm>
#include <cmath>

#include "backend/gl/GlApi.h"
#include "engine/core/Log.h"
#include "engine/gfx/PostProcessProfile.h"

namespace qh::gl {

namespace {

// One triangle that covers the screen, from the vertex number alone (no buffers).
const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// What is brighter than the threshold, softly, at half size (four taps average the step down).
const char* kBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform float uExposure;
uniform float uThreshold;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 c = texture(uScene, vUv + uTexel * vec2(-0.5, -0.5)).rgb + texture(uScene, vUv + uTexel * vec2(0.5, -0.5)).rgb +
           texture(uScene, vUv + uTexel * vec2(-0.5, 0.5)).rgb + texture(uScene, vUv + uTexel * vec2(0.5, 0.5)).rgb;
  c *= 0.25 * uExposure;
  float b = max(c.r, max(c.g, c.b));
  float knee = uThreshold * 0.5;
  float soft = clamp(b - uThreshold + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee + 1e-4);
  float w = max(soft, b - uThreshold) / max(b, 1e-4);
  fragColor = vec4(c * w, 1.0);
}
)";

// Nine-tap Gaussian along one direction.
const char* kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.227027;
  c += (texture(uSource, vUv + uStep * 1.3846154).rgb + texture(uSource, vUv - uStep * 1.3846154).rgb) * 0.3162162;
  c += (texture(uSource, vUv + uStep * 3.2307692).rgb + texture(uSource, vUv - uStep * 3.2307692).rgb) * 0.0702703;
  fragColor = vec4(c, 1.0);
}
)";

// The same order of steps as GradeColor (engine/gfx/PostProcessProfile.cpp), plus the bloom
// before tone mapping and the vignette after grading.
const char* kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uExposure;
uniform float uBloomIntensity;
uniform vec3 uBloomTint;
uniform int uToneMapping;
uniform vec3 uFilter;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uLift;
uniform vec3 uGamma;
uniform vec3 uGain;
uniform float uVignette;
uniform float uVignetteSmooth;
uniform vec3 uVignetteColor;
uniform float uAspect;
layout(location = 0) out vec4 fragColor;
vec3 Aces(vec3 x) {
  x = max(x, vec3(0.0));
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
  vec3 c = texture(uScene, vUv).rgb * uExposure + texture(uBloom, vUv).rgb * uBloomIntensity * uBloomTint;
  c = uToneMapping == 1 ? Aces(c) : clamp(c, 0.0, 1.0);
  c *= uFilter;
  c = clamp((c - 0.5) * uContrast + 0.5, 0.0, 1.0);
  c = c * uGain + uLift * (1.0 - c);
  c = pow(clamp(c, 0.0, 1.0), 1.0 / max(uGamma, vec3(0.01)));
  float lum = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = clamp(vec3(lum) + (c - vec3(lum)) * uSaturation, 0.0, 1.0);
  vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0);
  float r = length(d) / length(vec2(uAspect, 1.0) * 0.5);
  float v = uVignette * smoothstep(1.0 - uVignetteSmooth, 1.0 + uVignetteSmooth * 0.25, r);
  c = mix(c, uVignetteColor, clamp(v, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

// Gives -1 for a uniform the linker dropped, which the glUniform calls silently ignore.
GLint Loc(GLuint prog, const char* n) { return glGetUniformLocation(prog, n); }

}  // namespace

const ShaderSource& GlPostProcess::BrightShader() {
  static const ShaderSource s{"post bright pass", kFullScreenVertex, kBrightFragment};
  return s;
}
const ShaderSource& GlPostProcess::BlurShader() {
  static const ShaderSource s{"post blur", kFullScreenVertex, kBlurFragment};
  return s;
}
const ShaderSource& GlPostProcess::CompositeShader() {
  static const ShaderSource s{"post composite", kFullScreenVertex, kCompositeFragment};
  return s;
}

// Zero names mark what was never made, so this also works after an Init that failed or never ran.
GlPostProcess::~GlPostProcess() {
  DestroyTargets();
  for (GLuint p : {bright_, blur_, composite_})
    if (p) glDeleteProgram(p);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Tries once and remembers the outcome, so a driver that rejects a shader costs one log line and
// not a compile for each frame. The builds are chained: composite_ is nonzero only if the bright
// pass and the blur were built too, which is why it alone is tested.
bool GlPostProcess::Init() {
  if (tried_) return ready_;
  tried_ = true;
  std::string error;
  bright_ = BuildProgram(BrightShader(), dialect_, error);
  if (bright_) blur_ = BuildProgram(BlurShader(), dialect_, error);
  if (blur_) composite_ = BuildProgram(CompositeShader(), dialect_, error);
  if (!composite_) {
    Log::Write("gl: post-processing is off: " + error);
    return false;
  }
  // The vertex array stays empty, but a core profile refuses to draw without one bound.
  glGenVertexArrays(1, &vao_);
  ready_ = true;
  return true;
}

// Leaves the new framebuffer bound, which EnsureTargets uses for its completeness check. Sides are
// kept at 1 or more: a picture 3 pixels wide asks for a quarter of 3 / 4 = 0 and gets 1.
void GlPostProcess::MakeTex(Tex& t, int w, int h) {
  t.w = std::max(1, w);
  t.h = std::max(1, h);
  glGenTextures(1, &t.tex);
  glBindTexture(GL_TEXTURE_2D, t.tex);
  const bool half = colorFormat_ == GL_RGBA16F;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colorFormat_), t.w, t.h, 0, GL_RGBA, half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE,
               nullptr);
  // The default minifying filter wants mip levels, and this texture has none. Linear filtering is
  // also what the blur's offsets between texels and the step from half to quarter size depend on.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps the blur from fetching the opposite edge of the picture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
}

// Everything returns to zero, including the remembered size, so the next EnsureTargets builds
// afresh.
void GlPostProcess::DestroyTargets() {
  for (Tex* t : {&scene_, &half_, &quarterA_, &quarterB_}) {
    if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
    if (t->tex) glDeleteTextures(1, &t->tex);
    *t = Tex{};
  }
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  for (GLuint* rb : {&msColor_, &msDepth_, &sceneDepth_})
    if (*rb) glDeleteRenderbuffers(1, rb);
  msFbo_ = msColor_ = msDepth_ = sceneDepth_ = 0;
  w_ = h_ = samples_ = 0;
}

void GlPostProcess::EnsureTargets(int w, int h, int samples) {
  // The framebuffer test forces a build the first time and after DestroyTargets.
  if (w == w_ && h == h_ && samples == samples_ && scene_.fbo) return;
  DestroyTargets();
  w_ = w;
  h_ = h;
  samples_ = samples;
  for (GLenum format : {static_cast<GLenum>(GL_RGBA16F), static_cast<GLenum>(GL_RGBA8)}) {
    colorFormat_ = format;
    MakeTex(scene_, w, h);
    // Checks the framebuffer that MakeTex has just left bound.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete || format == GL_RGBA8) break;
    // Drawing into half floats is an extension on OpenGL ES: fall back to bytes.
    glDeleteFramebuffers(1, &scene_.fbo);
    glDeleteTextures(1, &scene_.tex);
    scene_ = Tex{};
  }
  // Multisampled drawing goes to renderbuffers, which cannot be sampled; Apply resolves them into
  // scene_. Their colour format follows the one chosen above, because OpenGL ES resolves only
  // between equal formats.
  if (samples > 1) {
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat_, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  } else {
    // With one sample the camera draws straight into the scene texture, so the depth buffer is
    // attached to that framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Write("gl: post-processing target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
  // Made after the check above, since each call binds another framebuffer. A 1920x1080 picture
  // gets 960x540 here and 480x270 for both quarters.
  MakeTex(half_, w / 2, h / 2);
  MakeTex(quarterA_, w / 4, h / 4);
  MakeTex(quarterB_, w / 4, h / 4);
}

// A false return comes before the framebuffer binding is touched, so the caller can go on drawing
// into its own target. Shaders are built here on the first call with a real size.
bool GlPostProcess::Begin(int w, int h, int samples) {
  if (w <= 0 || h <= 0 || !Init()) return false;
  EnsureTargets(w, h, std::max(1, samples));
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? msFbo_ : scene_.fbo);
  glViewport(0, 0, w, h);
  return true;
}

// Vertices 0, 1 and 2 give vUv (0,0), (2,0) and (0,2), hence clip positions (-1,-1), (3,-1) and
// (-1,3). The part inside the view has vUv running from 0 to 1.
void GlPostProcess::DrawFullScreen() {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Does nothing without a successful Begin. It changes the program, textures, viewport and blend
// and cull state, and puts back only depth testing and depth writes.
void GlPostProcess::Apply(const PostProcessProfile& p, unsigned int destination) {
  if (!ready_ || !scene_.fbo) return;
  if (samples_ > 1) {
    // Resolves the samples into the texture the passes read. A multisampled blit has to keep the
    // size, so both rectangles are equal.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.fbo);
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  // Exposure is in stops: 0 leaves the picture alone, 1 doubles it and -1 halves it.
  const float exposure = std::exp2(p.exposure);
  const bool bloom = p.bloomIntensity > 0;
  if (bloom) {
    glUseProgram(bright_);
    glBindFramebuffer(GL_FRAMEBUFFER, half_.fbo);
    glViewport(0, 0, half_.w, half_.h);
    glBindTexture(GL_TEXTURE_2D, scene_.tex);
    glUniform1i(Loc(bright_, "uScene"), 0);
    // One texel of the full-size scene. A half-size pixel's centre falls on the corner shared by
    // four scene texels when the sides are even, so the half-texel offsets hit the centre of each.
    glUniform2f(Loc(bright_, "uTexel"), 1.0f / static_cast<float>(w_), 1.0f / static_cast<float>(h_));
    glUniform1f(Loc(bright_, "uExposure"), exposure);
    // The floor keeps the soft knee from shrinking to nothing. With threshold 1 the knee is 0.5:
    // brightness 0.5 yields no bloom, and brightness 1 passes with a weight of about 0.125.
    glUniform1f(Loc(bright_, "uThreshold"), std::max(p.bloomThreshold, 0.01f));
    DrawFullScreen();
    // Down to a quarter (linear filtering halves once more), then blurred both ways; wider
    // radii blur again with longer steps.
    glUseProgram(blur_);
    glUniform1i(Loc(blur_, "uSource"), 0);
    // A radius of 0 still blurs once, 2.3 gives 3 passes, and 9 is held at 4.
    const int passes = std::clamp(static_cast<int>(std::ceil(p.bloomRadius)), 1, 4);
    glViewport(0, 0, quarterA_.w, quarterA_.h);
    const float tx = 1.0f / static_cast<float>(quarterA_.w), ty = 1.0f / static_cast<float>(quarterA_.h);
    // Each pass goes sideways into quarterB_ and then upright back into quarterA_, so no draw
    // reads the texture it writes, and the result ends in quarterA_ whatever the number of passes.
    // The step grows with k: one texel, then two, then three.
    for (int i = 0; i < passes; ++i) {
      const float k = 1.0f + static_cast<float>(i);
      glBindFramebuffer(GL_FRAMEBUFFER, quarterB_.fbo);
      glBindTexture(GL_TEXTURE_2D, i == 0 ? half_.tex : quarterA_.tex);
      glUniform2f(Loc(blur_, "uStep"), tx * k, 0);
      DrawFullScreen();
      glBindFramebuffer(GL_FRAMEBUFFER, quarterA_.fbo);
      glBindTexture(GL_TEXTURE_2D, quarterB_.tex);
      glUniform2f(Loc(blur_, "uStep"), 0, ty * k);
      DrawFullScreen();
    }
  }
  glUseProgram(composite_);
  glBindFramebuffer(GL_FRAMEBUFFER, destination);
  glViewport(0, 0, w_, h_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.tex);
  glActiveTexture(GL_TEXTURE1);
  // Bound even with bloom off, when the texture holds nothing drawn for this frame; the intensity
  // of 0 set below takes it out of the sum.
  glBindTexture(GL_TEXTURE_2D, quarterA_.tex);
  glUniform1i(Loc(composite_, "uScene"), 0);
  glUniform1i(Loc(composite_, "uBloom"), 1);
  glUniform1f(Loc(composite_, "uExposure"), exposure);
  glUniform1f(Loc(composite_, "uBloomIntensity"), bloom ? p.bloomIntensity : 0.0f);
  glUniform3f(Loc(composite_, "uBloomTint"), p.bloomTint.r, p.bloomTint.g, p.bloomTint.b);
  glUniform1i(Loc(composite_, "uToneMapping"), p.toneMapping ? 1 : 0);
  // White balance and colour filter are both plain multipliers, so they share one uniform.
  const Rgba wb = WhiteBalanceScale(p.temperature, p.tint);
  glUniform3f(Loc(composite_, "uFilter"), wb.r * p.colorFilter.r, wb.g * p.colorFilter.g, wb.b * p.colorFilter.b);
  glUniform1f(Loc(composite_, "uContrast"), p.contrast);
  glUniform1f(Loc(composite_, "uSaturation"), p.saturation);
  glUniform3f(Loc(composite_, "uLift"), p.lift.r, p.lift.g, p.lift.b);
  glUniform3f(Loc(composite_, "uGamma"), p.gamma.r, p.gamma.g, p.gamma.b);
  glUniform3f(Loc(composite_, "uGain"), p.gain.r, p.gain.g, p.gain.b);
  glUniform1f(Loc(composite_, "uVignette"), std::clamp(p.vignetteIntensity, 0.0f, 1.0f));
  // At 0 the two edges of the smoothstep would coincide, where its result is undefined. A
  // smoothness of 0.4 darkens from 0.6 to 1.1 of the distance to a corner.
  glUniform1f(Loc(composite_, "uVignetteSmooth"), std::clamp(p.vignetteSmoothness, 0.01f, 1.0f));
  glUniform3f(Loc(composite_, "uVignetteColor"), p.vignetteColor.r, p.vignetteColor.g, p.vignetteColor.b);
  glUniform1f(Loc(composite_, "uAspect"), static_cast<float>(w_) / static_cast<float>(std::max(h_, 1)));
  DrawFullScreen();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  // glClear obeys the depth mask, so a later depth clear would do nothing if writes stayed off.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace qh::gl

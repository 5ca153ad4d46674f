/*
 * Draws an engine frame with OpenGL. RenderFrame frees the GL objects of dead resources, renders
 * the cameras in order, brings the scene to the screen and lays the widgets over it. RenderCamera
 * collects the items and lights, fills a shadow map, binds and clears a target, then draws the
 * items and grades them if a profile asks for it. Meshes, textures and targets are cached by
 * address, with a weak owner to notice a reused address, and meshes and textures also by version.
 * Init must succeed in a current context before anything is drawn, and the context must still be
 * current at destruction.
 */
#include "backend/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "backend/gl/GlApi.h"
#include "backend/gl/GlPostProcess.h"
#include "backend/gl/GlStageTimes.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/PostProcessProfile.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/RenderList.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace qh::gl {

namespace {
// Milliseconds summed per stage since the last printout, with the moment the current stage began
// in last.
struct StageTimes {
  double ms[kStages] = {};
  int frames = 0;
  std::chrono::steady_clock::time_point last;
};
StageTimes stageTimes;
// The environment is read on the first call; setting the variable later has no effect.
bool StagesTimed() {
  static const bool on = std::getenv("QUERNHOLLOW_GL_STAGES") != nullptr;
  return on;
}
}  // namespace

// Charges the time since the previous mark to stage s and starts the next one; a negative s just
// restarts the clock. glFinish waits for the queued GL work, so that its cost lands in the stage
// that issued it. That wait slows the frame, which is why it happens only when timing is on.
void EndStage(int s) {
  if (!StagesTimed()) return;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  if (s >= 0) stageTimes.ms[s] += std::chrono::duration<double, std::milli>(now - stageTimes.last).count();
  stageTimes.last = now;
}

namespace {
// The frame counter advances only when timing is on. Sums are divided by the frame count, so the
// printed numbers are averages per frame, then everything starts again from zero.
void PrintStagesEvery60Frames() {
  if (!StagesTimed() || ++stageTimes.frames < 60) return;
  const double* m = stageTimes.ms;
  const double n = stageTimes.frames;
  std::fprintf(stderr, "gl stages ms: shadow %.2f  backdrop %.2f  items %.2f  present %.2f  widgets %.2f  targets %.2f\n",
               m[kStageShadow] / n, m[kStageBackdrop] / n, m[kStageItems] / n, m[kStagePresent] / n, m[kStageWidgets] / n,
               m[kStageTargets] / n);
  stageTimes = StageTimes{};
}
// Each pixel of the full-screen triangle reads its own texel.
const char* kCopyFragment = R"(
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0);
}
)";
}  // namespace

// Since texels are fetched by pixel position without scaling, the picture must have the size of
// the target it is drawn into.
const ShaderSource& GlRenderer::CopyShader() {
  static const ShaderSource s{"copy", FullScreenTriangleVertex(), kCopyFragment};
  return s;
}

// Needs a current context. glGetString can return null, which becomes an empty string here.
GlInfo QueryGlInfo() {
  GlInfo i;
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  i.vendor = str(GL_VENDOR);
  i.renderer = str(GL_RENDERER);
#ifdef __EMSCRIPTEN__
  // Browsers mask GL_RENDERER ("WebKit WebGL"); the debug extension tells the real one where
  // the browser allows it, and only once enabled.
  constexpr GLenum kUnmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL
  if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "WEBGL_debug_renderer_info")) {
    const std::string unmasked = str(kUnmaskedRenderer);
    if (!unmasked.empty()) i.renderer = unmasked;
  }
#endif
  i.version = str(GL_VERSION);
  glGetIntegerv(GL_MAX_SAMPLES, &i.maxSamples);
  return i;
}

// Settles the quality in layers: the defaults, then cheaper settings if the renderer's name shows
// it runs on the processor, then the environment's overrides, and last the limit of the device. A
// later layer wins, so an override also applies to a software renderer.
RenderQuality ChooseRenderQuality(const GlInfo& info) {
  RenderQuality q;
  std::string r = info.renderer;
  // The cast to unsigned char matters because tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swiftshader", "software", "basic render driver"})
    q.software = q.software || r.find(name) != std::string::npos;
  if (q.software) {
    q.samples = 1;
    q.renderScale = 0.8f;
    q.shadowSize = 1024;
    q.shadowTaps = 1;
    q.maxPixelRatio = 1.5f;
    // In the browser the canvas itself gets fewer pixels: drawing straight into it saves the
    // pass that scales the scene up, which costs a software WebGL more than the pixels it saves.
    if (info.version.find("WebGL") != std::string::npos) {
      q.renderScale = 1;
      q.maxPixelRatio = 1.25f;
    }
  }
  // Tells CopyBackdrop to draw the kept picture as a textured triangle where it would otherwise
  // blit it.
  q.drawnCopies = info.version.find("WebGL") != std::string::npos;
  // A value outside the range is ignored and not clamped: 2 changes nothing here. Text that is no
  // number reads as 0, which is outside too.
  if (const char* e = std::getenv("QUERNHOLLOW_RENDER_SCALE")) {
    const float v = static_cast<float>(std::atof(e));
    if (v >= 0.25f && v <= 1) q.renderScale = v;
  }
  if (const char* e = std::getenv("QUERNHOLLOW_MSAA")) {
    const int v = std::atoi(e);
    if (v >= 1 && v <= 8) q.samples = v;
  }
  if (const char* e = std::getenv("QUERNHOLLOW_PIXEL_RATIO")) {
    const float v = static_cast<float>(std::atof(e));
    if (v >= 0.5f && v <= 4) q.maxPixelRatio = v;
  }
  // Comes after the override, so that a request for 8 samples on a device with 4 gives 4, and a
  // reported maximum of 0 still gives 1.
  q.samples = std::clamp(q.samples, 1, std::max(1, info.maxSamples));
  return q;
}

// Makes no GL call; all GL objects wait for Init or for their first use.
GlRenderer::GlRenderer(bool offscreenScreen) : offscreenScreen_(offscreenScreen) {
  stillLayerUpsideDown = !offscreenScreen;
  // QUERNHOLLOW_STILL_LAYER=0 presents the whole scene every frame (to compare the two).
  const char* still = std::getenv("QUERNHOLLOW_STILL_LAYER");
  // Unset, or set to anything but 0, leaves the layer enabled.
  stillLayerEnabled = !still || std::string(still) != "0";
}

// Works after an Init that stopped halfway, because GL ignores the name 0 when deleting and the
// other names are tested. The post-processing object is a member and goes after this body, so the
// context has to stay current until the whole renderer is gone.
GlRenderer::~GlRenderer() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(5, m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [k, t] : targets_) DestroyTarget(t.second);
  for (auto& [k, b] : backdrops_) DestroyTarget(b.copy);
  DestroyTarget(screen_);
  DestroyTarget(scene_);
  DestroyShadowMaps();
  if (white_) glDeleteTextures(1, &white_);
  if (uiSamplers_[0]) glDeleteSamplers(2, uiSamplers_);
  if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
  if (copyVao_) glDeleteVertexArrays(1, &copyVao_);
  if (copyProgram_) glDeleteProgram(copyProgram_);
  if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
  for (MeshProgram& p : meshPrograms_) glDeleteProgram(p.id);
  if (uiProgram_) glDeleteProgram(uiProgram_);
  if (shadowProgram_) glDeleteProgram(shadowProgram_);
}

// A false return leaves a reason in error and the objects made so far to the destructor. The
// strings are queried first because both the version message and the choice of quality use them.
bool GlRenderer::Init(std::string& error) {
  info_ = QueryGlInfo();
  if (!ContextIsCapable()) {
    error = "OpenGL 3.3 is needed, the driver offers " + (info_.version.empty() ? std::string("none") : info_.version);
    return false;
  }
  // The unlit variant first: the fallback of UseMeshProgram.
  for (bool lit : {false, true})
    for (bool detail : {false, true})
      for (int taps : {0, 1, 4, 12}) {
        // Unlit variants read no shadow, so one tap count is enough for them. That makes 2 unlit
        // programs and 2 x 4 = 8 lit ones.
        if (!lit && taps) continue;
        MeshProgram p;
        p.lit = lit;
        p.detail = detail;
        p.taps = taps;
        p.id = BuildProgram(MeshShader(), kContextDialect, error, MeshShaderDefines(lit, detail, taps));
        if (!p.id) return false;
        meshPrograms_.push_back(std::move(p));
      }
  uiProgram_ = BuildProgram(UiShader(), kContextDialect, error);
  if (!uiProgram_) return false;
  shadowProgram_ = BuildProgram(ShadowShader(), kContextDialect, error);
  if (!shadowProgram_) return false;
  copyProgram_ = BuildProgram(CopyShader(), kContextDialect, error);
  if (!copyProgram_) return false;
  // The full-screen triangle takes its corners from the vertex number, so this vertex array has no
  // attributes; a core profile still needs one bound.
  glGenVertexArrays(1, &copyVao_);
  liveProgram_ = BuildProgram(LiveShader(), kContextDialect, error);
  if (!liveProgram_) return false;
  livePerPixelLoc_ = glGetUniformLocation(liveProgram_, "uPerPixel");

  quality = ChooseRenderQuality(info_);
  // Tries a map at the full size once. A driver that cannot make it turns shadows off here, and
  // the map made by a successful try stays in the cache.
  if (!ShadowMapOfSize(kStaticShadowSize, kStaticShadowSize).fbo) {
    Log::Write("gl: no shadow map on this driver; drawing without shadows");
    shadowsEnabled = false;
  }

  // A single white texel stands in for a missing texture: multiplying by it leaves a colour
  // unchanged, so the shaders need no untextured variant.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // A widget vertex is 8 floats, 32 bytes: position at byte 0, texture coordinates at byte 8 and
  // colour at byte 16. DrawQuads writes its vertices in this layout, so the two change together.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);

  // GL errors stay recorded until they are read, so this one check covers the calls above.
  GLenum e = glGetError();
  if (e != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
    return false;
  }
  return true;
}


void GlRenderer::Finish() { glFinish(); }

// GL may hold more than one error at a time, so it is read until it reports none. The first error
// of the renderer's life is logged and the rest only counted, to keep a fault repeated each frame
// from flooding the log.
void GlRenderer::CheckErrors(const char* where) {
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (glErrors_++ == 0) Log::Write("gl: error " + std::to_string(e) + " in " + where + " (later ones are counted only)");
  }
}

// The scene target knows the count after clamping to the device; before there is one, the wanted
// count is the best answer.
int GlRenderer::screenSamples() const { return scene_.drawFbo ? scene_.samples : std::max(1, quality.samples); }

// Returns a map of at least w x h from a small cache, making room by dropping the one used longest
// ago. The reference points into a vector that grows and shrinks here, so it holds only until the
// next call. A driver failure shows as fbo 0 in the returned map.
GlRenderer::ShadowMap& GlRenderer::ShadowMapOfSize(int w, int h) {
  // Sides are rounded up to multiples of 128 (200 becomes 256), so that a caster outline changing
  // slightly from frame to frame keeps finding the same map.
  w = (w + 127) / 128 * 128;
  h = (h + 127) / 128 * 128;
  for (ShadowMap& m : shadowMaps_)
    if (m.width == w && m.height == h) {
      m.used = ++shadowMapUses_;
      return m;
    }
  constexpr size_t kKept = 6;
  if (shadowMaps_.size() >= kKept) {
    // The counter shadowMapUses_ stamps a map whenever it is handed out, so the smallest stamp is
    // the least recently used.
    auto old = std::min_element(shadowMaps_.begin(), shadowMaps_.end(),
                                [](const ShadowMap& a, const ShadowMap& b) { return a.used < b.used; });
    if (old->fbo) glDeleteFramebuffers(1, &old->fbo);
    if (old->tex) glDeleteTextures(1, &old->tex);
    shadowMaps_.erase(old);
  }
  ShadowMap m;
  m.width = w;
  m.height = h;
  // The smallest power of two from 256 up that covers the longer side: 640 gives 1024. It goes to
  // the shader as a third texel size beside the real width and height.
  m.size = 256;
  while (m.size < std::max(w, h)) m.size *= 2;
  m.used = ++shadowMapUses_;
  glGenTextures(1, &m.tex);
  glBindTexture(GL_TEXTURE_2D, m.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup in the shader returns the result of testing its reference depth
  // against the map, and not the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &m.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.tex, 0);
  const GLenum none = GL_NONE;
  // The framebuffer has depth alone, so colour output and colour reads are switched off.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    glDeleteFramebuffers(1, &m.fbo);
    glDeleteTextures(1, &m.tex);
    // The failed map is still put in the cache with its names at 0, so the same size is not
    // attempted again for each camera.
    m.fbo = m.tex = 0;
  }
  shadowMaps_.push_back(m);
  return shadowMaps_.back();
}

void GlRenderer::DestroyShadowMaps() {
  for (ShadowMap& m : shadowMaps_) {
    if (m.fbo) glDeleteFramebuffers(1, &m.fbo);
    if (m.tex) glDeleteTextures(1, &m.tex);
  }
  shadowMaps_.clear();
  // The pointer led into the vector just cleared.
  shadow_ = nullptr;
}

// ---- targets ---------------------------------------------------------------------------

void GlRenderer::DestroyTarget(Target& t) {
  // In a single-sampled target the resolve names are the drawing names again, so the comparisons
  // here and below keep one object from being deleted twice.
  if (t.drawFbo) glDeleteFramebuffers(1, &t.drawFbo);
  if (t.resolveFbo && t.resolveFbo != t.drawFbo) glDeleteFramebuffers(1, &t.resolveFbo);
  if (t.color) glDeleteRenderbuffers(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  if (t.resolveColor && t.resolveColor != t.color) {
    // The flag recorded by EnsureTarget says which kind of object resolveColor names; textures and
    // renderbuffers are numbered separately, so the wrong call could delete an unrelated object.
    if (t.textureResolve)
      glDeleteTextures(1, &t.resolveColor);
    else
      glDeleteRenderbuffers(1, &t.resolveColor);
  }
  t = Target{};
}

// Makes one of these layouts: a texture drawn into directly, multisampled renderbuffers that
// resolve into a texture or into a second renderbuffer, or one plain renderbuffer that serves as
// its own resolve target. In each of them resolveFbo is where the finished picture is read. An
// unchanged request returns at once, and building leaves a framebuffer bound, so callers bind
// their target afterwards.
void GlRenderer::EnsureTarget(Target& t, int w, int h, int samples, bool textureResolve) {
  // Clamped before the comparison, or a request above the device's limit would differ from the
  // stored count and rebuild the target on each call.
  samples = std::clamp(samples, 1, std::max(1, info_.maxSamples));
  if (t.drawFbo && t.w == w && t.h == h && t.samples == samples && t.textureResolve == textureResolve) return;
  DestroyTarget(t);
  t.w = w;
  t.h = h;
  t.samples = samples;
  t.textureResolve = textureResolve;
  if (textureResolve) {
    // A colour texture (resolved into when multisampled) that a later pass can sample.
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.resolveColor = tex;
    glGenFramebuffers(1, &t.resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    // With one sample there is nothing to resolve: the texture is drawn into directly, and only
    // depth is added to its framebuffer.
    if (samples == 1) {
      t.drawFbo = t.resolveFbo;
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Write("gl: render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
      return;
    }
  }
  glGenFramebuffers(1, &t.drawFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.drawFbo);
  glGenRenderbuffers(1, &t.color);
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  if (samples > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  if (samples > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // A texture resolve target already has its framebuffer from above, so only the renderbuffer kind
  // is built here.
  if (samples > 1 && !textureResolve) {
    glGenFramebuffers(1, &t.resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
    glGenRenderbuffers(1, &t.resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, t.resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.resolveColor);
  } else if (samples == 1) {
    // Readers can then use the resolve names without asking how many samples there are;
    // DestroyTarget knows about the shared names.
    t.resolveFbo = t.drawFbo;
    t.resolveColor = t.color;
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Write("gl: render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
}

void GlRenderer::BindTarget(const Target& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.drawFbo);
  glViewport(0, 0, t.w, t.h);
}

// Copies the finished picture into a texture in main memory, resolving it first when multisampled.
// That also leaves resolveFbo up to date, which KeepBackdropCopy relies on. An existing RGBA32
// texture is reused and resized in place, so pointers to it stay good; another format or a null
// pointer gets a new one. Framebuffer 0 is bound afterwards.
void GlRenderer::ReadTarget(Target& t, TexturePtr& into) {
  if (t.samples > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFbo);
    glBlitFramebuffer(0, 0, t.w, t.h, 0, 0, t.w, t.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (!into || into->format() != TextureFormat::RGBA32)
    into = std::make_shared<Texture>(t.w, t.h, TextureFormat::RGBA32, false);
  else if (into->width() != t.w || into->height() != t.h)
    into->Resize(t.w, t.h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.resolveFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL rows run from the bottom, as the engine's do.
  glReadPixels(0, 0, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, into->pixels32().data());
  into->Apply();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Null before a frame has been drawn. Offscreen it reads the kept screen target. In a window it
// reads the back buffer, whose contents are undefined after a buffer swap, so it has to be called
// before that.
TexturePtr GlRenderer::ReadScreen() {
  if (offscreenScreen_) {
    if (!screen_.drawFbo) return nullptr;
    TexturePtr t;
    ReadTarget(screen_, t);
    return t;
  }
  if (screenW_ <= 0 || screenH_ <= 0) return nullptr;
  auto t = std::make_shared<Texture>(screenW_, screenH_, TextureFormat::RGBA32, false);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screenW_, screenH_, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels32().data());
  return t;
}

// ---- resources -------------------------------------------------------------------------

GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  // Finds or creates the entry for this address; the owner check that follows tells whether it
  // still belongs to the same mesh.
  GpuMesh& g = meshes_[mesh.get()];
  if (g.owner.lock() != mesh) {  // new, or an address reused by another mesh
    g.owner = mesh;
    g.version = 0;
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(5, g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // The version is the sole sign of a change: edits to the arrays that leave it as it was are not
  // sent.
  if (g.version == mesh->version()) return &g;
  g.version = mesh->version();
  // Versions of two meshes can be equal, but a serial is given out once per upload.
  // RenderShadowMap puts it in its key to recognise unchanged geometry.
  g.serial = ++meshSerial_;
  ++frame_.meshUploads;
  const size_t n = mesh->vertices.size();
  const GLenum usage = mesh->isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(g.vao);

  // Sends an array if it has one entry for each vertex; otherwise the attribute is switched off
  // and a constant takes its place. So a mesh without colours draws white, and one with too few
  // texture coordinates reads 0,0 throughout.
  auto attrib = [&](GLuint loc, GLuint vbo, const void* data, size_t count, int comps, const float* fallback) {
    if (count == n && data) {
      frame_.uploadedBytes += static_cast<long>(n * static_cast<size_t>(comps) * sizeof(float));
      glBindBuffer(GL_ARRAY_BUFFER, vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * static_cast<size_t>(comps) * sizeof(float)), data, usage);
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, comps, GL_FLOAT, GL_FALSE, 0, nullptr);
      return true;
    }
    glDisableVertexAttribArray(loc);
    // The constant belongs to the context and not to the vertex array. That works because a
    // location gets the same constant for every mesh uploaded here.
    glVertexAttrib4fv(loc, fallback);
    return false;
  };
  static const float zero[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, back[4] = {0, 0, -1, 0};
  static_assert(sizeof(Vec3) == 3 * sizeof(float) && sizeof(Vec2) == 2 * sizeof(float) && sizeof(Rgba) == 4 * sizeof(float));
  attrib(0, g.vbo[0], mesh->vertices.data(), n, 3, zero);
  g.closed = mesh->closed();
  g.twoSided = mesh->twoSided();
  // Starts from a real vertex so that the box cannot include the origin by accident. An empty mesh
  // gets a default box and, having no valid triangles, an index count of 0, which callers skip.
  g.boundsMin = g.boundsMax = n ? mesh->vertices[0] : Vec3{};
  for (const Vec3& v : mesh->vertices) {
    g.boundsMin = {std::min(g.boundsMin.x, v.x), std::min(g.boundsMin.y, v.y), std::min(g.boundsMin.z, v.z)};
    g.boundsMax = {std::max(g.boundsMax.x, v.x), std::max(g.boundsMax.y, v.y), std::max(g.boundsMax.z, v.z)};
  }

  std::vector<int> tris = mesh->triangles();
  std::vector<Vec3> normals;
  const std::vector<Vec3>* nrm = &mesh->normals;
  if (mesh->normals.size() != n) {
    // Smooth normals from the triangles, as Mesh::RecalculateNormals would make them.
    normals.assign(n, Vec3{});
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      int a = tris[i], b = tris[i + 1], c = tris[i + 2];
      if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max({a, b, c})) >= n) continue;
      // The cross product is left unnormalised: its length is twice the triangle's area, so large
      // triangles weigh more in the sum at a shared vertex.
      Vec3 f = Vec3::Cross(mesh->vertices[static_cast<size_t>(b)] - mesh->vertices[static_cast<size_t>(a)],
                           mesh->vertices[static_cast<size_t>(c)] - mesh->vertices[static_cast<size_t>(a)]);
      normals[static_cast<size_t>(a)] += f;
      normals[static_cast<size_t>(b)] += f;
      normals[static_cast<size_t>(c)] += f;
    }
    for (Vec3& v : normals) v = v.normalized();
    nrm = &normals;
  }
  attrib(1, g.vbo[1], nrm->data(), n, 3, back);
  attrib(2, g.vbo[2], mesh->uv.data(), mesh->uv.size(), 2, zero);
  // DrawItems uses the second set for the detail texture only when this upload found a complete
  // one.
  g.hasUv2 = attrib(3, g.vbo[3], mesh->uv2.data(), mesh->uv2.size(), 2, zero);
  attrib(4, g.vbo[4], mesh->colors.data(), mesh->colors.size(), 4, white);

  // Indices outside the vertex array would read past the buffers: such triangles are dropped.
  std::vector<GLuint> idx;
  idx.reserve(tris.size());
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    int a = tris[i], b = tris[i + 1], c = tris[i + 2];
    if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max({a, b, c})) >= n) continue;
    idx.push_back(static_cast<GLuint>(a));
    idx.push_back(static_cast<GLuint>(b));
    idx.push_back(static_cast<GLuint>(c));
  }
  frame_.uploadedBytes += static_cast<long>(idx.size() * sizeof(GLuint));
  // The index buffer binding is recorded in the vertex array, so this happens while that is still
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(), usage);
  g.indexCount = static_cast<GLsizei>(idx.size());
  glBindVertexArray(0);
  return &g;
}

namespace {

// Sends one rectangle of a picture into the bound texture of the same size.
void UploadRegion(const Texture& tex, const Texture::Region& r) {
  // GL can pick the rectangle out of the whole picture by itself. In a picture 100 wide, a region
  // at x 10, y 5 starts at pixel 5 x 100 + 10 = 510.
  if (tex.format() == TextureFormat::RGBA32) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, tex.width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, tex.rawBytes());
    // These settings are global to the context; left in place they would shear and shift the next
    // upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    return;
  }
  // Other formats are converted pixel by pixel into a tightly packed block, so no row length is
  // needed.
  std::vector<uint8_t> rgba(static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4);
  size_t o = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x, o += 4) {
      const Rgba32 c = tex.GetPixel32(x, y);
      rgba[o] = c.r;
      rgba[o + 1] = c.g;
      rgba[o + 2] = c.b;
      rgba[o + 3] = c.a;
    }
  glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace

// Returns the GL name for a texture, sending its pixels first if they changed; null or empty ones
// give the white texel. It binds on whichever unit is active, so callers select the unit
// beforehand. The white case binds nothing, so callers bind the returned name themselves.
GLuint GlRenderer::TextureId(const TexturePtr& tex) {
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return white_;
  GpuTexture& g = textures_[tex.get()];
  // The address may have been freed and taken by another texture; the entry then keeps its GL name
  // but starts again from version 0.
  if (g.owner.lock() != tex) {
    g.owner = tex;
    g.version = 0;
  }
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  // Sampling settings may change without new pixels.
  const bool mips = tex->mipChain && tex->filterMode != TextureFilter::Point;
  GLint mag = tex->filterMode == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  // The mip filters are chosen only when levels exist, because a texture set to use missing levels
  // is incomplete and samples as black.
  GLint min = tex->filterMode == TextureFilter::Point ? GL_NEAREST
              : !mips                                   ? GL_LINEAR
              : tex->filterMode == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                            : GL_LINEAR_MIPMAP_NEAREST;
  GLint wrap = tex->wrapMode == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Back to GL's default, since DrawQuads lowers the limit to 1 for widgets and the same texture
  // may also lie on a mesh.
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_LOD, 1000.0f);
  if (g.version == tex->version() && g.mips == mips) return g.id;
  // Kept before it is overwritten, to ask below what has changed since the version GL holds.
  const uint64_t uploaded = g.version;
  g.version = tex->version();
  ++frame_.textureUploads;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A stroke changes a few columns of a large layer: send only those.
  Texture::Region dirty;
  // A partial upload needs storage of the same size and an unchanged use of mips; if the texture
  // cannot name a region, the whole picture is sent.
  if (g.mips == mips && g.w == tex->width() && g.h == tex->height() && tex->ChangedRegionSince(uploaded, dirty)) {
    if (dirty.width > 0 && dirty.height > 0) {
      UploadRegion(*tex, dirty);
      frame_.uploadedBytes += 4L * dirty.width * dirty.height;
    }
    // The smaller levels still show the old pixels after a partial upload, so they are made again.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    return g.id;
  }
  std::vector<uint8_t> converted;
  const uint8_t* bytes = tex->rawBytes();
  if (tex->format() != TextureFormat::RGBA32) {
    converted = tex->ToRGBABytes();
    bytes = converted.data();
  }
  frame_.uploadedBytes += 4L * tex->width() * tex->height();
  // Engine rows run from the bottom, which is where GL starts too.
  if (g.w == tex->width() && g.h == tex->height()) {
    // The existing storage is refilled, which spares the driver a new allocation.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.w, g.h, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
  } else {
    g.w = tex->width();
    g.h = tex->height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.w, g.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
  }
  g.mips = mips;
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  return g.id;
}

// GL objects outlive the engine objects they mirror until this runs at the start of a frame. An
// expired owner means nobody can ask for the entry again, apart from a new object at the same
// address, which the owner checks handle.
void GlRenderer::Purge() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(5, it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = backdrops_.begin(); it != backdrops_.end();) {
    if (it->second.owner.expired()) {
      DestroyTarget(it->second.copy);
      it = backdrops_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.first.expired()) {
      DestroyTarget(it->second.second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- drawing ---------------------------------------------------------------------------

namespace {
void SetMat3(GLint loc, const Mat4& m) {
  // Inverse transpose of the upper 3x3, for normals under non-uniform scale.
  Mat4 it = m.inverse().transpose();
  // The matrix is stored by columns of four, so the upper 3x3 skips elements 3 and 7. A scale of 2
  // along x becomes 0.5 for normals, which keeps them at right angles to the stretched surface.
  float n[9] = {it.m[0], it.m[1], it.m[2], it.m[4], it.m[5], it.m[6], it.m[8], it.m[9], it.m[10]};
  glUniformMatrix3fv(loc, 1, GL_FALSE, n);
}
}  // namespace

namespace {
// Shadows are kept within this distance of a camera, so that the map's texels stay small.
constexpr float kShadowDistance = 45;

// Starts inside out, with lo above hi, so that the first point sets both corners and a box without
// points is recognised by empty.
struct Box {
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  void Add(Vec3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  bool empty() const { return lo.x > hi.x; }
};
}  // namespace

// Fits an orthographic map around the casters the camera can see, then draws them into it from the
// light. On true, shadow_, the region size and worldToShadow_ describe the map, even when an
// earlier drawing is kept. False means there is nothing to shadow or no map to be had, and the
// camera is drawn without one. It binds its own framebuffer and viewport, so it runs before the
// camera's target is bound.
bool GlRenderer::RenderShadowMap(const std::vector<DrawItem>& items, const Camera& camera, int maxSize, int pixelRows) {
  if (!shadowsEnabled || maxSize <= 0) return false;
  // Light space: rows right, up, forward (along the light's travel), left-handed like the world.
  const Vec3 f = -lighting_.keyDir.normalized();
  const Vec3 r = Vec3::Cross(Vec3::up(), f).normalized();
  const Vec3 u = Vec3::Cross(f, r);
  Mat4 view;
  const Vec3 rows[3] = {r, u, f};
  for (int i = 0; i < 3; ++i) {
    view.at(i, 0) = rows[i].x;
    view.at(i, 1) = rows[i].y;
    view.at(i, 2) = rows[i].z;
  }
  // The same turn into light space as view, written out for single points.
  auto toLight = [&](Vec3 p) { return Vec3{Vec3::Dot(p, r), Vec3::Dot(p, u), Vec3::Dot(p, f)}; };

  // What the camera can see up to the shadow distance...
  Box frustum;
  // The scale is taken as one, so a scaled camera object does not stretch its view volume.
  const Mat4 camToWorld = Mat4::TRS(camera.transform().position(), camera.transform().rotation(), Vec3::one());
  const float dNear = camera.nearClip, dFar = std::min(camera.farClip, kShadowDistance);
  const float aspect = camera.aspect();
  const Vec2 shift = camera.viewShift();
  for (float d : {dNear, dFar}) {
    // Half the height of the view at distance d. For a field of view of 60 degrees at distance 10
    // that is 10 x tan 30, about 5.8; an orthographic view has the same height at any distance.
    float hy = camera.orthographic ? camera.orthographicSize : d * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    float hx = hy * aspect;
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        frustum.Add(toLight(camToWorld.MultiplyPoint3x4({(sx - shift.x) * hx, (sy - shift.y) * hy, d})));
  }
  // ...narrowed to where the meshes are.
  Box scene, casters;
  const Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
  float nearestCaster = 1e30f;
  for (const DrawItem& it : items) {
    // See-through items neither cast here nor widen the depth range.
    if (it.transparent) continue;
    // The upload also computes the bounds used next, so it is needed even for items that cast
    // nothing.
    GpuMesh* g = Upload(it.mesh);
    if (!g || g->indexCount == 0) continue;
    const bool casts = it.renderer && it.renderer->castShadows;
    // The bits of c choose a corner: 5, binary 101, takes the largest x, the smallest y and the
    // largest z.
    for (int c = 0; c < 8; ++c) {
      Vec3 p{(c & 1) ? g->boundsMax.x : g->boundsMin.x, (c & 2) ? g->boundsMax.y : g->boundsMin.y,
             (c & 4) ? g->boundsMax.z : g->boundsMin.z};
      const Vec3 w = it.localToWorld.MultiplyPoint3x4(p);
      Vec3 l = toLight(w);
      // Receivers count here as well, because the map has to reach as deep as the surfaces on
      // which shadows fall.
      scene.Add(l);
      if (!casts) continue;
      casters.Add(l);
      nearestCaster = std::min(nearestCaster, Vec3::Dot(w - eye, forward));
    }
  }
  if (casters.empty()) return false;
  Box b;
  // Shadows fall only within the casters' outline seen from the light: across the light the
  // map covers the casters (where the camera sees), along it everything behind them.
  b.lo = {std::max(frustum.lo.x, casters.lo.x), std::max(frustum.lo.y, casters.lo.y), casters.lo.z};
  b.hi = {std::min(frustum.hi.x, casters.hi.x), std::min(frustum.hi.y, casters.hi.y), std::min(frustum.hi.z, scene.hi.z)};
  // The casters' outline and the view do not meet, so no shadow can be seen.
  if (b.lo.x >= b.hi.x || b.lo.y >= b.hi.y || b.lo.z >= b.hi.z) return false;
  const float pad = 0.02f * std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y);
  // Square texels of a fixed size in the world, coarser only where the map would pass
  // `maxSize`: the map is drawn only over the casters' outline, a rectangle in the corner of a
  // texture kept for its size, so that a long thin piece clears and fills a long thin strip.
  const float extentX = b.hi.x - b.lo.x + 2 * pad, extentY = b.hi.y - b.lo.y + 2 * pad;
  // An extent of 30 with maxSize 1024 needs texels of at least 30 / 1024, about 0.03; kShadowTexel
  // applies while it is larger than that.
  float texel = std::max(kShadowTexel, std::max(extentX, extentY) / static_cast<float>(maxSize));
  if (pixelRows > 0) {
    // Texels finer than the picture's pixels show nothing more, and a software renderer
    // pays for every one it clears and fills.
    const float d = std::max(nearestCaster, camera.nearClip);
    const float viewHeight =
        camera.orthographic ? 2 * camera.orthographicSize : 2 * d * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Measured at the nearest caster, where a pixel covers least: a view 2 units high over 1000
    // rows gives 0.002 a texel. Only a coarser value than the one above has an effect.
    texel = std::max(texel, viewHeight / static_cast<float>(pixelRows));
  }
  // Rounds up to a multiple of 16, from 16 to maxSize. An extent of 10 at 0.05 a texel is 200
  // texels and becomes 208. The small subtraction keeps a rounding error from turning an exact 200
  // into 201.
  auto texels = [&](float extent) {
    const int n = static_cast<int>(std::ceil(extent / texel - 1e-3f));
    return std::min(maxSize, std::max(16, (n + 15) / 16 * 16));
  };
  const int w = texels(extentX), h = texels(extentY);
  ShadowMap& map = ShadowMapOfSize(w, h);
  if (!map.fbo) return false;
  // Points into shadowMaps_, so it holds until the next request for a map; RenderCamera clears it
  // before each camera.
  shadow_ = &map;
  shadowRegionW_ = w;
  shadowRegionH_ = h;
  // The region grows to the right and upwards from this corner to w and h whole texels, so texels
  // stay square after the rounding.
  const float left = b.lo.x - pad, bottom = b.lo.y - pad;
  lightViewProj_ = Mat4::Ortho(left, left + static_cast<float>(w) * texel, bottom, bottom + static_cast<float>(h) * texel,
                               b.lo.z - pad, b.hi.z + pad) *
                   view;
  // The lit shader reads the map in texture coordinates: the region's corner is (w, h) over
  // the texture's size.
  const Vec3 half{0.5f * static_cast<float>(w) / static_cast<float>(map.width),
                  0.5f * static_cast<float>(h) / static_cast<float>(map.height), 0.5f};
  worldToShadow_ = Mat4::Translate(half) * Mat4::Scale(half) * lightViewProj_;

  // A map drawn from the same casters in the same places under the same light is kept: a
  // still scene (the lathe stopped, the tool at rest) pays nothing for its shadows.
  shadowKey_.clear();
  auto put = [this](const void* p, size_t bytes) {
    const size_t at = shadowKey_.size();
    // The key is counted in 32-bit words, so what is put in must be a multiple of 4 bytes long.
    shadowKey_.resize(at + bytes / sizeof(uint32_t));
    std::memcpy(shadowKey_.data() + at, p, bytes);
  };
  const int region[2] = {w, h};
  put(region, sizeof(region));
  put(lightViewProj_.m, sizeof(lightViewProj_.m));
  for (const DrawItem& it : items) {
    if (it.transparent || !it.renderer || !it.renderer->castShadows) continue;
    // An item may carry a simpler mesh for its shadow. The key and the drawing below choose the
    // mesh in the same way, or the key would describe another picture.
    GpuMesh* g = Upload(it.shadowMesh ? it.shadowMesh : it.mesh);
    if (!g || g->indexCount == 0) continue;
    put(&g->serial, sizeof(g->serial));
    put(it.localToWorld.m, sizeof(it.localToWorld.m));
  }
  // A map just made has an empty key and never matches, since the key holds at least the region
  // and the matrix.
  if (map.drawnFrom == shadowKey_) return true;
  map.drawnFrom = shadowKey_;

  glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  // The whole texture is cleared: a scissored clear costs software renderers a drawn
  // rectangle, and the lookup's 2 x 2 filter reads a texel beyond the region's far edges.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Open meshes cast from both sides; a closed one only from the faces turned to the light
  // (those turned away lie behind them): half its triangles are not filled.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth a little away from the light, more on slanted faces, so that a lit
  // surface does not shadow itself in stripes.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(shadowProgram_);
  const GLint mvp = glGetUniformLocation(shadowProgram_, "uLightMvp");
  for (const DrawItem& it : items) {
    if (it.transparent || !it.renderer || !it.renderer->castShadows) continue;
    GpuMesh* g = Upload(it.shadowMesh ? it.shadowMesh : it.mesh);
    if (!g || g->indexCount == 0) continue;
    Mat4 m = lightViewProj_ * it.localToWorld;
    glUniformMatrix4fv(mvp, 1, GL_FALSE, m.m);
    if (g->closed) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++frame_.shadowDraws;
    ++frame_.drawCalls;
    frame_.triangles += g->indexCount / 3;
  }
  glBindVertexArray(0);
  // The offset would otherwise shift the depth of the scene's own triangles.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  return true;
}

// Selects the variant for an item and fills in what the whole camera shares. Switching is skipped
// if the variant is already in use, and the shared values are sent only the first time a variant
// appears under the present stamp. The shadow map must be settled before, since its presence
// decides the tap count.
void GlRenderer::UseMeshProgram(bool lit, bool detail, const Camera& camera) {
  // Rounds down to a count that was built: 2 taps give 1, 5 give 4. Without a shadow map it is 0,
  // the variant that reads none.
  const int taps = lit && shadow_ ? (shadowTaps_ >= 12 ? 12 : shadowTaps_ >= 4 ? 4 : 1) : 0;
  MeshProgram* p = nullptr;
  for (MeshProgram& c : meshPrograms_)
    if (c.lit == lit && c.detail == detail && c.taps == taps) p = &c;
  if (!p) p = &meshPrograms_.front();  // the unlit variant; Init builds every one
  if (p == currentProgram_) return;
  currentProgram_ = p;
  glUseProgram(p->id);
  // GL keeps uniform values with the program, so returning to a variant within one camera finds
  // them still set.
  if (p->stamp == cameraStamp_) return;
  // Values shared by every draw of this camera, set once per variant.
  p->stamp = cameraStamp_;
  auto U = [p](const char* n) { return p->Uniform(n); };
  glUniformMatrix4fv(U("uWorldToShadow"), 1, GL_FALSE, worldToShadow_.m);
  if (shadow_)
    glUniform3f(U("uShadowTexel"), 1.0f / static_cast<float>(shadow_->width), 1.0f / static_cast<float>(shadow_->height),
                1.0f / static_cast<float>(shadow_->size));
  if (shadow_)
    glUniform2f(U("uShadowLimit"), static_cast<float>(shadowRegionW_) / static_cast<float>(shadow_->width),
                static_cast<float>(shadowRegionH_) / static_cast<float>(shadow_->height));
  glUniform1i(U("uShadowMap"), 2);
  Mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  glUniformMatrix4fv(U("uViewProj"), 1, GL_FALSE, viewProj.m);
  Vec3 eye = camera.transform().position();
  glUniform3f(U("uCameraPos"), eye.x, eye.y, eye.z);
  const SceneLighting& li = lighting_;
  const Vec3 keyDir = li.keyDir.normalized();
  glUniform3f(U("uLightDir"), keyDir.x, keyDir.y, keyDir.z);
  glUniform3f(U("uLightColor"), li.keyColor.x, li.keyColor.y, li.keyColor.z);
  // Directions come first and colours second, two lights in each. Lights beyond two are left out,
  // and missing ones stay at zero.
  float extra[2][2][3] = {};
  for (int i = 0; i < std::min(li.extraCount, 2); ++i) {
    const Vec3 d = li.extraDir[i].normalized(), c = li.extraColor[i];
    extra[0][i][0] = d.x, extra[0][i][1] = d.y, extra[0][i][2] = d.z;
    extra[1][i][0] = c.x, extra[1][i][1] = c.y, extra[1][i][2] = c.z;
  }
  glUniform3fv(U("uExtraDir"), 2, &extra[0][0][0]);
  glUniform3fv(U("uExtraColor"), 2, &extra[1][0][0]);
  glUniform3f(U("uUp"), li.up.x, li.up.y, li.up.z);
  glUniform3f(U("uSkyColor"), li.sky.x, li.sky.y, li.sky.z);
  glUniform3f(U("uGroundColor"), li.ground.x, li.ground.y, li.ground.z);
  glUniform1f(U("uLinear"), li.linear ? 1.0f : 0.0f);
  // Off when a post pass follows, or the picture would be tone mapped twice.
  glUniform1f(U("uToneMap"), li.linear && toneMap_ ? 1.0f : 0.0f);
  // The filmic fit is made for scene values scaled by 0.6 (mid grey 0.18 stays about there).
  glUniform1f(U("uExposure"), 0.6f);
  glUniform1i(U("uMainTex"), 0);
  glUniform1i(U("uDetailTex"), 1);
}

// Asks the driver once per name. A result of -1 is kept too, so a uniform missing from this
// variant is not looked up for each item.
int GlRenderer::MeshProgram::Uniform(const char* n) {
  auto it = uniforms.find(n);
  if (it != uniforms.end()) return it->second;
  GLint loc = glGetUniformLocation(id, n);
  uniforms[n] = loc;
  return loc;
}

// Draws the items in the order given, choosing program, textures, blending and culling for each.
// The new stamp makes every variant take this camera's values afresh. Expects the target bound and
// shadow_ settled, and leaves depth writes on and blending off.
void GlRenderer::DrawItems(const std::vector<DrawItem>& items, const Camera& camera) {
  ++cameraStamp_;
  // Other passes have changed the program since, so the remembered one cannot be trusted.
  currentProgram_ = nullptr;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadow_ ? shadow_->tex : 0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // the engine's triangles wind clockwise seen from the front
  for (const DrawItem& it : items) {
    GpuMesh* g = Upload(it.mesh);
    if (!g || g->indexCount == 0) continue;
    const Material& m = *it.material;
    TexturePtr main = m.mainTexture ? m.mainTexture : m.GetTexture("_MainTex");
    glActiveTexture(GL_TEXTURE0);
    // TextureId binds on the active unit, so the unit is chosen before the call; the same holds
    // for the detail texture.
    glBindTexture(GL_TEXTURE_2D, TextureId(main));
    TexturePtr detail = m.GetTexture("_DetailAlbedoMap");
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, detail ? TextureId(detail) : white_);
    const bool lit = m.shader == ShaderKind::Standard || m.shader == ShaderKind::Transparent;
    UseMeshProgram(lit, detail != nullptr, camera);
    // Fetched anew for each item, because UseMeshProgram may just have switched programs.
    auto U = [this](const char* n) { return currentProgram_->Uniform(n); };
    // 1: laid over by its alpha; 2: multiplies the albedo by twice its colour (grey keeps it).
    glUniform1i(U("uDetail"), !detail ? 0 : m.IsKeywordEnabled("_DETAIL_MULX2") ? 2 : 1);
    glUniform1i(U("uDetailUv2"), (g->hasUv2 && m.GetFloat("_UVSec", 0) >= 0.5f) ? 1 : 0);
    glUniform4f(U("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    // Gloss sharpens and strengthens the highlight and, on metals, the reflection.
    const float gloss = std::clamp(m.GetFloat("_Glossiness", 0.5f), 0.0f, 1.0f);
    const float metallic = std::clamp(m.GetFloat("_Metallic", 0.0f), 0.0f, 1.0f);
    // Gloss 0 gives an exponent of 2, 0.5 gives 64 and 1 gives 2048.
    glUniform1f(U("uShininess"), std::exp2(1.0f + 10.0f * gloss));
    glUniform1f(U("uSpecStrength"), 0.15f + 1.5f * gloss * gloss);
    // Stays 0 for a material that is not metallic; a pure metal of gloss 0.5 gets 0.4 + 0.3 = 0.7.
    glUniform1f(U("uEnvStrength"), metallic * (0.4f + 0.6f * gloss));
    glUniform1f(U("uMetallic"), metallic);
    glUniform1f(U("uSheen"), std::clamp(m.GetFloat(MaterialProperty::Sheen, 0.0f), 0.0f, 1.0f));
    glUniform3f(U("uEndGrain"), std::max(m.GetFloat(MaterialProperty::EndGrain, 0.0f), 0.0f),
                m.GetFloat(MaterialProperty::EndGrainRow0, 0.0f), m.GetFloat(MaterialProperty::EndGrainRowScale, 0.0f));
    glUniform1i(U("uOpaque"), it.transparent ? 0 : 1);
    glUniformMatrix4fv(U("uModel"), 1, GL_FALSE, it.localToWorld.m);
    SetMat3(U("uNormalMatrix"), it.localToWorld);

    glBindVertexArray(g->vao);
    const int draws = m.shader == ShaderKind::Transparent ? 2 : 1;
    frame_.drawCalls += draws;
    frame_.triangles += static_cast<long>(draws) * (g->indexCount / 3);
    if (it.transparent) {
      glEnable(GL_BLEND);
      // Alpha is blended with factor one for the source, so that a see-through item adds to the
      // target's coverage and does not thin it out.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Still tested against depth, but not written, so an item seen through this one is not
      // rejected when drawn later.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    // Sprites and open opaque meshes show both faces, so one pass without culling draws them.
    if (m.shader == ShaderKind::Sprite || (g->twoSided && !it.transparent)) {
      glDisable(GL_CULL_FACE);
      glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    } else if (m.shader == ShaderKind::Transparent) {
      // Inside first, then the near side, so that a see-through piece shows its far wall.
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
      glCullFace(GL_BACK);
      glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    }
  }
  glBindVertexArray(0);
  // A depth mask left off by a see-through last item would make the next depth clear do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws one camera, either into its texture, which is then read back, or into the frame's scene
// target or the window itself. The order matters: the shadow map comes first because it binds its
// own framebuffer, then the target, then post-processing, which reads what is bound, then the
// clear, which must reach whichever framebuffer is drawn into.
void GlRenderer::RenderCamera(Engine& engine, Camera& camera) {
  const std::vector<DrawItem> items = CollectDrawItems(engine, camera);
  ++frame_.cameraRenders;
  if (camera.targetTexture) ++frame_.targetRenders;
  lighting_ = GatherLighting(engine, &camera.scene());
  // A picture rendered once (the backdrop, a saved image) gets the full map and taps; the
  // scene drawn every frame gets what the device affords.
  const bool oneOff = camera.targetTexture != nullptr;
  shadow_ = nullptr;
  // Soft shadows ask for the 12-tap variant on any device; otherwise the device's choice applies,
  // held to 4 at most.
  shadowTaps_ = oneOff || lighting_.keySoftShadows ? 12 : std::clamp(quality.shadowTaps, 1, 4);
  EndStage(-1);
  // Zero turns off the coarsening by picture rows, so a picture rendered once keeps the finer
  // texels.
  int pixelRows = 0;
  if (!oneOff) {
    const float scale = DrawsStraightToScreen() ? 1.0f : std::clamp(quality.renderScale, 0.25f, 1.0f);
    pixelRows = std::max(1, static_cast<int>(std::lround(static_cast<float>(engine.screen.height) * scale)));
  }
  const bool shadowed =
      RenderShadowMap(items, camera, oneOff ? kStaticShadowSize : quality.shadowSize, pixelRows) && shadow_;
  lastShadowW_ = shadowed ? shadowRegionW_ : 0;
  lastShadowH_ = shadowed ? shadowRegionH_ : 0;
  Target* target = nullptr;
  if (camera.targetTexture) {
    RenderTexture& rt = *camera.targetTexture;
    if (rt.width <= 0 || rt.height <= 0) return;
    auto& entry = targets_[&rt];
    // Another render texture may have taken the address of a freed one; its old target is then
    // thrown away.
    if (entry.first.lock() != camera.targetTexture) {
      DestroyTarget(entry.second);
      entry.first = camera.targetTexture;
    }
    EnsureTarget(entry.second, rt.width, rt.height, std::max(1, rt.antiAliasing));
    target = &entry.second;
    BindTarget(*target);
  } else {
    if (engine.screen.width <= 0 || engine.screen.height <= 0) return;
    const float scale = std::clamp(quality.renderScale, 0.25f, 1.0f);
    // A 1920x1080 screen at scale 0.8 is drawn at 1536x864 and stretched by PresentScene.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(engine.screen.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(engine.screen.height) * scale)));
    if (DrawsStraightToScreen()) {
      // Nothing to resolve or scale: the window's own framebuffer is the scene target.
      if (scene_.drawFbo) DestroyTarget(scene_);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, engine.screen.width, engine.screen.height);
    } else {
      EnsureTarget(scene_, w, h, quality.samples, true);
      BindTarget(scene_);
    }
    if (!sceneDrawn_ && camera.clearFlags != CameraClear::SolidColor && camera.clearFlags != CameraClear::Skybox) {
      // The first camera of a frame that keeps colour keeps none from the last frame.
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Tells later cameras of this frame to keep what is there, and RenderFrame that there is a
    // scene to present.
    sceneDrawn_ = true;
  }
  if (!camera.targetTexture) EndStage(kStageShadow);
  // A camera with a post-processing look draws offscreen; the look is graded into what is bound.
  const PostProcessProfile* post = PostProcessFor(camera, target ? target->samples : quality.samples);
  toneMap_ = post == nullptr;  // a post pass tone maps the picture itself
  glDepthMask(GL_TRUE);
  // A backdrop copied over the whole view leaves no colour to clear: on a software renderer
  // that clear is a pass over every pixel.
  const Backdrop* backdrop = nullptr;
  // Tested before the clear, because the answer decides what is cleared. Excluded under
  // post-processing, where drawing goes to a different framebuffer.
  const bool copiesBackdrop = !target && !post && FindBackdrop(items, camera, &backdrop) >= 0;
  switch (camera.clearFlags) {
    case CameraClear::Skybox:
    case CameraClear::SolidColor: {
      const Rgba& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      // Depth is cleared in both cases: the copy brings colour only, and the items drawn over it
      // test against depth.
      glClear(copiesBackdrop ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }
  if (target) {
    DrawItems(items, camera);
    if (post) post_->Apply(*post, postDestination_);
    // Follows the grading, so the copy read back is graded as well, and precedes KeepBackdropCopy,
    // which reads the resolved picture this call produces.
    ReadTarget(*target, camera.targetTexture->readback);
    KeepBackdropCopy(camera.targetTexture, *target, engine);
    EndStage(kStageTargets);
  } else {
    std::vector<DrawItem> rest;
    // Nothing is left to draw here once DrawLiveItems returns true; otherwise the plain copy is
    // tried, and last the full drawing.
    if (copiesBackdrop && DrawLiveItems(items, camera)) {
    } else if (copiesBackdrop && CopyBackdrop(items, camera, rest)) {
      EndStage(kStageBackdrop);
      DrawItems(rest, camera);
    } else {
      DrawItems(items, camera);
    }
    EndStage(kStageItems);
    if (post) post_->Apply(*post, postDestination_);
  }
  CheckErrors("a camera render");
}

// Redirects drawing to the offscreen target if the camera's profile can be applied, and remembers
// where the graded picture has to go. Null means the binding is untouched and the camera is drawn
// ungraded.
const PostProcessProfile* GlRenderer::PostProcessFor(const Camera& camera, int samples) {
  const PostProcessProfile* p = PostProcessProfiles::Find(camera.postProcessProfile);
  // Only a camera that clears its picture has a whole picture to grade.
  if (!p || (camera.clearFlags != CameraClear::SolidColor && camera.clearFlags != CameraClear::Skybox)) return nullptr;
  GLint fbo = 0, viewport[4] = {0, 0, 0, 0};
  // Asked of GL because the destination may be a render texture's target, the scene target or the
  // window's framebuffer 0. Must come before Begin, which replaces the binding.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!post_) post_ = std::make_unique<GlPostProcess>(kContextDialect);
  if (!post_->Begin(viewport[2], viewport[3], samples)) return nullptr;
  postDestination_ = static_cast<unsigned int>(fbo);
  return p;
}

// Keeps a copy on the graphics side of a rendered picture that may later serve as a full-screen
// background, so that FindBackdrop can replace a textured quad with a copy. The source must be
// resolved already, since its resolveFbo is read.
void GlRenderer::KeepBackdropCopy(const std::shared_ptr<RenderTexture>& owner, Target& from, const Engine& engine) {
  const RenderTexture& rt = *owner;
  // Only a screen-size picture can stand behind a frame; keep it at the scene target's size.
  if (rt.width != engine.screen.width || rt.height != engine.screen.height || !rt.readback) return;
  int w = rt.width, h = rt.height;
  // The size is computed as RenderCamera does for the scene target, because FindBackdrop accepts
  // only an equal size.
  if (!DrawsStraightToScreen()) {
    const float scale = std::clamp(quality.renderScale, 0.25f, 1.0f);
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(rt.width) * scale)));
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(rt.height) * scale)));
  }
  Backdrop& b = backdrops_[&rt];
  b.owner = owner;
  // Materials refer to the picture by its readback texture, so this address is what FindBackdrop
  // compares.
  b.readback = rt.readback.get();
  b.serial = ++backdropSerial_;
  // A copy drawn as a quad is sampled: it needs a texture.
  EnsureTarget(b.copy, w, h, 1, quality.drawnCopies);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.resolveFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b.copy.drawFbo);
  // Equal sizes copy texel for texel; otherwise linear filtering smooths the change of size.
  glBlitFramebuffer(0, 0, from.w, from.h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, w == from.w && h == from.h ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the index of the item that merely shows a kept picture over the whole view, or -1. The
// tests run from cheap to costly. They require an opaque unlit white item whose texture has a kept
// copy of exactly the target's size, and a quad that lands on the view's edges.
int GlRenderer::FindBackdrop(const std::vector<DrawItem>& items, const Camera& camera, const Backdrop** backdrop) {
  if (backdrops_.empty()) return -1;
  const bool straight = DrawsStraightToScreen();
  if (!straight && scene_.samples > 1) return -1;  // no copies into a multisampled target
  const int w = straight ? screenW_ : scene_.w, h = straight ? screenH_ : scene_.h;
  const Mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& it = items[i];
    if (it.transparent || !it.material || it.material->shader != ShaderKind::Unlit) continue;
    const Material& m = *it.material;
    // A tint would change the picture, and a plain copy cannot.
    if (m.color.r < 0.999f || m.color.g < 0.999f || m.color.b < 0.999f || !m.mainTexture) continue;
    const Backdrop* found = nullptr;
    for (auto& [k, b] : backdrops_)
      if (b.readback == m.mainTexture.get() && b.copy.w == w && b.copy.h == h && !b.owner.expired()) found = &b;
    if (!found) continue;
    GpuMesh* g = Upload(it.mesh);
    // Six indices are the two triangles of a quad.
    if (!g || g->indexCount != 6) continue;
    // The picture is a copy only where its quad fills the view exactly, edge to edge.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    bool behind = false;
    for (int c = 0; c < 4; ++c) {
      // Takes the quad as flat in its own z, so four corners are enough.
      Vec3 p{(c & 1) ? g->boundsMax.x : g->boundsMin.x, (c & 2) ? g->boundsMax.y : g->boundsMin.y, g->boundsMin.z};
      Vec4 q = viewProj * (it.localToWorld * Vec4{p.x, p.y, p.z, 1});
      // A corner at or behind the eye has no valid position on the screen, so the quad is refused.
      if (q.w <= 0) behind = true;
      const float x = q.x / q.w, y = q.y / q.w;
      lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y), hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
    }
    // Clip space is 2 wide, so on a picture 1920 pixels wide this allows 0.0025 x 1920, or 4.8
    // pixels.
    const float tol = 0.005f;
    if (behind || std::fabs(lo[0] + 1) > tol || std::fabs(lo[1] + 1) > tol || std::fabs(hi[0] - 1) > tol ||
        std::fabs(hi[1] - 1) > tol)
      continue;
    *backdrop = found;
    return static_cast<int>(i);
  }
  return -1;
}

// Puts the kept picture into the bound target and hands back the other items in their old order,
// still to be drawn. The copy writes no depth, so those items cover it wherever they lie. False
// leaves both the target and rest alone.
bool GlRenderer::CopyBackdrop(const std::vector<DrawItem>& items, const Camera& camera, std::vector<DrawItem>& rest) {
  const Backdrop* found = nullptr;
  const int i = FindBackdrop(items, camera, &found);
  if (i < 0) return false;
  if (quality.drawnCopies && found->copy.textureResolve) {
    DrawCopy(found->copy.resolveColor);
  } else {
    const int w = found->copy.w, h = found->copy.h;
    GLint drawFbo = 0;
    // Blitting needs the copy bound for reading, so the drawing framebuffer is noted and then
    // restored for both uses.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, found->copy.drawFbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
  }
  ++frame_.backdropCopies;
  rest.reserve(items.size() - 1);
  for (size_t j = 0; j < items.size(); ++j)
    if (static_cast<int>(j) != i) rest.push_back(items[j]);
  return true;
}

// The texture must be as large as the bound target, because texels are fetched by pixel position.
void GlRenderer::DrawCopy(unsigned int texture) {
  glUseProgram(copyProgram_);
  glUniform1i(glGetUniformLocation(copyProgram_, "uPicture"), 0);
  DrawFullScreenTriangle(texture);
}

// Draws with whichever program the caller has put in use, over the whole viewport, without
// touching depth. It leaves depth writes and the depth test on, and blending and culling off.
void GlRenderer::DrawFullScreenTriangle(unsigned int texture) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(copyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  ++frame_.drawCalls;
  ++frame_.triangles;
}

// True when a separate scene target would bring nothing: a window, one sample, full scale and
// nobody asking for the target. RenderCamera, FindBackdrop and RenderFrame all ask here, so they
// agree on where the scene is within a frame.
bool GlRenderer::DrawsStraightToScreen() const {
  return !offscreenScreen_ && quality.samples <= 1 && quality.renderScale >= 1 && !sceneTargetWanted;
}

// Brings the scene target to the screen's size and leaves the screen's framebuffer bound for the
// widgets. Resolving is a blit of its own because a multisampled source cannot be scaled in the
// same step.
void GlRenderer::PresentScene(unsigned int screenFbo) {
  const Target& t = scene_;
  if (t.samples > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFbo);
    glBlitFramebuffer(0, 0, t.w, t.h, 0, 0, t.w, t.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.resolveFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screenFbo);
  const bool same = t.w == screenW_ && t.h == screenH_;
  glBlitFramebuffer(0, 0, t.w, t.h, 0, 0, screenW_, screenH_, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
}

namespace {
// Mip filtering takes the smaller level from sqrt(2) texels per pixel on; below this (with a
// margin for how a driver estimates it) only the full-size level is ever read.
constexpr float kFullLevelOnly = 1.25f;
// Pixels of a quad for which the faster sampling pays for a draw call of its own.
constexpr float kFastRunArea = 4000;

// Whether two quads share pixels (their outlines' boxes overlap by more than an edge).
bool Overlap(const UiQuad& a, const UiQuad& b) {
  auto box = [](const UiQuad& q, float lo[2], float hi[2]) {
    lo[0] = lo[1] = 1e30f;
    hi[0] = hi[1] = -1e30f;
    for (const Vec2& c : q.corners) {
      lo[0] = std::min(lo[0], c.x), lo[1] = std::min(lo[1], c.y);
      hi[0] = std::max(hi[0], c.x), hi[1] = std::max(hi[1], c.y);
    }
  };
  float alo[2], ahi[2], blo[2], bhi[2];
  box(a, alo, ahi);
  box(b, blo, bhi);
  // The comparison is strict, so quads that merely share an edge do not count as overlapping.
  return std::min(ahi[0], bhi[0]) > std::max(alo[0], blo[0]) && std::min(ahi[1], bhi[1]) > std::max(alo[1], blo[1]);
}

// The shoelace sum over the corners; the absolute value makes the winding irrelevant. A 10 x 20
// rectangle sums to 400 and gives 200.
float QuadArea(const UiQuad& q) {
  float twice = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) * 0.5f;
}

// Texels of the picture per screen pixel along the quad's steeper direction: the larger of its
// two triangles' (a partly filled image may make one of them flat).
float TexelsPerPixel(const UiQuad& q, int tw, int th) {
  // A picture 64 texels wide drawn over 32 pixels gives 2, over 128 pixels 0.5. If both triangles
  // are flat the result stays 0.
  float most = 0;
  const int tris[2][3] = {{0, 1, 2}, {2, 3, 0}};
  for (const auto& t : tris) {
    const Vec2 a = q.corners[t[1]] - q.corners[t[0]], b = q.corners[t[2]] - q.corners[t[0]];
    const float det = a.x * b.y - a.y * b.x;
    // A flat triangle covers no pixels, and its determinant would be divided by below.
    if (std::fabs(det) < 1e-6f) continue;
    const Vec2 s{(q.uvs[t[1]].x - q.uvs[t[0]].x) * static_cast<float>(tw), (q.uvs[t[1]].y - q.uvs[t[0]].y) * static_cast<float>(th)};
    const Vec2 r{(q.uvs[t[2]].x - q.uvs[t[0]].x) * static_cast<float>(tw), (q.uvs[t[2]].y - q.uvs[t[0]].y) * static_cast<float>(th)};
    // Texel change per pixel along x and along y (the inverse of the corners' edges).
    const float dudx = (s.x * b.y - r.x * a.y) / det, dudy = (r.x * a.x - s.x * b.x) / det;
    const float dvdx = (s.y * b.y - r.y * a.y) / det, dvdy = (r.y * a.x - s.y * b.x) / det;
    most = std::max({most, std::hypot(dudx, dvdx), std::hypot(dudy, dvdy)});
  }
  return most;
}
}  // namespace

// Draws the widgets in list order, joining neighbours with the same texture and sampler into one
// draw. The vertices of all quads are gathered first and uploaded once. Textures are uploaded
// during the gathering, before the widget program and its state are set.
void GlRenderer::DrawQuads(const std::vector<UiQuad>& quads, int sw, int sh) {
  if (quads.empty() || sw <= 0 || sh <= 0) return;
  // One vertex buffer for all quads; a draw for each run of quads on one texture.
  struct Run {
    GLuint texture, sampler;
    bool ownMips;
    GLint first;
    GLsizei count;
  };
  // A sampler bound to a unit overrides the texture's own filter and wrap settings, so a texture
  // with mips can be read without them while its settings stay as they are. The first clamps and
  // the second repeats.
  if (!uiSamplers_[0]) {
    glGenSamplers(2, uiSamplers_);
    for (int i = 0; i < 2; ++i) {
      const GLint wrap = i == 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
      glSamplerParameteri(uiSamplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glSamplerParameteri(uiSamplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glSamplerParameteri(uiSamplers_[i], GL_TEXTURE_WRAP_S, wrap);
      glSamplerParameteri(uiSamplers_[i], GL_TEXTURE_WRAP_T, wrap);
    }
  }
  std::vector<Run> runs;
  uiVerts_.clear();
  static const int order[6] = {0, 1, 2, 2, 3, 0};
  auto emit = [this, &runs](const UiQuad& q, GLuint texture, GLuint sampler, bool ownMips) {
    // A vertex is 8 floats, so the size divided by 8 is the index of the run's first vertex.
    if (runs.empty() || runs.back().texture != texture || runs.back().sampler != sampler)
      runs.push_back({texture, sampler, ownMips, static_cast<GLint>(uiVerts_.size() / 8), 0});
    // Corners 0, 1, 2 and 2, 3, 0 make the two triangles, six vertices per quad.
    for (int k : order)
      uiVerts_.insert(uiVerts_.end(), {q.corners[k].x, q.corners[k].y, q.uvs[k].x, q.uvs[k].y, q.color.r, q.color.g,
                                       q.color.b, q.color.a});
    runs.back().count += 6;
  };
  std::vector<char> fullLevel;
  for (size_t i = 0; i < quads.size();) {
    // A stretch of quads on one picture.
    size_t j = i + 1;
    while (j < quads.size() && quads[j].texture == quads[i].texture) ++j;
    const TexturePtr& tex = quads[i].texture;
    const GLuint id = TextureId(tex);
    // Looked up after TextureId, which makes the entry. A null or empty texture has none and
    // counts as having no mips.
    auto t = tex ? textures_.find(tex.get()) : textures_.end();
    const bool ownMips = t != textures_.end() && t->second.mips;
    // A quad drawn at about its picture's size or larger reads the full-size level alone,
    // with mips or without: sampled without them, a software renderer shades it on a faster
    // path. Such quads go into a draw of their own after the others (a button's centre after
    // its rim) where that changes no overlap and pays for the draw.
    GLuint fast = 0;
    float fastArea = 0;
    bool allFast = true;
    fullLevel.assign(j - i, 0);
    if (ownMips && widgetsFullLevelWithoutMips) {
      // The sampler must repeat the texture's own wrapping, because it replaces it.
      fast = uiSamplers_[tex->wrapMode == TextureWrap::Repeat ? 1 : 0];
      for (size_t k = i; k < j; ++k) {
        fullLevel[k - i] = TexelsPerPixel(quads[k], tex->width(), tex->height()) <= kFullLevelOnly;
        if (fullLevel[k - i]) fastArea += QuadArea(quads[k]);
        allFast = allFast && fullLevel[k - i];
      }
    }
    // Splitting costs a further draw, so it has to gain at least kFastRunArea pixels, such as one
    // quad of 80 x 50. If all quads qualify, no split is needed.
    bool split = fast && !allFast && fastArea >= kFastRunArea;
    // The split moves the qualifying quads behind the others. A later quad that does not qualify
    // and overlaps an earlier one that does would end up beneath it, so one such pair forbids the
    // split.
    for (size_t a = i; split && a < j; ++a)
      for (size_t b = a + 1; split && b < j; ++b)
        if (fullLevel[a - i] && !fullLevel[b - i] && Overlap(quads[a], quads[b])) split = false;
    if (fast && allFast) {
      for (size_t k = i; k < j; ++k) emit(quads[k], id, fast, ownMips);
    } else if (split) {
      for (size_t k = i; k < j; ++k)
        if (!fullLevel[k - i]) emit(quads[k], id, 0, ownMips);
      for (size_t k = i; k < j; ++k)
        if (fullLevel[k - i]) emit(quads[k], id, fast, ownMips);
    } else {
      for (size_t k = i; k < j; ++k) emit(quads[k], id, 0, ownMips);
    }
    i = j;
  }

  glUseProgram(uiProgram_);
  // Both the location and the texture unit stay with the program, so they are settled on the first
  // draw.
  if (uiScreenSizeLoc_ < 0) {
    uiScreenSizeLoc_ = glGetUniformLocation(uiProgram_, "uScreenSize");
    glUniform1i(glGetUniformLocation(uiProgram_, "uTex"), 0);
  }
  glUniform2f(uiScreenSizeLoc_, static_cast<float>(sw), static_cast<float>(sh));
  // Widgets are layered by the order they are drawn in, so depth plays no part.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(float)), uiVerts_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs) {
    glBindTexture(GL_TEXTURE_2D, r.texture);
    // Atlases (glyphs, sprite sheets) pack pictures a pixel apart: small mip levels would
    // blend neighbours into each other, so widgets go down one level at most (enough for
    // thin strokes drawn at half size).
    if (r.ownMips) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_LOD, 1.0f);
    // Sampler 0 gives the texture its own settings back.
    glBindSampler(0, r.sampler);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
    ++frame_.drawCalls;
    ++frame_.widgetDraws;
    if (r.sampler) ++frame_.widgetFullLevelDraws;
    frame_.triangles += r.count / 3;
  }
  // A sampler left on unit 0 would override the filtering of the next mesh's main texture.
  glBindSampler(0, 0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// Runs a frame from start to finish: clean the caches, draw the cameras, put the scene on the
// screen, draw the widgets, publish the counters. The paths that leave early also move frame_ into
// lastFrame_, so readers see a complete frame and the next one counts from zero.
void GlRenderer::RenderFrame(Engine& engine) {
  Purge();
  // Set before the cameras run, because FindBackdrop compares kept copies against this size;
  // ReadScreen uses it after the frame.
  screenW_ = engine.screen.width;
  screenH_ = engine.screen.height;
  sceneDrawn_ = false;
  liveDrawn_ = false;
  const std::vector<Camera*> cameras = CamerasByDepth(engine);
  // The still layer is limited to frames with exactly one camera drawing to the screen, and is not
  // used together with drawn copies.
  stillAllowed_ = stillLayerEnabled && !quality.drawnCopies &&
                  std::count_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; }) == 1;
  for (Camera* c : cameras) {
    RenderCamera(engine, *c);
    RenderRequestServed(*c);
  }
  // With no screen area, as in a minimised window, cameras with a texture have still been rendered
  // above; presenting and widgets are left out.
  if (screenW_ <= 0 || screenH_ <= 0) {
    lastFrame_ = frame_;
    frame_ = FrameCounters{};
    return;
  }
  unsigned int screenFbo = 0;
  if (offscreenScreen_) {
    // The scene arrives here resolved, so the screen target needs one sample only.
    EnsureTarget(screen_, screenW_, screenH_, 1);
    screenFbo = screen_.drawFbo;
  }
  UiDrawList ui = BuildUiDrawList(engine);
  // The cameras took the live path, so PresentOverStill receives the widget list and this frame
  // skips the usual presenting and widget drawing.
  if (sceneDrawn_ && liveDrawn_) {
    PresentOverStill(screenFbo, ui);
    CheckErrors("the still layer");
    PrintStagesEvery60Frames();
    lastFrame_ = frame_;
    frame_ = FrameCounters{};
    return;
  }
  if (sceneDrawn_ && DrawsStraightToScreen()) {
    // The scene is already in the window, but the last pass may have left another framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else if (sceneDrawn_) {
    EndStage(-1);
    PresentScene(screenFbo);
    EndStage(kStagePresent);
  } else {
    // No camera draws to the screen: show black rather than a stale frame.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The viewport may still have the scene target's reduced size.
  glViewport(0, 0, screenW_, screenH_);
  EndStage(-1);
  // The widget list may be laid out for a size of its own, which the shader needs to place the
  // quads; without one the screen's size is used.
  DrawQuads(ui.quads, ui.screenWidth > 0 ? ui.screenWidth : screenW_, ui.screenHeight > 0 ? ui.screenHeight : screenH_);
  CheckErrors("the widgets");
  EndStage(kStageWidgets);
  PrintStagesEvery60Frames();
  lastFrame_ = frame_;
  frame_ = FrameCounters{};
}

}  // namespace qh::gl

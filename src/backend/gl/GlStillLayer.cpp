// The frame drawn over a still layer. On a software renderer a frame of the turning scene is
// mostly the backdrop and widgets that did not change: scaling the whole scene onto the screen
// and drawing every widget again are each a pass over every pixel. Here the backdrop at the
// screen's size with the widgets over it is kept, copied 1:1 each frame (a memory copy where
// the layout matches the window's), and only the live items' rectangle of the scene (items
// over the backdrop, as ever) is scaled onto it.
#include <algorithm>
#include <cmath>

#include "backend/gl/GlApi.h"
#include "backend/gl/GlRenderer.h"
#include "backend/gl/GlStageTimes.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderList.h"

namespace qh::gl {

namespace {
// The scene target's rectangle sampled where the scaled present would sample it.
const char* kLiveFragment = R"(
uniform sampler2D uLive;
uniform vec2 uPerPixel;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uLive, gl_FragCoord.xy * uPerPixel);
}
)";

// Above this share of the scene the rectangle costs as much as presenting the whole scene.
constexpr float kMostLiveShare = 0.7f;
// Scene pixels around the items' bounds: their edges' antialiasing, and the texels a scaled
// sample beside them reads.
constexpr int kBoundsMargin = 1;
constexpr int kCopyMargin = 3;
// Widgets drawn upside down into a layer are moved up by this much: an edge through pixel
// centres then takes the same pixels as drawn the right way up into the window.
constexpr float kFlipNudge = 1.0f / 256;

// Whether the quads `a` draw what `b` drew: same pictures (and their versions), places, texture
// coordinates and colours, in the same order.
bool SameQuad(const UiQuad& p, const UiQuad& q, uint64_t qVersion) {
  if (p.texture != q.texture || (p.texture && (p.texture->version() != qVersion || p.texture->wrapMode != q.texture->wrapMode)))
    return false;
  if (p.color.r != q.color.r || p.color.g != q.color.g || p.color.b != q.color.b || p.color.a != q.color.a) return false;
  for (int k = 0; k < 4; ++k)
    if (p.corners[k].x != q.corners[k].x || p.corners[k].y != q.corners[k].y || p.uvs[k].x != q.uvs[k].x ||
        p.uvs[k].y != q.uvs[k].y)
      return false;
  return true;
}

void Grow(float box[4], const UiQuad& q) {
  for (const Vec2& c : q.corners) {
    box[0] = std::min(box[0], c.x), box[1] = std::min(box[1], c.y);
    box[2] = std::max(box[2], c.x), box[3] = std::max(box[3], c.y);
  }
}

bool Touches(const UiQuad& q, float x0, float y0, float x1, float y1) {
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  for (const Vec2& c : q.corners) {
    lo[0] = std::min(lo[0], c.x), lo[1] = std::min(lo[1], c.y);
    hi[0] = std::max(hi[0], c.x), hi[1] = std::max(hi[1], c.y);
  }
  return std::min(hi[0], x1) > std::max(lo[0], x0) && std::min(hi[1], y1) > std::max(lo[1], y0);
}
}  // namespace

const ShaderSource& GlRenderer::LiveShader() {
  static const ShaderSource s{"live", FullScreenTriangleVertex(), kLiveFragment};
  return s;
}

bool GlRenderer::ScreenBoundsOf(const std::vector<DrawItem>& items, const Camera& camera, PixelRect& r) {
  const Mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  for (const DrawItem& it : items) {
    GpuMesh* g = Upload(it.mesh);
    if (!g || g->indexCount == 0) continue;
    for (int c = 0; c < 8; ++c) {
      const Vec3 p{(c & 1) ? g->boundsMax.x : g->boundsMin.x, (c & 2) ? g->boundsMax.y : g->boundsMin.y,
                   (c & 4) ? g->boundsMax.z : g->boundsMin.z};
      const Vec4 q = viewProj * (it.localToWorld * Vec4{p.x, p.y, p.z, 1});
      if (q.w <= 1e-5f) return false;
      lo[0] = std::min(lo[0], q.x / q.w), lo[1] = std::min(lo[1], q.y / q.w);
      hi[0] = std::max(hi[0], q.x / q.w), hi[1] = std::max(hi[1], q.y / q.w);
    }
  }
  if (lo[0] > hi[0]) {
    r = PixelRect{};
    return true;
  }
  const float w = static_cast<float>(scene_.w), h = static_cast<float>(scene_.h);
  auto px = [](float ndc, float size) { return std::clamp((ndc * 0.5f + 0.5f) * size, -1.0f, size + 1); };
  r.x0 = std::max(0, static_cast<int>(std::floor(px(lo[0], w))) - kBoundsMargin);
  r.y0 = std::max(0, static_cast<int>(std::floor(px(lo[1], h))) - kBoundsMargin);
  r.x1 = std::min(scene_.w, static_cast<int>(std::ceil(px(hi[0], w))) + kBoundsMargin);
  r.y1 = std::min(scene_.h, static_cast<int>(std::ceil(px(hi[1], h))) + kBoundsMargin);
  if (r.area() == 0) r = PixelRect{};
  return true;
}

bool GlRenderer::DrawLiveItems(const std::vector<DrawItem>& items, const Camera& camera) {
  if (!stillAllowed_ || DrawsStraightToScreen() || scene_.samples > 1 || !scene_.textureResolve) return false;
  const Backdrop* found = nullptr;
  const int b = FindBackdrop(items, camera, &found);
  if (b < 0) return false;
  std::vector<DrawItem> rest;
  rest.reserve(items.size());
  for (size_t j = 0; j < items.size(); ++j)
    if (static_cast<int>(j) != b) rest.push_back(items[j]);
  PixelRect r;
  if (!ScreenBoundsOf(rest, camera, r)) return false;
  if (static_cast<float>(r.area()) > kMostLiveShare * static_cast<float>(scene_.w) * static_cast<float>(scene_.h)) return false;
  live_ = r;
  liveBackdrop_ = found;
  liveDrawn_ = true;
  ++frame_.backdropCopies;
  if (r.area() == 0) return true;
  // The backdrop under the rectangle, as the whole scene would have it: scaled up, the items'
  // edges blend with it exactly as they would have.
  const int cx0 = std::max(0, r.x0 - kCopyMargin), cy0 = std::max(0, r.y0 - kCopyMargin);
  const int cx1 = std::min(scene_.w, r.x1 + kCopyMargin), cy1 = std::min(scene_.h, r.y1 + kCopyMargin);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, found->copy.drawFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.drawFbo);
  glBlitFramebuffer(cx0, cy0, cx1, cy1, cx0, cy0, cx1, cy1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.drawFbo);
  glEnable(GL_SCISSOR_TEST);
  glScissor(cx0, cy0, cx1 - cx0, cy1 - cy0);
  DrawItems(rest, camera);
  glDisable(GL_SCISSOR_TEST);
  return true;
}

void GlRenderer::EnsureLayer(Target& t, int w, int h) {
  if (t.drawFbo && t.w == w && t.h == h) return;
  DestroyTarget(t);
  t.w = w;
  t.h = h;
  t.textureResolve = true;
  glGenTextures(1, &t.resolveColor);
  glBindTexture(GL_TEXTURE_2D, t.resolveColor);
#ifndef __EMSCRIPTEN__
  // A window's pixels are usually stored blue first: a layer stored alike copies as memory.
  if (!offscreenScreen_)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  else
#endif
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &t.drawFbo);
  t.resolveFbo = t.drawFbo;
  glBindFramebuffer(GL_FRAMEBUFFER, t.drawFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.resolveColor, 0);
}

void GlRenderer::CopyLayer(const Target& layer, unsigned int fbo, const PixelRect& r) {
  if (r.area() == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.drawFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  if (still_.upsideDown)
    glBlitFramebuffer(r.x0, layer.h - r.y0, r.x1, layer.h - r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  else
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlRenderer::PresentOverStill(unsigned int screenFbo, const UiDrawList& ui) {
  StillLayer& s = still_;
  const Backdrop& b = *liveBackdrop_;
  const int W = screenW_, H = screenH_;
  const int uiW = ui.screenWidth > 0 ? ui.screenWidth : W, uiH = ui.screenHeight > 0 ? ui.screenHeight : H;
  EndStage(-1);
  if (!s.backdrop.drawFbo || s.backdrop.w != W || s.backdrop.h != H || s.backdropSerial != b.serial ||
      s.upsideDown != stillLayerUpsideDown) {
    EnsureLayer(s.backdrop, W, H);
    EnsureLayer(s.still, W, H);
    s.upsideDown = stillLayerUpsideDown;
    s.backdropSerial = b.serial;
    s.widgetsValid = false;
    // Scaled once as the present scales the scene each frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, b.copy.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.backdrop.drawFbo);
    const bool same = b.copy.w == W && b.copy.h == H;
    glBlitFramebuffer(0, 0, b.copy.w, b.copy.h, 0, s.upsideDown ? H : 0, W, s.upsideDown ? 0 : H, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
  }
  // Where the widgets differ from what the still layer shows: nowhere, a box around the quads
  // that changed (a knob turning, a label counting), or everywhere.
  bool redrawAll = !s.widgetsValid || ui.screenWidth != s.widgets.screenWidth || ui.screenHeight != s.widgets.screenHeight ||
                   ui.quads.size() != s.widgets.quads.size();
  float changed[4] = {1e30f, 1e30f, -1e30f, -1e30f};
  for (size_t i = 0; !redrawAll && i < ui.quads.size(); ++i)
    if (!SameQuad(ui.quads[i], s.widgets.quads[i], s.widgetVersions[i])) {
      Grow(changed, ui.quads[i]);
      Grow(changed, s.widgets.quads[i]);
    }
  PixelRect dirty;
  if (!redrawAll && changed[0] <= changed[2]) {
    // A pixel of margin for the quads' antialiased edges.
    const float sx = static_cast<float>(W) / static_cast<float>(uiW), sy = static_cast<float>(H) / static_cast<float>(uiH);
    dirty.x0 = std::max(0, static_cast<int>(std::floor(changed[0] * sx)) - 1);
    dirty.y0 = std::max(0, static_cast<int>(std::floor(changed[1] * sy)) - 1);
    dirty.x1 = std::min(W, static_cast<int>(std::ceil(changed[2] * sx)) + 1);
    dirty.y1 = std::min(H, static_cast<int>(std::ceil(changed[3] * sy)) + 1);
    if (dirty.area() * 2 > static_cast<long>(W) * H) redrawAll = true;
  }
  if (redrawAll) dirty = PixelRect{0, 0, W, H};
  if (dirty.area() > 0) {
    // The dirty box in the layers' own rows.
    const PixelRect d = s.upsideDown ? PixelRect{dirty.x0, H - dirty.y1, dirty.x1, H - dirty.y0} : dirty;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.backdrop.drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.still.drawFbo);
    glBlitFramebuffer(d.x0, d.y0, d.x1, d.y1, d.x0, d.y0, d.x1, d.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, s.still.drawFbo);
    glViewport(0, 0, W, H);
    const float sx = static_cast<float>(uiW) / static_cast<float>(W), sy = static_cast<float>(uiH) / static_cast<float>(H);
    std::vector<UiQuad> there;
    for (const UiQuad& q : ui.quads)
      if (redrawAll || Touches(q, static_cast<float>(dirty.x0) * sx, static_cast<float>(dirty.y0) * sy,
                               static_cast<float>(dirty.x1) * sx, static_cast<float>(dirty.y1) * sy))
        there.push_back(q);
    if (s.upsideDown)
      for (UiQuad& q : there)
        for (Vec2& c : q.corners) c.y = static_cast<float>(uiH) - c.y + kFlipNudge;
    glEnable(GL_SCISSOR_TEST);
    glScissor(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
    DrawQuads(there, uiW, uiH);
    glDisable(GL_SCISSOR_TEST);
    s.widgets = ui;
    s.widgetVersions.clear();
    for (const UiQuad& q : ui.quads) s.widgetVersions.push_back(q.texture ? q.texture->version() : 0);
    s.widgetsValid = true;
    ++frame_.stillRedraws;
    frame_.stillRedrawArea += dirty.area();
  }
  CopyLayer(s.still, screenFbo, PixelRect{0, 0, W, H});
  frame_.overStill = true;

  // The screen pixels whose scaled samples read a texel of the live rectangle.
  const float k = static_cast<float>(scene_.w) / static_cast<float>(W), kv = static_cast<float>(scene_.h) / static_cast<float>(H);
  PixelRect w;
  if (live_.area() > 0) {
    w.x0 = std::max(0, static_cast<int>(std::floor((static_cast<float>(live_.x0) - 0.5f) / k - 0.5f)) - 1);
    w.y0 = std::max(0, static_cast<int>(std::floor((static_cast<float>(live_.y0) - 0.5f) / kv - 0.5f)) - 1);
    w.x1 = std::min(W, static_cast<int>(std::ceil((static_cast<float>(live_.x1) + 0.5f) / k - 0.5f)) + 1);
    w.y1 = std::min(H, static_cast<int>(std::ceil((static_cast<float>(live_.y1) + 0.5f) / kv - 0.5f)) + 1);
  }
  frame_.liveArea = w.area();
  if (w.area() > 0) {
    // The rectangle as the whole scene scaled up would show it; the widgets there go over it
    // again below.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glViewport(0, 0, W, H);
    glEnable(GL_SCISSOR_TEST);
    glScissor(w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
    glUseProgram(liveProgram_);
    glUniform1i(glGetUniformLocation(liveProgram_, "uLive"), 0);
    glUniform2f(livePerPixelLoc_, 1.0f / static_cast<float>(W), 1.0f / static_cast<float>(H));
    DrawFullScreenTriangle(scene_.resolveColor);
    EndStage(kStagePresent);
    // The widgets that reach into the rectangle, in their order, over the items.
    const float sx = static_cast<float>(uiW) / static_cast<float>(W), sy = static_cast<float>(uiH) / static_cast<float>(H);
    std::vector<UiQuad> over;
    for (const UiQuad& q : ui.quads)
      if (Touches(q, static_cast<float>(w.x0) * sx, static_cast<float>(w.y0) * sy, static_cast<float>(w.x1) * sx,
                  static_cast<float>(w.y1) * sy))
        over.push_back(q);
    DrawQuads(over, uiW, uiH);
    glDisable(GL_SCISSOR_TEST);
    EndStage(kStageWidgets);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    EndStage(kStagePresent);
  }
  glViewport(0, 0, W, H);
}

}  // namespace qh::gl

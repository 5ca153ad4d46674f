#pragma once
// The OpenGL 3.3 core renderer shared by the window and the offscreen backend. It needs a
// current context when it is made, used and destroyed. GL names are held as unsigned int
// so that this header needs no GL declarations (see GlApi.h).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/gl/GlShaders.h"
#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/ui/UiDrawList.h"

namespace qh {
struct PostProcessProfile;
class Mesh;
class RenderTexture;
class Material;
struct DrawItem;
}  // namespace qh

namespace qh::gl {

class GlPostProcess;

struct GlInfo {
  std::string vendor, renderer, version;
  int maxSamples = 0;
};
GlInfo QueryGlInfo();

// What the device can afford for the scene drawn every frame. Widgets are always drawn at the
// screen's full resolution; pictures rendered once (the backdrop, saved images) keep their own
// multisampling and the full shadow map.
struct RenderQuality {
  int samples = 4;          // multisampling of the scene (1 = none)
  float renderScale = 1;    // scene pixels per screen pixel, up to 1 (scaled up smoothly)
  int shadowSize = 2048;    // largest shadow map of a frame; smaller when the casters are small
  int shadowTaps = 4;       // shadow comparisons per pixel (each is itself filtered 2 x 2)
  bool software = false;    // a renderer that shades on the CPU
  // In the browser: canvas pixels per CSS pixel at most. A 3x phone screen is drawn at this
  // ratio and scaled up by the browser; a software renderer cannot afford even 2x.
  float maxPixelRatio = 2;
  // Copies of pictures into the scene target are drawn as a quad, not blitted: WebGL (ANGLE on
  // SwiftShader at least) loses a blit into a scaled single-sampled target.
  bool drawnCopies = false;
};
// Software renderers (llvmpipe, softpipe, SwiftShader, Windows' basic render driver) shade on
// the CPU, where multisampling and large shadow maps cost most: they draw single-sampled at a
// slightly lower resolution (in the browser, a version naming WebGL: a canvas of a lower pixel
// ratio instead). There `renderer` is the unmasked one where the browser tells it (a masked
// "WebKit WebGL" reads as hardware). QUERNHOLLOW_RENDER_SCALE (0.25 to 1),
// QUERNHOLLOW_MSAA (1 to 8) and QUERNHOLLOW_PIXEL_RATIO (0.5 to 4) override the choice.
RenderQuality ChooseRenderQuality(const GlInfo& info);

class GlRenderer : public RenderBackend {
 public:
  // The screen is the context's default framebuffer (a window) when `offscreenScreen` is false,
  // else a framebuffer of the engine's screen size (EGL, no window). Cameras that draw to the
  // screen draw into a scene target of `quality` first, which is then scaled onto the screen.
  explicit GlRenderer(bool offscreenScreen);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and makes the shared objects; false with a message on failure.
  bool Init(std::string& error);

  const char* name() const override { return "gl"; }
  void RenderFrame(Engine& engine) override;
  void RenderCamera(Engine& engine, Camera& camera) override;
  TexturePtr ReadScreen() override;

  // Draws a picture's pixels 1:1 over the bound target (copies where a blit is unreliable).
  static const ShaderSource& CopyShader();

  // Screen-space quads over everything (the widgets), into the bound framebuffer.
  void DrawQuads(const std::vector<UiQuad>& quads, int screenWidth, int screenHeight);
  // Widgets drawn at about their picture's size or larger read its full-size level alone, so
  // they are sampled without mips: the same picture, cheaper on a software renderer.
  bool widgetsFullLevelWithoutMips = true;
  // A frame whose one screen camera copies a kept backdrop into a scaled scene target is
  // drawn as a still layer (that backdrop at the screen's size, the widgets over it) copied
  // 1:1, with only the rectangle of the live items (over the backdrop) scaled over it and the
  // widgets there drawn again. False: the whole scene is scaled onto the screen and every widget drawn.
  bool stillLayerEnabled = true;
  // The still layers are kept in the window's row order (upside down in GL's terms) so that
  // copying them into a window is a plain memory copy on drivers that can; set for windows.
  bool stillLayerUpsideDown = false;

  // The key light casts shadows from opaque renderers with castShadows.
  bool shadowsEnabled = true;
  // Samples of multisampling used for the scene drawn to the screen (1 = none).
  int screenSamples() const;
  // Chosen by Init from the driver; may be changed between frames.
  RenderQuality quality;
  // Keeps the scene in its own target even where it could be drawn straight to the window
  // (for a pass that samples the whole scene).
  bool sceneTargetWanted = false;
  // Size of the scene target of the last frame (the screen's times the render scale).
  int sceneWidth() const { return scene_.w; }
  int sceneHeight() const { return scene_.h; }
  // Texels across and up of the shadow map drawn by the last camera render (0: no shadows),
  // and the longer of the two.
  int lastShadowWidth() const { return lastShadowW_; }
  int lastShadowHeight() const { return lastShadowH_; }
  int lastShadowSize() const { return std::max(lastShadowW_, lastShadowH_); }
  const GlInfo& info() const { return info_; }
  // GL objects held for meshes and textures (released when their owners are gone).
  size_t cachedMeshes() const { return meshes_.size(); }
  size_t cachedTextures() const { return textures_.size(); }
  // Waits until the driver has finished every frame and picture asked for (benchmarks).
  void Finish();
  // GL errors seen at the end of frames and camera renders (the first one is logged).
  long glErrorCount() const { return glErrors_; }

  // What one frame cost the driver in calls and uploads: the numbers a frame rate depends on
  // apart from the pixels.
  struct FrameCounters {
    int drawCalls = 0;        // mesh, shadow and widget draws
    int widgetDraws = 0;      // of the draw calls, for widgets
    int widgetFullLevelDraws = 0;  // of those, sampled without mips
    long triangles = 0;       // drawn by those calls
    int shadowDraws = 0;      // of the draw calls, into a shadow map (none when the map is kept)
    int cameraRenders = 0;    // cameras drawn (screen and render targets)
    int targetRenders = 0;    // of those, into a render texture (the backdrop, pictures)
    int backdropCopies = 0;   // backdrop pictures copied in place of drawing their quad
    int meshUploads = 0;      // meshes sent anew
    long uploadedBytes = 0;   // vertex, index and texture bytes sent
    int textureUploads = 0;
    bool overStill = false;   // drawn as the still layer and the live items' rectangle
    int stillRedraws = 0;     // still layers drawn anew (the backdrop or a widget changed)
    long stillRedrawArea = 0; // screen pixels of them drawn anew
    long liveArea = 0;        // screen pixels of the live items' rectangle (over a still layer)
  };
  // The counts of the last whole frame (RenderFrame to RenderFrame).
  const FrameCounters& lastFrame() const { return lastFrame_; }

 private:
  // Post-processing of cameras with a look (GlPostProcess.*): begins the offscreen picture.
  const PostProcessProfile* PostProcessFor(const Camera& camera, int samples);
  std::unique_ptr<GlPostProcess> post_;
  unsigned int postDestination_ = 0;

  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    unsigned int vao = 0, vbo[5] = {0, 0, 0, 0, 0}, ibo = 0;
    int indexCount = 0;
    uint64_t serial = 0;  // of the upload: unique to what the buffers hold
    bool hasUv2 = false;
    bool closed = false;  // the mesh's word at upload: the shadow pass culls faces turned from the light
    bool twoSided = false;  // the mesh's word at upload: drawn without culling
    Vec3 boundsMin, boundsMax;  // local
  };
  struct GpuTexture {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    unsigned int id = 0;
    int w = 0, h = 0;
    bool mips = false;
  };
  struct Target {
    int w = 0, h = 0, samples = 1;
    bool textureResolve = false;  // the resolved colour is a texture (to be sampled)
    unsigned int drawFbo = 0, color = 0, depth = 0;  // multisampled when samples > 1
    unsigned int resolveFbo = 0, resolveColor = 0;   // single-sampled copy for reading
  };
  void BindTarget(const Target& t);
  void EnsureTarget(Target& t, int w, int h, int samples, bool textureResolve = false);
  // A window drawn single-sampled at full size needs no scene target.
  bool DrawsStraightToScreen() const;
  // Resolves the scene target onto the screen's framebuffer, scaling it up if needed.
  void PresentScene(unsigned int screenFbo);
  void DestroyTarget(Target& t);
  // Reads a target's pixels (resolving multisampling) into `into`, made or resized as needed.
  void ReadTarget(Target& t, TexturePtr& into);
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  unsigned int TextureId(const TexturePtr& tex);
  void DrawItems(const std::vector<DrawItem>& items, const Camera& camera);
  struct ShadowMap {
    unsigned int fbo = 0, tex = 0;
    int width = 0, height = 0;  // of the texture
    int size = 0;  // the power of two its longer side rounds up to: the lookup's texel and bias
    uint64_t used = 0;
    // What the map was drawn from: the region, the light's projection and each caster's
    // upload and place. The same again is not drawn again.
    std::vector<uint32_t> drawnFrom;
  };
  // Fills a shadow map from the key light for what the camera sees; false when nothing casts.
  // `maxSize` bounds the map; a frame's map is sized to what its casters cover. With
  // `pixelRows` (the picture's height in pixels) a texel is no smaller than a pixel is where
  // the nearest caster stands.
  bool RenderShadowMap(const std::vector<DrawItem>& items, const Camera& camera, int maxSize, int pixelRows = 0);
  // A depth texture of at least w x h (up to 128 more each way): a software renderer clears
  // all of it each time the map is drawn. The few least used are kept.
  ShadowMap& ShadowMapOfSize(int w, int h);
  void DestroyShadowMaps();
  void Purge();

  bool offscreenScreen_;
  GlInfo info_;
  unsigned int uiProgram_ = 0, shadowProgram_ = 0, white_ = 0;
  std::vector<ShadowMap> shadowMaps_;
  uint64_t meshSerial_ = 0, shadowMapUses_ = 0;
  std::vector<uint32_t> shadowKey_;  // scratch
  ShadowMap* shadow_ = nullptr;  // of the camera being drawn, when it has shadows
  int shadowTaps_ = 4;
  SceneLighting lighting_ = DefaultLighting();  // of the camera being drawn
  bool toneMap_ = true;                         // no post pass follows the camera's draw
  int lastShadowW_ = 0, lastShadowH_ = 0;
  static constexpr int kStaticShadowSize = 2048;
  // World units per shadow texel where the map is not at its largest: a piece's shoulders
  // keep a smooth self-shadow edge.
  static constexpr float kShadowTexel = 0.008f;
  Mat4 lightViewProj_;   // world to the map's clip space
  Mat4 worldToShadow_;   // world to the map's texture coordinates and depth
  int shadowRegionW_ = 0, shadowRegionH_ = 0;  // the part of the map drawn, from its corner
  long glErrors_ = 0;
  FrameCounters frame_, lastFrame_;
  void CheckErrors(const char* where);
  unsigned int uiVao_ = 0, uiVbo_ = 0;
  int uiScreenSizeLoc_ = -1;
  unsigned int uiSamplers_[2] = {0, 0};  // full-size level only: clamped, repeated
  std::vector<float> uiVerts_;
  std::map<const Mesh*, GpuMesh> meshes_;
  std::map<const Texture*, GpuTexture> textures_;
  std::map<const RenderTexture*, std::pair<std::weak_ptr<RenderTexture>, Target>> targets_;
  // A screen-size picture drawn behind a frame (the backdrop) is copied in place of drawing its
  // quad: software renderers shade a full-screen quad at the cost of a dozen small meshes.
  struct Backdrop {
    std::weak_ptr<RenderTexture> owner;
    const Texture* readback = nullptr;  // the picture the quad shows
    Target copy;                        // the picture at the scene target's size
    uint64_t serial = 0;                // of the copy: new with every render of the picture
  };
  uint64_t backdropSerial_ = 0;
  std::map<const RenderTexture*, Backdrop> backdrops_;
  void KeepBackdropCopy(const std::shared_ptr<RenderTexture>& owner, Target& from, const Engine& engine);
  // Copies a backdrop that one of the items shows over the whole view into the bound target;
  // `rest` gets the other items. False (and `rest` untouched) when there is none.
  bool CopyBackdrop(const std::vector<DrawItem>& items, const Camera& camera, std::vector<DrawItem>& rest);
  // The item that shows a kept backdrop over the whole view, and that backdrop (-1: none).
  int FindBackdrop(const std::vector<DrawItem>& items, const Camera& camera, const Backdrop** found);
  // Draws a texture 1:1 over the bound target: colour only, as a blit would.
  void DrawCopy(unsigned int texture);
  // The triangle over the whole target, reading `texture` with the program in use: no depth,
  // blending or culling while it draws.
  void DrawFullScreenTriangle(unsigned int texture);
  unsigned int copyProgram_ = 0, copyVao_ = 0;

  // The still layer and the live items' rectangle (see stillLayerEnabled).
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    long area() const { return x1 > x0 && y1 > y0 ? static_cast<long>(x1 - x0) * (y1 - y0) : 0; }
  };
  struct StillLayer {
    Target backdrop;              // the kept backdrop at the screen's size
    Target still;                 // that with the widgets over it
    uint64_t backdropSerial = 0;  // of the backdrop copy both show
    bool upsideDown = false;
    bool widgetsValid = false;
    UiDrawList widgets;                   // what `still` shows over the backdrop
    std::vector<uint64_t> widgetVersions;  // of their pictures
  };
  StillLayer still_;
  bool stillAllowed_ = false;  // this frame has one screen camera
  bool liveDrawn_ = false;     // its live items were drawn into `live_` of the scene target
  PixelRect live_;             // scene target pixels
  const Backdrop* liveBackdrop_ = nullptr;
  unsigned int liveProgram_ = 0;
  int livePerPixelLoc_ = -1;
  // Screen pixels of the scene target's bounds of what the items draw; false when that cannot
  // be told (an item reaching behind the camera).
  bool ScreenBoundsOf(const std::vector<DrawItem>& items, const Camera& camera, PixelRect& r);
  // Draws the camera's items but the backdrop over the backdrop's copy in a rectangle of the
  // scene target; false (nothing drawn) where the whole scene is cheaper.
  bool DrawLiveItems(const std::vector<DrawItem>& items, const Camera& camera);
  void PresentOverStill(unsigned int screenFbo, const UiDrawList& ui);
  void EnsureLayer(Target& t, int w, int h);
  // Copies the rectangle of a still layer 1:1 into the same place of `fbo`.
  void CopyLayer(const Target& layer, unsigned int fbo, const PixelRect& r);
 public:
  // The live items' rectangle of the scene target, scaled onto the screen over a still layer.
  static const ShaderSource& LiveShader();
 private:
  Target screen_;  // offscreen: the picture that ReadScreen reads
  Target scene_;   // what screen cameras draw into before it is scaled onto the screen
  bool sceneDrawn_ = false;
  int screenW_ = 0, screenH_ = 0;
  struct MeshProgram {
    unsigned int id = 0;
    bool lit = false, detail = false;
    int taps = 0;
    uint64_t stamp = 0;  // the camera render whose shared values it holds
    std::map<std::string, int> uniforms;
    int Uniform(const char* n);
  };
  // Variants of the mesh shader by lighting, paint layer and shadow taps.
  std::vector<MeshProgram> meshPrograms_;
  MeshProgram* currentProgram_ = nullptr;
  uint64_t cameraStamp_ = 0;
  void UseMeshProgram(bool lit, bool detail, const Camera& camera);
};

}  // namespace qh::gl

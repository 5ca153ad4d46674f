#pragma once
// The OpenGL 3.3 core renderer shared by the window and the offscreen backend. It needs a
// current context when it is made, used and destroyed. GL names are held as unsigned int
// so that this header needs no GL declarations (see GlApi.h).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/gl/GlShaders.h"
#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Vec.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/ui/UiDrawList.h"

namespace qh {
class Mesh;
class RenderTexture;
class Material;
struct DrawItem;
}  // namespace qh

namespace qh::gl {

struct GlInfo {
  std::string vendor, renderer, version;
  int maxSamples = 0;
};
GlInfo QueryGlInfo();

class GlRenderer : public RenderBackend {
 public:
  // The screen is the context's default framebuffer (a window) when `offscreenScreen` is false,
  // else a multisampled framebuffer of the engine's screen size (EGL, no window).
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

  // Screen-space quads over everything (the widgets), into the bound framebuffer.
  void DrawQuads(const std::vector<UiQuad>& quads, int screenWidth, int screenHeight);

  // The key light casts shadows from opaque renderers with castShadows.
  bool shadowsEnabled = true;
  // Samples of multisampling used for the screen (1 = none).
  int screenSamples() const;
  void SetWindowSamples(int s) { windowSamples_ = s; }
  const GlInfo& info() const { return info_; }
  // GL objects held for meshes and textures (released when their owners are gone).
  size_t cachedMeshes() const { return meshes_.size(); }
  size_t cachedTextures() const { return textures_.size(); }
  // GL errors seen at the end of frames and camera renders (the first one is logged).
  long glErrorCount() const { return glErrors_; }

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    unsigned int vao = 0, vbo[5] = {0, 0, 0, 0, 0}, ibo = 0;
    int indexCount = 0;
    bool hasUv2 = false;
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
    unsigned int drawFbo = 0, color = 0, depth = 0;  // multisampled when samples > 1
    unsigned int resolveFbo = 0, resolveColor = 0;   // single-sampled copy for reading
  };
  void BindTarget(const Target& t);
  void EnsureTarget(Target& t, int w, int h, int samples);
  void DestroyTarget(Target& t);
  // Reads a target's pixels (resolving multisampling) into `into`, made or resized as needed.
  void ReadTarget(Target& t, TexturePtr& into);
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  unsigned int TextureId(const TexturePtr& tex);
  void DrawItems(const std::vector<DrawItem>& items, const Camera& camera);
  // Fills the shadow map from the key light for what the camera sees; false when nothing casts.
  bool RenderShadowMap(const std::vector<DrawItem>& items, const Camera& camera);
  void Purge();

  bool offscreenScreen_;
  int windowSamples_ = 1;
  GlInfo info_;
  unsigned int meshProgram_ = 0, uiProgram_ = 0, shadowProgram_ = 0, white_ = 0;
  unsigned int shadowFbo_ = 0, shadowMap_ = 0;
  static constexpr int kShadowSize = 2048;
  bool shadowReady_ = false;
  Mat4 lightViewProj_;
  long glErrors_ = 0;
  void CheckErrors(const char* where);
  unsigned int uiVao_ = 0, uiVbo_ = 0;
  std::map<const Mesh*, GpuMesh> meshes_;
  std::map<const Texture*, GpuTexture> textures_;
  std::map<const RenderTexture*, std::pair<std::weak_ptr<RenderTexture>, Target>> targets_;
  Target screen_;
  int screenW_ = 0, screenH_ = 0;
  std::map<std::string, int> uniforms_;
  int U(const char* n);
};

}  // namespace qh::gl

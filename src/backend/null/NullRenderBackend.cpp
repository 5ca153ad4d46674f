#include "backend/null/NullRenderBackend.h"

#include "engine/audio/AudioMixer.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderList.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Engine.h"

namespace qh {

namespace {
// Fills `tex` (made or resized to w x h) with the camera's clear colour, or leaves what the
// target held when the camera clears nothing of its colour.
void Clear(TexturePtr& tex, int w, int h, const Camera& cam) {
  if (w <= 0 || h <= 0) return;
  bool fresh = !tex || tex->width() != w || tex->height() != h || tex->format() != TextureFormat::RGBA32;
  if (fresh) {
    if (tex && tex->format() == TextureFormat::RGBA32)
      tex->Resize(w, h);
    else
      tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA32, false);
  }
  if (fresh || cam.clearFlags == CameraClear::SolidColor || cam.clearFlags == CameraClear::Skybox)
    tex->Fill(Rgba32::From(cam.backgroundColor));
  tex->Apply();
}
}  // namespace

void NullRenderBackend::RenderCamera(Engine& engine, Camera& camera) {
  if (camera.targetTexture) {
    RenderTexture& rt = *camera.targetTexture;
    Clear(rt.readback, rt.width, rt.height, camera);
  } else if (keepScreen) {
    Clear(screen_, engine.screen.width, engine.screen.height, camera);
  }
}

void NullRenderBackend::RenderFrame(Engine& engine) {
  for (Camera* c : CamerasByDepth(engine)) {
    RenderCamera(engine, *c);
    RenderRequestServed(*c);
  }
  // No sound card here: the engine's mixer still advances with the frames, so that one-time
  // sounds end and scheduled ones start on time.
  if (auto* mixer = engine.GetService<AudioMixer>()) mixer->AdvanceSeconds(engine.time.deltaTime);
  ++frames_;
}

}  // namespace qh

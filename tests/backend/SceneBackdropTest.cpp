// The menu, painting, finished-piece and gallery scenes drawn for real: each camera looks at
// a lit setting that fills its view, on screens of several shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backend/BackendFixture.h"
#include "progress/GlobalSceneController.h"
#include "progress/ProgressFixture.h"
#include "scenes/MenuScenes.h"
#include "scenes/PaintingScene.h"
#include "scenes/ReadyScenes.h"
#include "scenes/TurningScenes.h"

namespace qh {
namespace {

class SceneBackdrops : public testing::ProgressFixture {};

// One render's pixels, row by row from y = 0, so (x, y) sits at y * width + x. Two pictures of the
// same size can be compared index by index.
struct Picture {
  std::vector<Rgba> pixels;
};

// Draws the camera into a fresh target of the screen's size and copies the pixels out. The camera
// keeps the new background and ends with no target, so the caller has to put its own colour back.
Picture Render(RenderBackend& backend, Engine& engine, Camera& camera, Rgba background) {
  camera.backgroundColor = background;
  camera.targetTexture = std::make_shared<RenderTexture>(engine.screen.width, engine.screen.height);
  backend.RenderCamera(engine, camera);
  Picture p;
  // A reference into the target, not a copy: the pixels must be read before targetTexture is reset
  // below.
  const TexturePtr& t = camera.targetTexture->readback;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) p.pixels.push_back(t->GetPixel(x, y));
  camera.targetTexture = nullptr;
  return p;
}

float Luma(Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The void shows where the picture follows the camera's clear colour: drawn twice with two
// very different ones, those pixels differ. What remains must be lit (not one flat tone) and
// coloured (not grey).
TEST_F(SceneBackdrops, EveryLaterSceneFillsItsViewWithALitColouredSetting) {
  QH_EGL_OR_SKIP(egl);
  for (const char* name : {"MainMenu", "Painting", "Ready", "Gallery"})
    for (auto [w, h] : {std::pair{320, 180}, std::pair{390, 180}, std::pair{240, 180}}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h));
      // This state is reset by a static call and not through an engine, so a new Engine alone
      // would not clear what the previous round left.
      GlobalSceneController::ResetForTests();
      Engine engine;
      engine.screen = {w, h, 96};
      UseRenderBackend(engine, egl);
      RegisterTurningScenes(engine.scenes);
      RegisterMenuScenes(engine.scenes);
      RegisterReadyScene(engine.scenes);
      RegisterPaintingScene(engine.scenes);
      engine.scenes.LoadScene(name);
      engine.scenes.ApplyPending();
      for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
      Scene* scene = engine.scenes.activeScene();
      ASSERT_NE(scene, nullptr);
      SceneObject* camObj = scene->FindIncludingInactive("Main Camera");
      ASSERT_NE(camObj, nullptr);
      Camera* camera = camObj->GetComponent<Camera>();
      const Rgba keep = camera->backgroundColor;
      const Picture a = Render(*egl, engine, *camera, {1, 0, 1, 1});
      const Picture b = Render(*egl, engine, *camera, {0, 1, 0, 1});
      camera->backgroundColor = keep;
      ASSERT_EQ(a.pixels.size(), b.pixels.size());
      size_t voidPixels = 0;
      std::vector<float> luma;
      double chroma = 0;
      for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Rgba p = a.pixels[i], q = b.pixels[i];
        // Bare background differs by 1 in each of three channels between magenta and green, a sum
        // of 3. The 0.05 limit lets tiny differences pass but still counts a pixel that is only a
        // few percent background.
        if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.05f) {
          ++voidPixels;
          continue;
        }
        luma.push_back(Luma(p));
        // Largest minus smallest channel: 0 for any grey, however bright, and 0.3 for (0.6, 0.4,
        // 0.3).
        chroma += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
      }
      // At 320x180 there are 57600 pixels, so fewer than 576 may show the background.
      EXPECT_LT(static_cast<double>(voidPixels), 0.01 * static_cast<double>(a.pixels.size()))
          << "the camera looks past its setting into the empty background";
      // Stops here if every pixel was background, since the indexing and the division below need
      // at least one value.
      ASSERT_FALSE(luma.empty());
      std::sort(luma.begin(), luma.end());
      // Brightness at the 90th percentile minus that at the 10th, which needs the sorted order.
      // With 57600 values these are indices 51840 and 5760, so a few very bright or dark pixels
      // cannot pass for lighting.
      const float spread = luma[luma.size() * 9 / 10] - luma[luma.size() / 10];
      EXPECT_GT(spread, 0.06f) << "one flat tone, not a lit setting";
      EXPECT_GT(chroma / static_cast<double>(luma.size()), 0.04) << "a grey setting";
    }
}

}  // namespace
}  // namespace qh

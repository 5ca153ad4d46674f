/*
 * Checks the pictures NullRenderBackend hands back, both for one-off renders and inside the
 * engine's frame loop. Pixels are expected to be a camera's clear colour exactly, with zero
 * tolerance, even when the scene holds a mesh. A camera with a target leaves its picture in the
 * target's readback, while the screen's picture comes from ReadScreen.
 */
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "backend/null/NullRenderBackend.h"

using namespace qh;
using qhtest::Near;

TEST(NullBackend, TargetReadsBackAsClearColourAtItsSize) {
  qhtest::SceneFixture f;
  f.AddMesh("quad", qhtest::Quad(1), qhtest::Flat({1, 0, 0, 1}));
  NullRenderBackend b;
  TexturePtr t = f.RenderToTarget(b, 40, 30);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 40);
  EXPECT_EQ(t->height(), 30);
  for (Rgba32 p : {t->GetPixel32(0, 0), t->GetPixel32(20, 15), t->GetPixel32(39, 29)})
    EXPECT_TRUE(Near(p, Rgba32::From(f.camera->backgroundColor), 0));
}

TEST(NullBackend, DepthOnlyClearKeepsTheTargetAndResizeRefills) {
  qhtest::SceneFixture f;
  NullRenderBackend b;
  TexturePtr t = f.RenderToTarget(b, 8, 8);
  uint64_t v = t->version();
  f.camera->clearFlags = CameraClear::Depth;
  // White would show up in the readback if a depth-only clear touched the colour, so the pixel
  // check below expects the colour of the first render instead.
  f.camera->backgroundColor = {1, 1, 1, 1};
  b.RenderCamera(f.engine, *f.camera);
  EXPECT_EQ(f.camera->targetTexture->readback, t);  // filled in place: users of the picture see updates
  EXPECT_GT(t->version(), v);
  EXPECT_TRUE(Near(t->GetPixel32(3, 3), Rgba32::From({0.1f, 0.2f, 0.3f, 1}), 0));
  // The size is read through the old pointer t, so a new texture put in readback would not pass:
  // the existing one has to be resized.
  f.camera->targetTexture->width = 4;
  b.RenderCamera(f.engine, *f.camera);
  EXPECT_EQ(t->width(), 4);
}

TEST(NullBackend, DrivesTheFrameLoopAndServesOneOffRenders) {
  qhtest::SceneFixture f(32, 16);
  Camera* extra = f.AddCamera("Backdrop", {0, 0, -5}, -1);
  extra->targetTexture = std::make_shared<RenderTexture>(4, 4);
  extra->backgroundColor = {0, 1, 0, 1};
  auto b = std::make_shared<NullRenderBackend>();
  UseRenderBackend(f.engine, b);
  EXPECT_EQ(CurrentRenderBackend(f.engine), b.get());
  f.engine.Frame(1.0f / 60);
  // Two cameras draw in this frame, yet it counts as one.
  EXPECT_EQ(b->framesRendered(), 1);
  ASSERT_TRUE(extra->targetTexture->readback);
  EXPECT_TRUE(Near(extra->targetTexture->readback->GetPixel32(0, 0), {0, 255, 0, 255}, 0));
  TexturePtr screen = b->ReadScreen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->width(), 32);
  EXPECT_TRUE(Near(screen->GetPixel32(0, 0), Rgba32::From(f.camera->backgroundColor), 0));
  // A disabled camera draws only when asked, once per request.
  extra->enabled = false;
  // Dropping the old picture makes a non-null readback proof of a new draw.
  extra->targetTexture->readback.reset();
  f.engine.Frame(1.0f / 60);
  EXPECT_FALSE(extra->targetTexture->readback);
  extra->Render();
  f.engine.Frame(1.0f / 60);
  EXPECT_TRUE(extra->targetTexture->readback);
  EXPECT_EQ(extra->renderRequests, 0);
}

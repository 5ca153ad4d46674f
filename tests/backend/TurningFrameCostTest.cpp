// What a frame of the turning scene asks of the GL driver while the chisel cuts: the cost must
// not grow with the cut (more profile points, more shavings), and the backdrop stays as drawn.
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "backend/gl/GlRenderer.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/ParticleEmitter.h"
#include "cutting/Tool.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/ScobsGenerator.h"
#include "presentation/AutoBackground.h"
#include "profile/WoodProfile.h"
#include "scenes/ScriptPlayer.h"
#include "scenes/TurningScenes.h"

using namespace qh;

TEST(TurningFrameCost, CuttingAddsNeitherDrawCallsNorTrianglesNorBackdropRenders) {
  QH_EGL_OR_SKIP(egl);
  gl::GlRenderer& gl = egl->renderer();
  Engine engine;
  engine.screen = {320, 180, 96};
  UseRenderBackend(engine, egl);
  RegisterTurningScenes(engine.scenes);
  engine.scenes.LoadScene("Cutting");
  engine.scenes.ApplyPending();
  engine.Frame(1.0f / 60);
  auto* ctl = engine.scenes.GetSceneByName("Cutting")->FindObjectOfType<CuttingSceneController>(true);
  ASSERT_NE(ctl, nullptr);
  const Mesh& piece = *ctl->WoodProfile->GetComponent<MeshFilter>()->mesh;
  ParticleEmitter* shavings = ctl->Tool->GetComponent<ScobsGenerator>()->ParticleGenerator;
  ASSERT_NE(shavings, nullptr);

  // Start the lathe, take the narrow chisel and drag it into the wood and along it, as a
  // player does.
  ScriptPlayer p(ParseScript(
      "wait 0.5\nclick StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\n"
      "press 0.5 0.1\nmove 0.55 0.2\nwait 0.2\nmove 0.6 0.55\nwait 0.8\nmove 0.45 0.55\nwait 0.8\n"
      "move 0.65 0.5\nwait 0.6\nrelease\n"));
  // The tailstock follows only the piece's end, which this cut leaves alone: it stays in the
  // backdrop and is not drawn live.
  SceneObject* tailstock = engine.scenes.GetSceneByName("Cutting")->Find("TailStock");
  ASSERT_NE(tailstock, nullptr);
  const std::vector<MeshRenderer*> tailstockParts = tailstock->GetComponentsInChildren<MeshRenderer>(true);
  ASSERT_GE(tailstockParts.size(), 2u);
  int tailstockDrawnLive = 0;
  gl::GlRenderer::FrameCounters before{}, late{};
  size_t pieceTrianglesBefore = 0;
  int maxDraws = 0, targetRendersWhileCutting = 0, frames = 0;
  int mostShavings = 0;
  for (; frames < 600 && !p.finished() && !p.failed(); ++frames) {
    const bool pressing = p.stepIndex() >= 6;
    p.BeforeFrame(engine);
    engine.Frame(1.0f / 60);
    const gl::GlRenderer::FrameCounters& f = gl.lastFrame();
    if (!pressing) {
      before = f;
      pieceTrianglesBefore = piece.GetTriangles(0).size() / 3;
      continue;
    }
    for (MeshRenderer* r : tailstockParts) tailstockDrawnLive += r->enabled ? 1 : 0;
    // Widgets are drawn anew only where they change: the cut's own draws are the others.
    maxDraws = std::max(maxDraws, f.drawCalls - f.widgetDraws);
    targetRendersWhileCutting += f.targetRenders;
    mostShavings = std::max(mostShavings, shavings->particleCount());
    late = f;
    auto flying = shavings->renderMesh();
    late.triangles -= flying ? static_cast<long>(flying->GetTriangles(0).size() / 3) : 0;
  }
  ASSERT_FALSE(p.failed()) << p.error();
  ASSERT_TRUE(p.finished());
  const long pieceGrowth = static_cast<long>(piece.GetTriangles(0).size() / 3) - static_cast<long>(pieceTrianglesBefore);
  // The cut did what makes frames dearer if drawn naively.
  ASSERT_GT(pieceGrowth, 4000) << "the cut added too few profile points to tell";
  ASSERT_GT(mostShavings, 100);
  // Drawn in full, the piece's growth would count twice (the picture and the shadow map);
  // the shavings' own triangles are left out of `late`.
  EXPECT_LT(late.triangles - before.triangles, pieceGrowth / 4)
      << before.triangles << " triangles before the cut, " << late.triangles << " at its end";
  // Shavings are one draw however many fly; the rest of the frame is what it was.
  EXPECT_LE(maxDraws, before.drawCalls - before.widgetDraws + 6) << before.drawCalls << " draws before the cut";
  EXPECT_EQ(targetRendersWhileCutting, 0) << "the backdrop was drawn again while the chisel cut";
  EXPECT_EQ(tailstockDrawnLive, 0);
  EXPECT_GT(before.drawCalls, 0);
  EXPECT_EQ(gl.glErrorCount(), 0);
  engine.scenes.UnloadScene("Cutting");
}

namespace {
// Pixels that differ between two pictures of one size by more than a rounding step.
int DifferingPixels(const Texture& a, const Texture& b) {
  const auto& pa = a.pixels32();
  const auto& pb = b.pixels32();
  int n = 0;
  for (size_t i = 0; i < pa.size() && i < pb.size(); ++i)
    if (std::abs(pa[i].r - pb[i].r) > 2 || std::abs(pa[i].g - pb[i].g) > 2 || std::abs(pa[i].b - pb[i].b) > 2) ++n;
  return n;
}
}  // namespace

// When parting off shortens the piece, the tailstock follows its new end: the backdrop it is
// drawn into is drawn again, once, with the tailstock where it now stands.
TEST(TurningFrameCost, ATailstockMoveDrawsTheBackdropOnceWithTheTailstockInItsNewPlace) {
  QH_EGL_OR_SKIP(egl);
  Engine engine;
  engine.screen = {320, 180, 96};
  UseRenderBackend(engine, egl);
  RegisterTurningScenes(engine.scenes);
  engine.scenes.LoadScene("Cutting");
  engine.scenes.ApplyPending();
  Scene* scene = engine.scenes.GetSceneByName("Cutting");
  auto* ctl = scene->FindObjectOfType<CuttingSceneController>(true);
  auto* backdrop = scene->FindObjectOfType<AutoBackground>(true);
  SceneObject* tailstock = scene->Find("TailStock");
  ASSERT_TRUE(ctl && backdrop && tailstock);
  auto settle = [&] {
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
    ASSERT_FALSE(backdrop->renderPending());
  };
  settle();
  ASSERT_GE(backdrop->renderCount(), 1);
  const int rendersBefore = backdrop->renderCount();
  const auto pictureBefore = backdrop->GetCurrentPicture();
  const float xBefore = tailstock->transform.position().x;
  ASSERT_NE(pictureBefore, nullptr);

  WoodProfile& p = *ctl->WoodProfile;
  const float w = p.Width, r = p.Height;
  p.ReplaceAllPoints({{0, 0}, {0, -r}, {w * 0.6f - 0.05f, -r}, {w * 0.6f, 0}});
  settle();
  EXPECT_LT(tailstock->transform.position().x, xBefore - 0.3f * w);
  EXPECT_EQ(backdrop->renderCount(), rendersBefore + 1);
  const auto pictureAfter = backdrop->GetCurrentPicture();
  ASSERT_NE(pictureAfter, nullptr);
  EXPECT_GT(DifferingPixels(*pictureBefore, *pictureAfter), 320 * 180 / 50) << "the tailstock did not move in the backdrop";
  // A fresh render from the same place gives the same picture: the one drawn for the move was
  // not taken before the tailstock got there.
  backdrop->RefreshImage();
  settle();
  EXPECT_EQ(backdrop->renderCount(), rendersBefore + 2);
  EXPECT_LT(DifferingPixels(*pictureAfter, *backdrop->GetCurrentPicture()), 10);
  // Standing still, it is drawn no more.
  settle();
  EXPECT_EQ(backdrop->renderCount(), rendersBefore + 2);
  for (MeshRenderer* part : tailstock->GetComponentsInChildren<MeshRenderer>(true)) EXPECT_FALSE(part->enabled);
  engine.scenes.UnloadScene("Cutting");
}

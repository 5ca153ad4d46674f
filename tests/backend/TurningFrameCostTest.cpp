// What a frame of the turning scene asks of the GL driver while the chisel cuts: the cost must
// not grow with the cut (more profile points, more shavings), and the backdrop stays as drawn.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "backend/gl/GlRenderer.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/ParticleEmitter.h"
#include "cutting/Tool.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/ScobsGenerator.h"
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
    maxDraws = std::max(maxDraws, f.drawCalls);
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
  EXPECT_LE(maxDraws, before.drawCalls + 6) << before.drawCalls << " draws before the cut";
  EXPECT_EQ(targetRendersWhileCutting, 0) << "the backdrop was drawn again while the chisel cut";
  EXPECT_GT(before.drawCalls, 0);
  EXPECT_EQ(gl.glErrorCount(), 0);
  engine.scenes.UnloadScene("Cutting");
}

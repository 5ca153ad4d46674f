// A turning frame drawn over the still layer (the backdrop and widgets kept at the screen's
// size, the live items composited over it) looks as the whole scene scaled onto the screen with
// every widget drawn over it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "backend/gl/GlRenderer.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "lathe/CuttingSceneController.h"
#include "presentation/AutoBackground.h"
#include "profile/WoodProfile.h"
#include "scenes/ScriptPlayer.h"
#include "scenes/TurningScenes.h"

using namespace qh;

namespace {

constexpr int kW = 480, kH = 270;

// Pixels whose channels differ by more than 2 % of their range.
int Differing(const Texture& a, const Texture& b) {
  const auto& pa = a.pixels32();
  const auto& pb = b.pixels32();
  if (pa.size() != pb.size()) return static_cast<int>(std::max(pa.size(), pb.size()));
  int n = 0;
  for (size_t i = 0; i < pa.size(); ++i)
    if (std::abs(pa[i].r - pb[i].r) > 5 || std::abs(pa[i].g - pb[i].g) > 5 || std::abs(pa[i].b - pb[i].b) > 5) ++n;
  return n;
}

struct Turning {
  std::shared_ptr<EglRenderBackend> egl;
  gl::GlRenderer* gl = nullptr;
  Engine engine;
  Scene* scene = nullptr;

  bool Load(std::shared_ptr<EglRenderBackend> backend) {
    egl = std::move(backend);
    gl = &egl->renderer();
    engine.screen = {kW, kH, 96};
    UseRenderBackend(engine, egl);
    RegisterTurningScenes(engine.scenes);
    engine.scenes.LoadScene("Cutting");
    engine.scenes.ApplyPending();
    scene = engine.scenes.GetSceneByName("Cutting");
    return scene != nullptr;
  }
  // The frame just shown against the same moment drawn as a whole scene: pixels that differ.
  int AgainstWholePresent() {
    const TexturePtr over = gl->ReadScreen();
    gl->stillLayerEnabled = false;
    gl->RenderFrame(engine);
    const TexturePtr whole = gl->ReadScreen();
    gl->stillLayerEnabled = true;
    return over && whole ? Differing(*over, *whole) : kW * kH;
  }
  ~Turning() {
    if (scene) engine.scenes.UnloadScene("Cutting");
  }
};


}  // namespace

// Random chisel positions in the three views, the tool driven as a player drags it, and a
// see-through widget over the piece that changes every frame: no pixel may differ by more than
// 2 %, upright and upside down (as kept for a window).
TEST(StillLayer, CuttingFramesLookAsTheWholeScenePresented) {
  QH_EGL_OR_SKIP(egl);
  struct Case {
    bool upsideDown;
    int moves;
  };
  for (const Case c : {Case{false, 7}, Case{true, 4}}) {
    const bool upsideDown = c.upsideDown;
    SCOPED_TRACE(upsideDown ? "layers upside down" : "layers upright");
    Turning t;
    ASSERT_TRUE(t.Load(egl));
    t.gl->stillLayerUpsideDown = upsideDown;
    Canvas* canvas = CreateCanvas(*t.scene, "Over", {1920, 1080}, 1, 500);
    auto* badge = CreateWidget(*t.scene, "Badge", canvas->sceneObject(), {0.55f, 0.45f}, {0, 0}, {260, 140})
                      ->sceneObject()
                      ->AddComponent<Image>();

    Random rnd(upsideDown ? 7 : 3);
    std::string steps = "wait 0.5\nclick StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\npress 0.5 0.1\n";
    const char* views[] = {"ChangeViewToRight", "ChangeViewToLeft", "ChangeViewToFront"};
    for (int i = 0; i < c.moves; ++i) {
      if (i % 3 == 2) steps += "release\nclick " + std::string(views[i / 3]) + "\nwait 0.7\npress 0.5 0.1\n";
      steps += "move " + std::to_string(rnd.Range(0.3f, 0.75f)) + " " + std::to_string(rnd.Range(0.1f, 0.6f)) + "\nwait 0.15\n";
    }
    steps += "release\n";
    ScriptPlayer p(ParseScript(steps));
    int compared = 0, withBadgeChanged = 0;
    for (int frame = 0; frame < 900 && !p.finished() && !p.failed(); ++frame) {
      badge->color = {rnd.Range(0.2f, 1.0f), rnd.Range(0.2f, 1.0f), rnd.Range(0.2f, 1.0f), 0.6f};
      p.BeforeFrame(t.engine);
      t.engine.Frame(1.0f / 60);
      const gl::GlRenderer::FrameCounters f = t.gl->lastFrame();
      if (!f.overStill || frame % 6 != 0) continue;
      ++compared;
      if (f.liveArea > 0 && f.stillRedrawArea > 0 && f.stillRedrawArea < kW * kH) ++withBadgeChanged;
      EXPECT_EQ(t.AgainstWholePresent(), 0) << "frame " << frame << ", live area " << f.liveArea;
    }
    ASSERT_FALSE(p.failed()) << p.error();
    EXPECT_GE(compared, 2 * c.moves);
    EXPECT_GE(withBadgeChanged, c.moves) << "the changing widget was not drawn anew in a part of the still layer";
    EXPECT_EQ(t.gl->glErrorCount(), 0);
  }
}

// A drawn-again backdrop (the tailstock following a shortened piece) is scaled into the still
// layer anew, and the frames after it show it.
TEST(StillLayer, IsMadeAgainWhenTheBackdropIsDrawnAgain) {
  QH_EGL_OR_SKIP(egl);
  Turning t;
  ASSERT_TRUE(t.Load(egl));
  auto* ctl = t.scene->FindObjectOfType<CuttingSceneController>(true);
  auto* backdrop = t.scene->FindObjectOfType<AutoBackground>(true);
  ASSERT_TRUE(ctl && backdrop);
  int redraws = 0;
  auto settle = [&] {
    redraws = 0;
    for (int i = 0; i < 10; ++i) {
      t.engine.Frame(1.0f / 60);
      redraws += t.gl->lastFrame().stillRedraws;
    }
  };
  settle();
  ASSERT_TRUE(t.gl->lastFrame().overStill);
  settle();
  EXPECT_EQ(redraws, 0) << "nothing changed, yet the still layer was drawn again";
  EXPECT_EQ(t.AgainstWholePresent(), 0);

  WoodProfile& p = *ctl->WoodProfile;
  const float w = p.Width, r = p.Height;
  const int rendersBefore = backdrop->renderCount();
  p.ReplaceAllPoints({{0, 0}, {0, -r}, {w * 0.6f - 0.05f, -r}, {w * 0.6f, 0}});
  settle();
  ASSERT_GT(backdrop->renderCount(), rendersBefore);
  EXPECT_GE(redraws, 1);
  ASSERT_TRUE(t.gl->lastFrame().overStill);
  EXPECT_EQ(t.AgainstWholePresent(), 0);
}

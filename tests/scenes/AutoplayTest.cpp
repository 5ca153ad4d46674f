// The autoplayer: its plans in profile space, and plays of the real turning scene through
// the input queue, scored as the levels score them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Controls.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/Lathe.h"
#include "scenes/Autoplayer.h"
#include "scenes/TurningScenes.h"
#include "engine/gfx/Sprite.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"
#include "scenes/AutoplayLevel.h"
#include "scenes/AutoplayPlan.h"
#include "engine/core/Mathf.h"

using namespace qh;

namespace {

// A target outline for a blank: from the axis at x0, along r(x) to the axis at x1.
std::vector<Vec2> Outline(float x0, float x1, const std::function<float(float)>& r, int n = 120) {
  std::vector<Vec2> o{{x0, 0}};
  for (int i = 0; i <= n; ++i) {
    float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(n);
    o.push_back({x, -r(x)});
  }
  o.push_back({x1, 0});
  return o;
}

std::vector<Vec2> Blank(float w, float h) {
  WoodProfile p;
  p.Width = w;
  p.Height = h;
  p.GenerateStartPoints(5);
  std::vector<Vec2> v;
  for (auto& pt : *p.Points) v.push_back(pt->position);
  return v;
}

struct Case {
  const char* name;
  float width, height;
  std::vector<Vec2> target;
};

std::vector<Case> Cases() {
  return {
      {"taper", 4, 1.2f, Outline(0, 4, [](float x) { return 1.1f - 0.2f * x; })},
      {"bead and cove", 5, 1.5f,
       Outline(0, 5, [&](float x) { return 0.9f + 0.4f * std::sin(x * Mathf::PI / 1.25f); })},
      {"deep spindle with steps", 4, 2.5f,
       Outline(0, 4, [](float x) { return x < 1 ? 2.3f : (x < 2.5f ? 0.4f + 0.2f * (x - 1) : 1.5f); })},
      {"waste at both ends", 5, 1.5f,
       Outline(0.8f, 4.1f, [](float x) { return 0.7f + 0.5f * std::fabs(std::sin((x - 0.8f) * 1.4f)); })},
  };
}

// The outline as a silhouette: doubled vertices give back its points and midpoints.
SpritePtr SpriteOf(const std::vector<Vec2>& outline, const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  for (Vec2 p : outline)
    for (int k = 0; k < 2; ++k) s->vertices.push_back({p.x / FormCompare::defaultScale, p.y / FormCompare::defaultScale});
  return s;
}

}  // namespace

TEST(AutoplayPlan, SweepsStayOutsideTheTargetAndFollowIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    AutoplayPlanOptions o;
    AutoplayPlan plan = PlanAutoplay(c.target, Blank(c.width, c.height), c.width, c.height, o);
    ASSERT_FALSE(plan.passes.empty());
    std::vector<Vec2> cut = PredictSurface(plan, Blank(c.width, c.height), c.width, o);
    float sum = 0;
    int n = 0;
    for (Vec2 p : cut) {
      if (p.x <= plan.targetLeft + 0.01f || p.x >= plan.targetRight - 0.01f) continue;
      float t = LowestOver(c.target, p.x, p.x);
      EXPECT_LE(p.y, t + 0.002f) << "cuts into the target at x = " << p.x;
      sum += std::fabs(p.y - t);
      ++n;
    }
    ASSERT_GT(n, 0);
    EXPECT_LT(sum / static_cast<float>(n), 0.02f);
    // No sweep sinks the shank's end into the wood; the last one follows the target.
    EXPECT_EQ(plan.passes.back().what.rfind("parting", 0) == 0 || plan.passes.back().what == "finishing", true);
  }
}

TEST(AutoplayPlan, DeepTargetsAreRoughedInSeveralSweepsAndWastePartedOff) {
  std::vector<Case> cases = Cases();
  AutoplayPlan deep = PlanAutoplay(cases[2].target, Blank(4, 2.5f), 4, 2.5f);
  ASSERT_GE(deep.passes.size(), 2u);
  EXPECT_EQ(deep.passes[0].what, "roughing 1");
  EXPECT_EQ(deep.passes[1].what, "finishing");
  AutoplayPlan waste = PlanAutoplay(cases[3].target, Blank(5, 1.5f), 5, 1.5f);
  ASSERT_EQ(waste.passes.size(), 3u);
  EXPECT_EQ(waste.passes[1].what, "parting right");
  EXPECT_EQ(waste.passes[2].what, "parting left");
  EXPECT_FLOAT_EQ(waste.targetLeft, 0.8f);
  EXPECT_FLOAT_EQ(waste.targetRight, 4.1f);
  EXPECT_TRUE(PlanAutoplay({}, Blank(5, 1.5f), 5, 1.5f).passes.empty());
}

class AutoplayScene : public ::testing::Test {
 protected:
  static std::vector<SpritePtr>& Sprites() {
    static std::vector<SpritePtr> s;
    return s;
  }
  static std::vector<SpritePtr> Source() { return Sprites(); }
  void SetUp() override {
    previous_ = GetLevelSpriteSource();
  }
  void TearDown() override {
    SetLevelSpriteSource(previous_);
  }
  // Every silhouette of the catalogue becomes this outline (made for that level's blank).
  void UseTarget(const std::vector<Vec2>& outline) {
    Sprites().assign(76, SpriteOf(outline, "AutoplayTestTarget"));
    SetLevelSpriteSource(&AutoplayScene::Source);
  }
  LevelSpriteSource previous_ = nullptr;
};

TEST_F(AutoplayScene, TurnsAndPartsATargetThroughTheControlsAndThePointer) {
  // Level 9: a 4.46 x 1.41 blank of wood 6, scored without the first levels' grace.
  UseTarget(Outline(0.5f, 4.0f, [](float x) { return 0.75f + 0.4f * std::sin(x * 2.2f); }));
  AutoplayLevelOptions o;
  o.backend = std::make_shared<NullRenderBackend>();
  o.save = false;
  std::vector<std::string> steps;
  o.onProgress = [&](const std::string& s) { steps.push_back(s); };
  AutoplayLevelResult r = AutoplayLevel(9, o);
  EXPECT_TRUE(r.played) << r.error;
  EXPECT_GT(r.score, 95) << "frames " << r.frames;
  EXPECT_EQ(steps.front(), "finishing");
  EXPECT_EQ(steps.back(), "done");
}

// The demonstration in the game: "Show me" starts it, the player's touch or a second press
// stops it, and the player carries on with the lathe and chisel as the demonstration left them.
class ShowMe : public AutoplayScene {
 protected:
  void SetUp() override {
    AutoplayScene::SetUp();
    UseTarget(Outline(0.5f, 4.0f, [](float x) { return 0.75f + 0.4f * std::sin(x * 2.2f); }));
    GlobalSceneController::Get().GameState.LevelNr = 9;
    engine.screen = {1280, 720, 96};
    UseRenderBackend(engine, std::make_shared<NullRenderBackend>());
    RegisterTurningScenes(engine.scenes);
    engine.scenes.LoadScene("Cutting");
    engine.scenes.ApplyPending();
    Frames(2);
    Scene* scene = engine.scenes.GetSceneByName("Cutting");
    ctl = scene->FindObjectOfType<CuttingSceneController>(true);
    ASSERT_NE(ctl, nullptr);
    player = ctl->GetComponent<Autoplayer>();
    ASSERT_NE(player, nullptr);
    blank = Volume();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
  void ClickControl(const char* name) {
    ASSERT_TRUE(QueuePressControl(engine, name)) << name;
    Frames(1);
    engine.input.QueueRelease();
    Frames(1);
  }
  float Volume() const {
    float v = 0;
    auto pts = ctl->WoodProfile->GetProfilePoints(false);
    for (size_t i = 0; i + 1 < pts.size(); ++i) v += (pts[i + 1].x - pts[i].x) * -(pts[i].y + pts[i + 1].y) / 2;
    return v;
  }
  Engine engine;
  CuttingSceneController* ctl = nullptr;
  Autoplayer* player = nullptr;
  float blank = 0;
};

TEST_F(ShowMe, TurnsWhileThePlayerWatchesAndStopsAtATouch) {
  ClickControl("SetType1");  // the player had the chisel led by the finger
  ClickControl("ShowMe");
  EXPECT_TRUE(player->running());
  Frames(300);
  EXPECT_TRUE(ctl->Lathe->IsRunning);
  EXPECT_EQ(ctl->Tool->ToolTypeSelect, ToolTypeEnum::Narrow);
  EXPECT_EQ(ctl->Tool->GetComponent<MoveToolByMouse>()->movingType, 0);  // steady, as planned
  const float cut = Volume();
  EXPECT_LT(cut, blank - 0.2f);
  // A finger on the screen: the demonstration lets go at once, nothing more is cut for it.
  engine.input.QueueTouch(1, TouchPhase::Began, {900, 300});
  Frames(1);
  EXPECT_EQ(player->state(), Autoplayer::State::Stopped);
  engine.input.QueueTouch(1, TouchPhase::Ended, {900, 300});
  Frames(60);
  EXPECT_NEAR(Volume(), cut, 0.005f);  // at most the creep of the frame it stopped in
  EXPECT_TRUE(ctl->Lathe->IsRunning);
  EXPECT_FALSE(ctl->Tool->GetComponent<MoveToolByMouse>()->objectMoving);
  // The player drags the chisel on from where it stands.
  const Vec3 before = ctl->Tool->transform().position();
  engine.input.QueuePress({900, 200});
  Frames(1);
  engine.input.QueueMouseMove({700, 150});
  Frames(5);
  EXPECT_NE(ctl->Tool->transform().position(), before);
}

// With a desktop mouse the demonstration holds the very button the player presses: the
// player's press must still count when it is made, not at its release.
TEST_F(ShowMe, ADesktopPressStopsItAtOnceAndTheChiselIsThePlayers) {
  auto* motion = ctl->Tool->GetComponent<MoveToolByMouse>();
  ClickControl("ShowMe");
  Frames(300);
  ASSERT_TRUE(player->running());
  ASSERT_TRUE(motion->objectMoving);  // the demonstration drags the chisel
  const float cut = Volume();
  const Vec3 at = ctl->Tool->transform().position();
  engine.input.QueuePress({900, 300});
  Frames(1);
  EXPECT_EQ(player->state(), Autoplayer::State::Stopped);
  // Held still: the chisel stays where the demonstration left it, in the player's hand.
  Frames(60);
  EXPECT_NEAR(Volume(), cut, 0.005f);
  EXPECT_TRUE(motion->objectMoving);
  EXPECT_LT((ctl->Tool->transform().position() - at).magnitude(), 0.02f);
  // Led on, it follows the player's pointer (creeping in the wood).
  const Vec3 held = ctl->Tool->transform().position();
  engine.input.QueueMouseMove({1100, 500});
  Frames(10);
  EXPECT_GT((ctl->Tool->transform().position() - held).magnitude(), 0.03f);
  engine.input.QueueRelease();
  Frames(1);
  EXPECT_FALSE(motion->objectMoving);
  EXPECT_FALSE(engine.input.GetMouseButton(0));
  Frames(40);
  EXPECT_EQ(player->state(), Autoplayer::State::Stopped);
}

// A slow press on "STOP SHOWING": it stops the demonstration at the press, does not drag the
// chisel towards the control strip meanwhile, and its late release does not start it again.
TEST_F(ShowMe, ASlowPressOnItsButtonStopsItForGood) {
  auto* motion = ctl->Tool->GetComponent<MoveToolByMouse>();
  ClickControl("ShowMe");
  Frames(300);
  ASSERT_TRUE(player->running());
  ASSERT_TRUE(motion->objectMoving);
  ASSERT_TRUE(QueuePressControl(engine, "ShowMe"));
  Frames(1);
  EXPECT_EQ(player->state(), Autoplayer::State::Stopped);
  const Vec3 at = ctl->Tool->transform().position();
  const float cut = Volume();
  Frames(45);
  EXPECT_FALSE(motion->objectMoving);
  EXPECT_LT((ctl->Tool->transform().position() - at).magnitude(), 1e-3f);
  EXPECT_NEAR(Volume(), cut, 1e-4f);
  engine.input.QueueRelease();
  Frames(40);
  EXPECT_EQ(player->state(), Autoplayer::State::Stopped);
  ClickControl("ShowMe");  // a new click starts it again
  EXPECT_TRUE(player->running());
}

TEST_F(ShowMe, PressingItAgainStopsItAndOnceMoreStartsIt) {
  ClickControl("ShowMe");
  Frames(100);
  ASSERT_TRUE(player->running());
  ClickControl("ShowMe");
  EXPECT_EQ(player->state(), Autoplayer::State::Stopped);
  Frames(40);
  EXPECT_EQ(player->state(), Autoplayer::State::Stopped);
  ClickControl("ShowMe");
  EXPECT_TRUE(player->running());
}

TEST_F(ShowMe, TakesTheFrontViewAndTheNarrowChiselWhereverThePlayerLeftThem) {
  ClickControl("StartStopLathe");
  ClickControl("ChangeViewToRight");
  ClickControl("ChangeTool:Round");
  Frames(20);
  ClickControl("ShowMe");
  Frames(300);
  EXPECT_TRUE(player->running()) << player->error();
  EXPECT_EQ(ctl->Orientation, CuttingOrientation::Front);
  EXPECT_TRUE(ctl->Lathe->IsRunning);  // it was on already: pressing START would have stopped it
  EXPECT_EQ(ctl->Tool->ToolTypeSelect, ToolTypeEnum::Narrow);
  EXPECT_LT(Volume(), blank - 0.2f);
}

TEST_F(ShowMe, IsOfferedInTheLevelModeOnly) {
  EXPECT_NE(FindControl(engine, "ShowMe"), nullptr);
  GlobalSceneController::Get().Mode = GameMode::Create;
  engine.scenes.LoadScene("Cutting");
  engine.scenes.ApplyPending();
  Frames(2);
  EXPECT_EQ(FindControl(engine, "ShowMe"), nullptr);
}

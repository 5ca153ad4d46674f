#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control/Knob.h"
#include "control/MoveToolByKnob.h"
#include "control/ToolMotionFixture.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace qh;
using qh::testing::ExpectNear;

namespace {

class MoveToolByKnobTest : public qh::testing::ToolMotionFixture {
 protected:
  void SetUp() override {
    ToolMotionFixture::SetUp();
    SceneObject* canvasObj = scene->CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
    leftRight = MakeKnob(canvasObj, "KnobLeftRight", {90, 360});
    upDown = MakeKnob(canvasObj, "KnobUpDown", {90, 130});
    leftRight->onValueChanged.AddListener([this](float v) { xEvents.push_back(v); });
    // Created after the knobs: they read the pointer before the tool follows them.
    driver = scene->CreateObject("Tools")->AddComponent<MoveToolByKnob>();
    driver->KnobLeftRight = leftRight;
    driver->KnobUpDown = upDown;
    driver->MoveToolByMouse = motion;
    PlaceTipAt(1, -3);
    motion->goToPosition = ToolPos();
    Frame();
  }
  Knob* MakeKnob(SceneObject* canvas, const char* name, Vec2 center) {
    SceneObject* o = scene->CreateObject(name, &canvas->transform);
    auto* rt = RectTransform::Of(o);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = center;
    rt->sizeDelta = {120, 120};
    RectTransform::Of(scene->CreateObject("Holder", &o->transform))->sizeDelta = {30, 30};
    auto* k = o->AddComponent<Knob>();
    k->HolderDistance = 60;
    centers.push_back(center);
    return k;
  }
  static Vec2 HolderOf(Knob* k) { return RectTransform::Of(k->HolderGO)->ScreenCenter(); }
  // The finger position at `turns` clockwise from the top of a knob's dial.
  static Vec2 OnDial(Vec2 center, float turns) {
    float a = turns * 2 * Mathf::PI;
    return center + Vec2{std::sin(a), std::cos(a)} * 60.0f;
  }

  Knob* leftRight = nullptr;
  Knob* upDown = nullptr;
  MoveToolByKnob* driver = nullptr;
  std::vector<Vec2> centers;
  std::vector<float> xEvents;
};

TEST_F(MoveToolByKnobTest, KnobsAreConfiguredForTheToolAndShowWhereItIs) {
  struct Expect {
    Knob* k;
    float min, max, perTurn;
  } expect[] = {{leftRight, -3, 3, 3}, {upDown, -3, -1, 1}};
  for (const Expect& e : expect) {
    EXPECT_FLOAT_EQ(e.k->MinValue, e.min);
    EXPECT_FLOAT_EQ(e.k->MaxValue, e.max);
    EXPECT_FLOAT_EQ(e.k->ValuePerTurn, e.perTurn);
  }
  // Not held: both knobs show the tool's place (y clamped into the up-down range).
  EXPECT_FLOAT_EQ(leftRight->Value, 1);
  EXPECT_FLOAT_EQ(upDown->Value, -3);
  tool->transform().SetPosition({-2, -2, 0});
  Frame();
  EXPECT_FLOAT_EQ(leftRight->Value, -2);
  EXPECT_FLOAT_EQ(upDown->Value, -2);
  ASSERT_FALSE(xEvents.empty());
  EXPECT_FLOAT_EQ(xEvents.back(), -2);
}

TEST_F(MoveToolByKnobTest, TurningTheLeftRightKnobMovesTheToolAndKeepsTheOtherCoordinate) {
  const float y = ToolPos().y;
  // Value 1 is a third of a turn past MinValue -3 plus one turn: grab the holder where it is.
  Vec2 start = HolderOf(leftRight);
  engine.input.QueuePress(start);
  Frame();
  ASSERT_TRUE(leftRight->IsHolded());
  EXPECT_FALSE(motion->objectMoving);  // the knobs sit in the left strip
  // Turn clockwise by 0.1 turn in small steps: +0.3 along x.
  const float from = 1.0f / 3;
  for (int i = 1; i <= 4; ++i) {
    engine.input.QueueMouseMove(OnDial(centers[0], from + 0.025f * static_cast<float>(i)));
    Frame();
  }
  EXPECT_NEAR(ToolPos().x, 1.3f, 1e-4);
  EXPECT_NEAR(ToolPos().y, y, 1e-5);
  EXPECT_NEAR(leftRight->Value, 1.3f, 1e-4);
  engine.input.QueueRelease();
  Frame();
  EXPECT_FALSE(leftRight->IsHolded());
}

TEST_F(MoveToolByKnobTest, KnobIsPulledBackToTheToolWhenTheWoodHoldsIt) {
  // A thin blank (mantle at -0.8) so that the up-down range -3 .. -1 reaches into the wood.
  profile->Height = 0.8f;
  profile->GenerateStartPoints(5);
  PlaceTipAt(1, -1.1f);  // tool y -3.1, below the knob's range
  motion->goToPosition = ToolPos();
  Frame();
  EXPECT_FLOAT_EQ(upDown->Value, -3);
  engine.input.QueuePress(HolderOf(upDown));
  Frame();  // grabbing alone asks for nothing: the tool stays below the knob's range
  ASSERT_TRUE(upDown->IsHolded());
  EXPECT_NEAR(ToolPos().y, -3.1f, 1e-5);
  EXPECT_FLOAT_EQ(upDown->Value, -3);
  // Each step asks for 0.045 more: free air for four steps, then the wood.
  for (int i = 1; i <= 4; ++i) {
    engine.input.QueueMouseMove(OnDial(centers[1], 0.045f * static_cast<float>(i)));
    Frame();
    EXPECT_NEAR(ToolPos().y, -3 + 0.045f * static_cast<float>(i), 1e-4);
    EXPECT_NEAR(upDown->Value, ToolPos().y, 1e-5);
  }
  engine.input.QueueMouseMove(OnDial(centers[1], 0.225f));  // asks for -2.775
  Frame();
  // The tool stops where its edge meets the wood, and the knob shows that, not what it asked.
  EXPECT_NEAR(ToolPos().y, -2.8f - MoveToolByMouse::kContactMargin, 3e-5);
  EXPECT_NEAR(upDown->Value, ToolPos().y, 1e-6);
  EXPECT_FALSE(motion->cuttingPoints.empty());
}

}  // namespace

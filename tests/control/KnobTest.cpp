#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/ControlFixture.h"
#include "control/Knob.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace qh;

namespace {

class KnobTest : public qh::testing::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    SceneObject* canvasObj = scene->CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    SceneObject* knobObj = scene->CreateObject("Knob", &canvasObj->transform);
    auto* rt = RectTransform::Of(knobObj);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = center;
    rt->sizeDelta = {200, 200};
    holder = scene->CreateObject("Holder", &knobObj->transform);
    RectTransform::Of(holder)->sizeDelta = {40, 40};
    knob = knobObj->AddComponent<Knob>();
    knob->HolderDistance = 80;
    knob->MinValue = -3;
    knob->MaxValue = 3;
    knob->ValuePerTurn = 3;
    knob->Value = 0;
    knob->onValueChanged.AddListener([this](float v) { events.push_back(v); });
    Frame();  // starts: the holder is found and placed
  }
  // A point on the dial at `turns` of a full turn clockwise from the top.
  Vec2 OnDial(float turns, float radius = 80) const {
    float a = turns * 2 * Mathf::PI;
    return center + Vec2{std::sin(a), std::cos(a)} * radius;
  }
  Vec2 HolderCenter() const { return RectTransform::Of(holder)->ScreenCenter(); }
  // Turns the grabbed holder in small steps (less than half a turn each).
  void TurnMouseTo(float fromTurns, float toTurns) {
    int steps = static_cast<int>(std::ceil(std::fabs(toTurns - fromTurns) / 0.05f));
    for (int i = 1; i <= steps; ++i) {
      engine.input.QueueMouseMove(OnDial(fromTurns + (toTurns - fromTurns) * static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
  }

  const Vec2 center{300, 250};
  SceneObject* holder = nullptr;
  Knob* knob = nullptr;
  std::vector<float> events;
};

TEST_F(KnobTest, HolderSitsOnTheRimTurningClockwiseFromTheTop) {
  // Value 0 is one turn above MinValue = -3: back at the top.
  Vec2 c = HolderCenter();
  EXPECT_NEAR(c.x, 300, 1e-3);
  EXPECT_NEAR(c.y, 330, 1e-3);
  knob->UpdateValue(0.75f);  // a quarter turn
  c = HolderCenter();
  EXPECT_NEAR(c.x, 380, 1e-3);
  EXPECT_NEAR(c.y, 250, 1e-3);
  knob->HoopCenter = {10, -5};
  knob->UpdateValue(1.5f);  // half a turn
  c = HolderCenter();
  EXPECT_NEAR(c.x, 310, 1e-3);
  EXPECT_NEAR(c.y, 165, 1e-3);
}

TEST_F(KnobTest, CorrectValueRepairsTheRangeAndEventsFireOnlyOnChange) {
  knob->UpdateValue(5);
  EXPECT_FLOAT_EQ(knob->Value, 3);
  knob->UpdateValue(3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(events[0], 3);
  knob->MaxValue = -4;  // below MinValue
  knob->UpdateValue(2);
  EXPECT_FLOAT_EQ(knob->MaxValue, -3 + 0.001f);
  EXPECT_FLOAT_EQ(knob->Value, -3 + 0.001f);
  ASSERT_EQ(events.size(), 2u);
}

TEST_F(KnobTest, MouseTurnAddsValuePerTurnAndKeepsTheTurnCountAcrossTheTop) {
  knob->MaxValue = 9;  // room for more than one turn up
  // Grabbing off-centre inside the holder does not move the value.
  engine.input.QueuePress(HolderCenter() + Vec2{6, -4});
  Frame();
  ASSERT_TRUE(knob->IsHolded());
  EXPECT_NEAR(knob->Value, 0, 1e-3);
  // Keep the offset while turning: the finger stays 6, -4 from the holder's centre.
  auto turnTo = [&](float turns) {
    engine.input.QueueMouseMove(OnDial(turns) + Vec2{6, -4});
    Frame();
  };
  for (float t = 0.05f; t <= 0.951f; t += 0.05f) turnTo(t);
  EXPECT_NEAR(knob->Value, 0.95f * 3, 1e-3);
  turnTo(1.01f);  // past the top, clockwise
  EXPECT_NEAR(knob->Value, 1.01f * 3, 1e-3);
  turnTo(0.98f);  // and back
  EXPECT_NEAR(knob->Value, 0.98f * 3, 1e-3);
  for (float t = 0.9f; t >= -1.25f; t -= 0.1f) turnTo(t);
  EXPECT_FLOAT_EQ(knob->Value, -3);  // held at MinValue while the finger turns on
  engine.input.QueueRelease();
  Frame();
  EXPECT_FALSE(knob->IsHolded());
}

// A range that does not start on a whole turn: the dial counts turns from MinValue, where the
// holder stands at the top, so grabbing it reads back the value it shows and turning adds
// to that value, across the top too.
TEST_F(KnobTest, AnyRangeReadsBackTheValueTheHolderShows) {
  const struct {
    float min, max, perTurn, value;
  } cases[] = {{-4.6f, -0.8f, 1.9f, -4.0f}, {-3.05f, 2.7f, 2.875f, -2.5f}, {0.37f, 5, 1, 1.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.min);
    knob->MinValue = c.min;
    knob->MaxValue = c.max;
    knob->ValuePerTurn = c.perTurn;
    knob->UpdateValue(c.value);
    Frame();
    engine.input.QueuePress(HolderCenter());
    Frame();
    ASSERT_TRUE(knob->IsHolded());
    EXPECT_NEAR(knob->Value, c.value, 1e-4f * c.perTurn);
    const float at = (c.value - c.min) / c.perTurn;  // turns from the top
    TurnMouseTo(at, at + 0.4f);
    EXPECT_NEAR(knob->Value, c.value + 0.4f * c.perTurn, 1e-3f);
    TurnMouseTo(at + 0.4f, at + 1.1f);  // across the top
    EXPECT_NEAR(knob->Value, std::min(c.value + 1.1f * c.perTurn, c.max), 1e-3f);
    engine.input.QueueRelease();
    Frame();
  }
}

TEST_F(KnobTest, TurningBeyondTheMaximumStopsAtTheEndOfTheSecondTurn) {
  engine.input.QueuePress(HolderCenter());
  Frame();
  TurnMouseTo(0, 1.6f);
  EXPECT_FLOAT_EQ(knob->Value, 3);
  Vec2 c = HolderCenter();  // 2 turns from MinValue: the top again
  EXPECT_NEAR(c.x, 300, 1e-2);
  EXPECT_NEAR(c.y, 330, 1e-2);
}

TEST_F(KnobTest, PressOutsideTheHolderAreaDoesNotGrab) {
  struct Case {
    Vec2 offset;
    Vec2 extraArea;
    bool grabs;
  } cases[] = {{{0, 0}, {0, 0}, true},     {{19, 19}, {0, 0}, true},  {{21, 0}, {0, 0}, false},
               {{0, -25}, {0, 0}, false},  {{25, 0}, {12, 0}, true},  {{0, -25}, {12, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << "," << c.offset.y);
    knob->AddAreaToHolder = c.extraArea;
    engine.input.QueuePress(HolderCenter() + c.offset);
    Frame();
    EXPECT_EQ(knob->IsHolded(), c.grabs);
    engine.input.QueueRelease();
    Frame();
    EXPECT_FALSE(knob->IsHolded());
  }
}

TEST_F(KnobTest, TouchThatSlidesOntoTheHolderDoesNotGrab) {
  engine.input.QueueTouch(3, TouchPhase::Began, center);
  Frame();
  engine.input.QueueTouch(3, TouchPhase::Moved, HolderCenter());
  Frame();
  engine.input.QueueTouch(3, TouchPhase::Moved, OnDial(0.25f));
  Frame();
  EXPECT_FALSE(knob->IsHolded());
  EXPECT_FLOAT_EQ(knob->Value, 0);
}

TEST_F(KnobTest, FollowsOnlyTheTouchThatGrabbedIt) {
  engine.input.QueueTouch(1, TouchPhase::Began, {900, 400});  // elsewhere on the screen
  Frame();
  engine.input.QueueTouch(2, TouchPhase::Began, HolderCenter());
  Frame();
  ASSERT_EQ(knob->fingerHold, 1);
  engine.input.QueueTouch(2, TouchPhase::Moved, OnDial(0.1f));
  engine.input.QueueTouch(1, TouchPhase::Moved, OnDial(0.4f));
  Frame();
  EXPECT_NEAR(knob->Value, 0.3f, 1e-3);
  // The other finger lifts: the holding touch moves to index 0 and still drives the knob.
  engine.input.QueueTouch(1, TouchPhase::Ended, {900, 400});
  Frame();
  engine.input.QueueTouch(2, TouchPhase::Moved, OnDial(0.2f));
  Frame();
  EXPECT_EQ(knob->fingerHold, 0);
  EXPECT_NEAR(knob->Value, 0.6f, 1e-3);
  // A new finger elsewhere takes the freed index 1 but does not drive the knob.
  engine.input.QueueTouch(4, TouchPhase::Began, {900, 100});
  Frame();
  engine.input.QueueTouch(4, TouchPhase::Moved, OnDial(0.45f));
  Frame();
  EXPECT_NEAR(knob->Value, 0.6f, 1e-3);
  // A stationary holding touch keeps the value; its end frees the knob.
  Frame();
  EXPECT_NEAR(knob->Value, 0.6f, 1e-3);
  engine.input.QueueTouch(2, TouchPhase::Ended, OnDial(0.2f));
  Frame();
  EXPECT_FALSE(knob->IsHolded());
}

}  // namespace

/*
 * Tests easing curves, the components that apply them over time, and the point curves they can
 * follow. The curve functions take start, end and a phase and are checked directly against fixed
 * values. The component tests set public fields, call StartEasing, which records the starting
 * state, and then advance the engine with chosen frame times to compare progress, position and
 * callbacks. WholeCurve tests cover the mapping from phase to point that EasingAlongLine uses in
 * the last test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "geometry/Easing.h"
#include "support/ExpectNear.h"

using namespace qh;

using qh::testing::ExpectNear;

namespace {
// Provides an engine with an empty loaded scene. LoadScene only takes effect in ApplyPending, so
// the scene pointer is fetched after that call.
struct EasingFixture : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  void SetUp() override {
    engine.scenes.Register("t", [](Scene&) {});
    engine.scenes.LoadScene("t");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
  }
};
}  // namespace

TEST(EasingFunction, EveryCurveRunsFromStartToEnd) {
  // Covers the enum values 0 to 31, the same 32 that the table in the next test lists.
  for (int i = 0; i < 32; ++i) {
    EaseFunction f = EasingFunction::Get(static_cast<Ease>(i));
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f(2, 6, 0), 2, 1e-4f) << "ease " << i;
    EXPECT_NEAR(f(2, 6, 1), 6, 1e-4f) << "ease " << i;
    // Catches a division by zero or an invalid root or power inside a curve; overshooting the
    // range is allowed here, since some curves do so.
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) EXPECT_TRUE(std::isfinite(f(2, 6, t))) << i << " at " << t;
  }
  // A value outside the enum falls back to the linear curve, so callers get a usable function
  // instead of null.
  EXPECT_EQ(EasingFunction::Get(static_cast<Ease>(99)), &EasingFunction::Linear);
}

TEST(EasingFunction, EachEnumValueSelectsItsCurve) {
  // Reference values of the published curves on 0..1 at t = 0.25 and t = 0.7, worked out
  // independently of the table; a swapped entry or a wrong formula shows here.
  struct Case {
    // The curve and its share of the way at the two phases; values below 0 or above 1 belong to
    // curves that overshoot.
    Ease ease;
    float at25, at70;
  };
  const Case cases[] = {
      {Ease::EaseInQuad, 0.062500f, 0.490000f},      {Ease::EaseOutQuad, 0.437500f, 0.910000f},
      {Ease::EaseInOutQuad, 0.125000f, 0.820000f},   {Ease::EaseInCubic, 0.015625f, 0.343000f},
      {Ease::EaseOutCubic, 0.578125f, 0.973000f},    {Ease::EaseInOutCubic, 0.062500f, 0.892000f},
      {Ease::EaseInQuart, 0.003906f, 0.240100f},     {Ease::EaseOutQuart, 0.683594f, 0.991900f},
      {Ease::EaseInOutQuart, 0.031250f, 0.935200f},  {Ease::EaseInQuint, 0.000977f, 0.168070f},
      {Ease::EaseOutQuint, 0.762695f, 0.997570f},    {Ease::EaseInOutQuint, 0.015625f, 0.961120f},
      {Ease::EaseInSine, 0.076120f, 0.546010f},      {Ease::EaseOutSine, 0.382683f, 0.891007f},
      {Ease::EaseInOutSine, 0.146447f, 0.793893f},   {Ease::EaseInExpo, 0.005524f, 0.125000f},
      {Ease::EaseOutExpo, 0.823223f, 0.992188f},     {Ease::EaseInOutExpo, 0.015625f, 0.968750f},
      {Ease::EaseInCirc, 0.031754f, 0.285857f},      {Ease::EaseOutCirc, 0.661438f, 0.953939f},
      {Ease::EaseInOutCirc, 0.066987f, 0.900000f},   {Ease::Linear, 0.250000f, 0.700000f},
      {Ease::Spring, 0.663337f, 1.022080f},          {Ease::EaseInBounce, 0.027344f, 0.319375f},
      {Ease::EaseOutBounce, 0.472656f, 0.930625f},   {Ease::EaseInOutBounce, 0.117188f, 0.955000f},
      {Ease::EaseInBack, -0.064137f, 0.092868f},     {Ease::EaseOutBack, 0.817410f, 1.080200f},
      {Ease::EaseInOutBack, -0.099682f, 1.078833f},  {Ease::EaseInElastic, -0.005524f, 0.125000f},
      {Ease::EaseOutElastic, 0.911612f, 1.003906f},  {Ease::EaseInOutElastic, 0.011969f, 0.976061f},
  };
  // Keeps the table at the size of the enum range tested above.
  static_assert(sizeof(cases) / sizeof(cases[0]) == 32);
  for (const Case& c : cases) {
    EaseFunction f = EasingFunction::Get(c.ease);
    const int i = static_cast<int>(c.ease);
    // A range that starts away from 0 checks that start is an offset and end an absolute value.
    EXPECT_NEAR(f(2, 6, 0.25f), 2 + 4 * c.at25, 2e-5f) << "ease " << i;
    // EaseInQuad at 0.7 is 0.49 of the way: 2 + 4 * 0.49 = 3.96 rising, and 6 - 4 * 0.49 = 4.04
    // for the falling range.
    EXPECT_NEAR(f(2, 6, 0.7f), 2 + 4 * c.at70, 2e-5f) << "ease " << i;
    EXPECT_NEAR(f(6, 2, 0.7f), 6 - 4 * c.at70, 2e-5f) << "ease " << i << " falling";
  }
}

TEST_F(EasingFixture, ProgressCompletesOnTheThirdFrameAndCallsBackOnce) {
  SceneObject* obj = scene->CreateObject("cam");
  obj->transform.SetPosition({0, 0, 0});
  auto* e = obj->AddComponent<Easing>();
  e->Ease = Ease::Linear;
  e->ChangePosition = true;
  e->EndPosition = {10, -5, 2};
  e->UseOnValueChanged = true;
  e->StartValue = 1;
  e->EndValue = 3;
  std::vector<float> values;
  e->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  int ended = 0;
  Vec3 seenAtEnd;
  e->OnEndEasing = [&] {
    ++ended;
    seenAtEnd = obj->transform.position();
  };
  // The object stands at the origin here, and that becomes the start position.
  e->StartEasing();
  EXPECT_TRUE(e->IsRunning);

  engine.Frame(0.4f);
  EXPECT_FLOAT_EQ(e->Progress, 0.4f);
  // 0.4 of the way to (10, -5, 2).
  ExpectNear(obj->transform.position(), {4, -2, 0.8f});
  engine.Frame(0.4f);
  EXPECT_FLOAT_EQ(e->Progress, 0.8f);
  EXPECT_EQ(ended, 0);
  // The sum would be 1.2; progress is held at 1, so the end is hit exactly and not passed.
  engine.Frame(0.4f);
  EXPECT_EQ(e->Progress, 1);
  EXPECT_FALSE(e->IsRunning);
  EXPECT_EQ(ended, 1);
  ExpectNear(seenAtEnd, {8, -4, 1.6f});  // one step short: the callback runs before the last update
  ExpectNear(obj->transform.position(), {10, -5, 2});
  // One value per running frame, the last one being the end value 1 + (3 - 1) * 1 = 3.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_FLOAT_EQ(values[2], 3);
  EXPECT_EQ(e->NewValue, 3);

  engine.Frame(0.4f);  // idle: nothing moves, no further callback
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(EasingFixture, RotationIsEasedAsPlainAnglesFromTheWorldRotation) {
  SceneObject* parent = scene->CreateObject("p");
  // Turning the parent makes world and local rotation differ: the child's own local rotation is
  // still zero.
  parent->transform.SetLocalEulerAngles({0, 90, 0});
  SceneObject* obj = scene->CreateObject("o", &parent->transform);
  auto* e = obj->AddComponent<Easing>();
  e->Ease = Ease::Linear;
  e->ChangeRotation = true;
  e->EndRotation = {0, 90, 80};
  e->StartEasing();
  // The start is the world rotation; taking the local one would give zero here.
  ExpectNear(e->StartRotation, {0, 90, 0}, 1e-3f);
  e->Progress = 0.5f;
  // Sets the phase by hand and applies it without a frame. Halfway from 0 to 80 about z is 40,
  // while y stays at 90.
  e->Updatevalues();
  ExpectNear(obj->transform.eulerAngles(), {0, 90, 40}, 1e-3f);
}

TEST_F(EasingFixture, RestartBeginsFromThePresentPosition) {
  SceneObject* obj = scene->CreateObject("o");
  auto* e = obj->AddComponent<Easing>();
  e->Ease = Ease::Linear;
  e->ChangePosition = true;
  e->EndPosition = {10, 0, 0};
  e->StartEasing();
  engine.Frame(0.5f);
  // The object is at x = 5 now; the new run goes back to 0 from there, so half a second later it
  // is at 2.5.
  e->EndPosition = {0, 0, 0};
  e->StartEasing();
  EXPECT_EQ(e->Progress, 0);
  ExpectNear(e->StartPosition, {5, 0, 0});
  engine.Frame(0.5f);
  ExpectNear(obj->transform.position(), {2.5f, 0, 0});
}

TEST_F(EasingFixture, ZeroDurationEndsInTheNextFrame) {
  SceneObject* obj = scene->CreateObject("o");
  auto* e = obj->AddComponent<Easing>();
  e->Duration = 0;
  e->ChangePosition = true;
  e->EndPosition = {1, 2, 3};
  int ended = 0;
  e->OnEndEasing = [&] { ++ended; };
  e->StartEasing();
  // Elapsed time and Duration are both 0, so their quotient would not be a number; the easing
  // still has to finish and land exactly on the end position.
  engine.Frame(0);
  EXPECT_FALSE(e->IsRunning);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(obj->transform.position(), Vec3(1, 2, 3));
}

TEST(WholeCurve, TwoPointsAreAStraightSegment) {
  WholeCurve c({{0, 0, 0}, {4, 2, 0}});
  ASSERT_EQ(c.partsProportions.size(), 1u);
  EXPECT_FLOAT_EQ(c.partsProportions[0], 1);
  ExpectNear(c.GetPointOnCurve(0.5f), {2, 1, 0});
  ExpectNear(c.GetPointOnCurve(0), {0, 0, 0});
  ExpectNear(c.GetPointOnCurve(1), {4, 2, 0});
  // Phases outside 0 to 1 are held at the ends, not extrapolated.
  ExpectNear(c.GetPointOnCurve(-3), {0, 0, 0});
  ExpectNear(c.GetPointOnCurve(7), {4, 2, 0});
}

TEST(WholeCurve, SinglePointGivesItOnlyAtPhaseOne) {
  WholeCurve c({{1, 2, 3}});
  // One point makes no segment, so there are no length shares to search. Phase 1 is answered with
  // the last point, and other phases fall back to zero.
  EXPECT_TRUE(c.partsProportions.empty());
  EXPECT_EQ(c.GetPointOnCurve(1), Vec3(1, 2, 3));
  EXPECT_EQ(c.GetPointOnCurve(0.5f), Vec3::zero());
  EXPECT_EQ(c.GetPointOnCurve(0), Vec3::zero());
  WholeCurve empty(std::vector<Vec3>{});
  // With no points there is not even a last one to return, so phase 1 gives zero too.
  EXPECT_EQ(empty.GetPointOnCurve(1), Vec3::zero());
}

TEST(WholeCurve, PassesThroughEveryPointByLengthShare) {
  // Segment lengths 1, 3 (sum 4): the middle point sits at phase 0.25.
  WholeCurve c({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
  EXPECT_FLOAT_EQ(c.partsProportions[0], 0.25f);
  EXPECT_FLOAT_EQ(c.partsProportions[1], 0.75f);
  // The first segment holds a quarter of the length, so its end is reached at phase 0.25 and not
  // at 0.5.
  ExpectNear(c.GetPointOnCurve(0.25f), {1, 0, 0});
  // An index outside the list is held at the first or last point.
  EXPECT_EQ(c.GetPoint(-1), Vec3(0, 0, 0));
  EXPECT_EQ(c.GetPoint(5), Vec3(1, 3, 0));
}

TEST(WholeCurve, PhaseOneWhenProportionsFallShortIsTheLastPoint) {
  WholeCurve c({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  // The shares add up to 0.99999, as rounding can cause, so a search for phase 1 runs past the
  // last segment. The end of the curve must come out, not the zero fallback.
  c.partsProportions = {0.5f, 0.49999f};
  EXPECT_EQ(c.GetPointOnCurve(1), Vec3(2, 0, 0));
}

TEST(CurveCatmullRom3D, HitsTheInnerControlPoints) {
  Vec3 p0{-1, 3, 0}, p1{0, 0, 1}, p2{2, 1, -1}, p3{5, -2, 2};
  // p0 and p3 only shape the tangents; the segment itself runs from p1 at 0 to p2 at 1.
  ExpectNear(CurveCatmullRom3D::GetCatmullRomPosition(0, p0, p1, p2, p3), p1);
  ExpectNear(CurveCatmullRom3D::GetCatmullRomPosition(1, p0, p1, p2, p3), p2);
  // Midpoint of the uniform spline: (-p0 + 9 p1 + 9 p2 - p3) / 16.
  ExpectNear(CurveCatmullRom3D::GetCatmullRomPosition(0.5f, p0, p1, p2, p3), (-1.0f * p0 + 9.0f * p1 + 9.0f * p2 - p3) / 16);
}

TEST_F(EasingFixture, AlongLineFollowsTheCurveAtThePhaseValue) {
  SceneObject* obj = scene->CreateObject("cam");
  auto* e = obj->AddComponent<EasingAlongLine>();
  e->Ease = Ease::Linear;
  e->UseLinePoints = true;
  e->UseOnValueChanged = true;
  e->StartValue = 0;
  e->EndValue = 1;
  e->LinePoints = {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}};
  e->StartEasing();
  // The linear value 0.25 is used as the phase on the line, whose segments of length 1 and 3 put
  // the middle point there.
  engine.Frame(0.25f);
  ExpectNear(obj->transform.position(), {1, 0, 0});
  // Brings progress to exactly 1, so the object ends on the last point and the easing stops.
  engine.Frame(0.75f);
  ExpectNear(obj->transform.position(), {1, 3, 0});
  EXPECT_FALSE(e->IsRunning);
}

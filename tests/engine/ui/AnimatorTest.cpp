/*
 * Steps an Animator through frames of chosen length and watches it through a float that its tracks
 * write and a counter that its event raises. Show lasts 1 second and names Idle as its successor,
 * while Idle loops. Keyframe sampling is then checked on its own.
 */
#include "UiFixture.h"
#include "engine/ui/Animator.h"

namespace qh::testing {

TEST_F(UiFixture, AnimatorPlaysNamedStatesWithTracksEventsAndNext) {
  auto* a = canvasObj()->AddComponent<Animator>();
  float x = -1;
  int fired = 0;
  AnimatorState show{"Show", 1.0f, false, "Idle", {}, {}};
  show.AddTrack({{0, 0}, {1, 10}}, [&](float v) { x = v; }).AddEvent(0.5f, [&] { ++fired; });
  a->AddState(std::move(show));
  AnimatorState idle{"Idle", 2.0f, true, "", {}, {}};
  idle.AddTrack({{0, 10}}, [&](float v) { x = v; });
  a->AddState(std::move(idle));

  EXPECT_FALSE(a->Play("Missing"));
  EXPECT_EQ(a->currentStateName(), "");
  EXPECT_TRUE(a->Play("Show"));
  EXPECT_FLOAT_EQ(x, 0);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_EQ(fired, 0);
  // Time goes from 0.25 to 0.75 and passes the event at 0.5, which fires once; the track gives 10
  // * 0.75 = 7.5.
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_EQ(fired, 1);
  Frame(0.5f);  // ends, goes on to Idle
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_TRUE(a->IsPlaying("Idle"));
  Frame(5);  // a loop never ends
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_EQ(fired, 1);
  // Play applies the tracks at once: starting halfway through Show gives 10 * 0.5 = 5 without a
  // frame.
  a->Play("Show", -1, 0.5f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
}

TEST(AnimatorSample, HoldsOutsideAndInterpolatesInside) {
  std::vector<Keyframe> k{{1, 2}, {3, 6}};
  EXPECT_FLOAT_EQ(AnimatorState::Sample(k, 0), 2);
  EXPECT_FLOAT_EQ(AnimatorState::Sample(k, 2), 4);
  EXPECT_FLOAT_EQ(AnimatorState::Sample(k, 9), 6);
  EXPECT_FLOAT_EQ(AnimatorState::Sample({}, 1), 0);
}

}  // namespace qh::testing

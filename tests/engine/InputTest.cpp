#include <gtest/gtest.h>

#include <random>

#include "engine/scene/Engine.h"

using namespace qh;

namespace {

struct ScriptedInput : ::testing::Test {
  Engine engine;
  Input& in = engine.input;
  void Step() { engine.Frame(0.02f); }
};

}  // namespace

TEST_F(ScriptedInput, PrimaryButtonIsDownHeldAndUpFrameByFrame) {
  in.QueuePress({100, 50});
  Step();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.mousePosition(), Vec2(100, 50));

  in.QueueMouseMove({130, 40});
  Step();
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.mouseDelta(), Vec2(30, -10));

  in.QueueRelease();
  Step();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_EQ(in.mouseDelta(), Vec2(0, 0));

  Step();
  EXPECT_FALSE(in.GetMouseButtonUp(0));

  // A click within one frame shows both its press and its release.
  in.QueuePress({1, 1});
  in.QueueRelease();
  Step();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButton(7));  // unknown buttons are simply up
}

TEST_F(ScriptedInput, KeysAndTheBackKey) {
  Key back;
  ASSERT_TRUE(KeyFromName("Back", back));
  EXPECT_EQ(back, Key::Escape);
  Key unknown;
  EXPECT_FALSE(KeyFromName("Hyper", unknown));

  in.QueueKey(Key::Escape, true);
  Step();
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.anyKeyDown());
  Step();
  EXPECT_FALSE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.GetKey(Key::Escape));
  in.QueueKey(Key::Escape, false);
  Step();
  EXPECT_TRUE(in.GetKeyUp(Key::Escape));
  EXPECT_FALSE(in.GetKey(Key::Escape));
  EXPECT_FALSE(in.GetKey(Key::Count));
}

TEST_F(ScriptedInput, TouchesRunThroughTheirPhases) {
  in.QueueTouch(3, TouchPhase::Began, {10, 10});
  Step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).fingerId, 3);

  in.QueueTouch(3, TouchPhase::Moved, {14, 7});
  in.QueueTouch(5, TouchPhase::Began, {200, 200});
  Step();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(4, -3));
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);

  Step();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0, 0));

  in.QueueTouch(3, TouchPhase::Ended, {14, 7});
  in.QueueTouch(5, TouchPhase::Canceled, {200, 200});
  Step();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Canceled);
  Step();
  EXPECT_EQ(in.touchCount(), 0);

  // Events for a finger that is not down are ignored.
  in.QueueTouch(9, TouchPhase::Moved, {1, 1});
  Step();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(ScriptedInput, ATapWithinOneFrameBeginsThenEnds) {
  in.QueueTouch(1, TouchPhase::Began, {50, 60});
  in.QueueTouch(1, TouchPhase::Moved, {52, 60});
  in.QueueTouch(1, TouchPhase::Ended, {52, 60});
  Step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, Vec2(52, 60));
  Step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(in.touchCount(), 0);
}

// The game's own queued input (the demonstration) shares the one desktop mouse with the player.
TEST_F(ScriptedInput, ThePlayersPressTakesTheButtonFromTheGamesOwnHold) {
  {
    Input::Automatic ours(in);
    in.QueuePress({500, 300});
  }
  Step();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_FALSE(in.playerButtonEvent());

  // The player's pointer moves wait aside: the held drag keeps the game's pointer.
  in.QueueMouseMove({20, 700});
  Step();
  EXPECT_EQ(in.mousePosition(), Vec2(500, 300));
  EXPECT_TRUE(in.GetMouseButton(0));

  // The player's press counts when made, as a fresh press at the player's place.
  in.QueuePress({40, 650});
  Step();
  EXPECT_TRUE(in.playerButtonEvent());
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.mousePosition(), Vec2(40, 650));

  // The game letting go no longer releases the button: the player holds it.
  {
    Input::Automatic ours(in);
    in.QueueRelease();
  }
  Step();
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  in.QueueMouseMove({60, 640});
  Step();
  EXPECT_EQ(in.mousePosition(), Vec2(60, 640));
  in.QueueRelease();
  Step();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));

  // And the game's own release ends the game's own hold.
  {
    Input::Automatic ours(in);
    in.QueuePress({500, 300});
  }
  Step();
  {
    Input::Automatic ours(in);
    in.QueueRelease();
  }
  Step();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.playerButtonEvent());
  in.QueueMouseMove({70, 70});
  Step();
  EXPECT_EQ(in.mousePosition(), Vec2(70, 70));
}

// Any interleaving of the game's own and the player's events, several in a frame: the player's
// press is seen in its frame, the player's hold is never let go by the game, and the player's
// release is seen in its frame.
TEST_F(ScriptedInput, ThePlayersButtonHoldsUnderAnyMixOfTheGamesInput) {
  std::mt19937 rng(3);
  bool playerHolds = false;
  Vec2 playerAt{0, 0};
  for (int frame = 0; frame < 5000; ++frame) {
    bool pressed = false, released = false, playerEvent = false;
    const int events = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int e = 0; e < events; ++e) {
      const int kind = std::uniform_int_distribution<int>(0, 5)(rng);
      const Vec2 at{static_cast<float>(std::uniform_int_distribution<int>(0, 1919)(rng)),
                    static_cast<float>(std::uniform_int_distribution<int>(0, 1079)(rng))};
      if (kind < 3) {
        Input::Automatic ours(in);
        if (kind == 0) in.QueuePress(at);
        if (kind == 1) in.QueueRelease();
        if (kind == 2) in.QueueMouseMove(at);
      } else if (kind == 3) {
        in.QueuePress(at);
        playerAt = at;
        pressed = pressed || !playerHolds;
        playerHolds = true;
        playerEvent = true;
      } else if (kind == 4) {
        in.QueueRelease();
        released = released || playerHolds;
        playerHolds = false;
        playerEvent = true;
      } else {
        in.QueueMouseMove(at);
        playerAt = at;
      }
    }
    Step();
    SCOPED_TRACE(frame);
    ASSERT_EQ(in.playerButtonEvent(), playerEvent);
    if (pressed) {
      ASSERT_TRUE(in.GetMouseButtonDown(0)) << "the player's press went unseen";
    }
    if (released) {
      ASSERT_TRUE(in.GetMouseButtonUp(0)) << "the player's release went unseen";
    }
    if (playerHolds) {
      ASSERT_TRUE(in.GetMouseButton(0)) << "the game let go of the player's press";
      ASSERT_EQ(in.mousePosition(), playerAt) << "the game moved the player's pointer";
    }
  }
}

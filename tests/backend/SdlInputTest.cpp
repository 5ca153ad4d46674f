// SDL events as the engine's input, on a high-DPI window (points differ from pixels).
#include <gtest/gtest.h>

#include "backend/sdl_gl/SdlInput.h"
#include "engine/input/Input.h"

using namespace qh;

namespace {

// Feeds hand-built SDL events to an SdlInput, which passes them on to an Input, and checks what a
// game would then read. No window or SDL event loop takes part. The order in each test is the
// same: Feed the events, call BeginFrame, then query the Input, since presses, releases and touch
// phases belong to a frame. Feed also returns a flag, which the last test checks: true for a
// request to quit.
struct SdlEvents : ::testing::Test {
  SdlInput sdl;
  Input input;
  // The view is 640 by 360 points over 1280 by 720 pixels, so a mouse position given in points
  // doubles on its way to the engine.
  void SetUp() override { sdl.SetViewSize(640, 360, 1280, 720); }
  bool Feed(const SDL_Event& e) { return sdl.Feed(e, input); }
  SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // Unlike the mouse's points, x and y here are fractions of the window from 0 to 1, with y
  // counted from the top.
  SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  SDL_Event KeyEv(Uint32 type, SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
  }
};

}  // namespace

TEST_F(SdlEvents, MouseInPointsBecomesPixelsFromTheBottomLeft) {
  Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 60));
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(input.mousePosition().x, 200);
  // SDL counts y down from the top and the engine up from the bottom: 60 points are 120 pixels,
  // and 720 - 120 = 600.
  EXPECT_FLOAT_EQ(input.mousePosition().y, 600);
  Feed(Button(SDL_MOUSEBUTTONUP, 100, 60));
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(SdlEvents, FingerDrivesThePointerAndItsMouseEchoIsIgnored) {
  // SDL reports a touch as a finger and again as a mouse event from the touch mouse id.
  Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  Feed(Button(SDL_MOUSEBUTTONDOWN, 160, 180, SDL_TOUCH_MOUSEID));
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  // SDL's finger id 77 is not passed on; the engine numbers fingers from 0.
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 320);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 360);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(input.mousePosition().x, 320);

  Feed(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.mousePosition().x, 640);
  EXPECT_TRUE(input.GetMouseButton(0));

  Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Feed(Button(SDL_MOUSEBUTTONUP, 320, 180, SDL_TOUCH_MOUSEID));
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch is reported for one frame, so it takes a second BeginFrame to clear it.
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(sdl.activeFingers(), 0);
}

TEST_F(SdlEvents, MouseEmulatedFingersAreIgnoredAndASecondFingerLeavesThePointer) {
  Feed(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.GetMouseButtonDown(0));

  Feed(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.9f));
  Feed(Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f));
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  Feed(Finger(SDL_FINGERMOTION, 6, 0.8f, 0.9f));
  Feed(Finger(SDL_FINGERUP, 6, 0.8f, 0.9f));
  input.BeginFrame();
  // 0.1 * 1280 = 128; had the second finger moved the pointer, x would be 0.8 * 1280 = 1024.
  EXPECT_FLOAT_EQ(input.mousePosition().x, 128);  // still the first finger
  EXPECT_TRUE(input.GetMouseButton(0));
  // A finger lifted frees its number for the next one.
  Feed(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  input.BeginFrame();
  // Finger 5 is still down and keeps number 0, so the new finger gets 1, which finger 6 gave up.
  EXPECT_EQ(input.touches().back().fingerId, 1);
}

TEST_F(SdlEvents, BackKeyAndEscapeAreEscapeAndRepeatsAreNotNewPresses) {
  for (SDL_Keycode k : {SDLK_AC_BACK, SDLK_ESCAPE}) {
    Feed(KeyEv(SDL_KEYDOWN, k));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    Feed(KeyEv(SDL_KEYDOWN, k, 1));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    Feed(KeyEv(SDL_KEYUP, k));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
  }
}

TEST_F(SdlEvents, ClosingTheWindowAsksToQuitAndLosingFocusEndsADrag) {
  SDL_Event q{};
  q.type = SDL_QUIT;
  EXPECT_TRUE(Feed(q));
  // The press gets a frame of its own, so the button is already held when focus goes. No button-up
  // event is fed: the release seen below comes from the focus loss alone.
  Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
  input.BeginFrame();
  SDL_Event f{};
  f.type = SDL_WINDOWEVENT;
  f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_FALSE(Feed(f));
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  f.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(Feed(f));
}

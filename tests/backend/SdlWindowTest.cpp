// The real window. Skips where there is no display; CTest also runs it under xvfb-run.
#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "backend/gl/GlRenderer.h"
#include "backend/sdl_gl/SdlGlWindow.h"

using namespace qh;
using qhtest::Near;

namespace {
// Opens a real SdlGlWindow, runs a small scene in it and checks the pixels read back, the screen
// size the engine is given and the handling of Alt+Enter; a second test checks that opening fails
// under a windowless driver. Frames are captured in the beforePresent hook, which the first test
// swaps between its stages. A display variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}
}  // namespace

TEST(SdlWindow, DrawsTheFrameIntoTheWindowAndStopsWhenTheGameQuits) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY unset); CTest runs this under xvfb-run";
  WindowOptions wo;
  wo.width = 160;
  wo.height = 120;
  // A fixed step makes the clock independent of real time: three frames give 3 * 0.05 = 0.15, as
  // checked below.
  wo.fixedDt = 0.05f;
  std::string err;
  auto window = SdlGlWindow::Open(wo, err);
  ASSERT_TRUE(window) << err;
  qhtest::SceneFixture f;
  window->Attach(f.engine);
  int pw = 0, ph = 0;
  // The size asked for need not be the size in pixels on a high-DPI display, so the window is
  // asked for the latter.
  window->PixelSize(pw, ph);
  EXPECT_EQ(f.engine.screen.width, pw);
  EXPECT_EQ(f.engine.screen.height, ph);
  f.AddMesh("quad", qhtest::Quad(1), qhtest::Flat({1, 0, 0, 1}));

  TexturePtr shot;
  int presented = 0;
  window->beforePresent = [&](Engine& e) {
    shot = window->renderer()->ReadScreen();
    if (++presented == 3) e.Quit();
    return true;
  };
  window->Run(f.engine);
  EXPECT_EQ(presented, 3);
  EXPECT_FLOAT_EQ(f.engine.time.time, 0.15f);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel32(pw / 2, ph / 2), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(shot->GetPixel32(2, 2), Rgba32::From(f.camera->backgroundColor)));

  // A resized window resizes the screen the game lays out and draws for.
  window->Resize(240, 100);
  window->beforePresent = [&](Engine&) {
    shot = window->renderer()->ReadScreen();
    return false;
  };
  // The window system may answer a resize some frames later, so the loop steps until the width
  // changes, and gives up after 20 so that a failure cannot hang the test.
  for (int i = 0; i < 20 && f.engine.screen.width == pw; ++i) window->Step(f.engine);
  window->PixelSize(pw, ph);
  EXPECT_EQ(f.engine.screen.width, pw);
  EXPECT_EQ(f.engine.screen.height, ph);
  // The two checks above would also pass if the resize had never happened.
  EXPECT_NE(pw, 160);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), pw);
  EXPECT_TRUE(Near(shot->GetPixel32(pw / 2, ph / 2), {255, 0, 0, 255}));

  // Alt+Enter goes full screen and back; the game never sees the Enter.
  auto altEnter = [] {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_RETURN;
    k.key.keysym.mod = KMOD_LALT;
    // SDL copies the event into its queue, so a local variable will do.
    SDL_PushEvent(&k);
  };
  const int windowedW = f.engine.screen.width;
  altEnter();
  for (int i = 0; i < 20 && f.engine.screen.width == windowedW; ++i) {
    window->Step(f.engine);
    EXPECT_FALSE(f.engine.input.GetKeyDown(Key::Return));
  }
  EXPECT_GT(f.engine.screen.width, windowedW);
  altEnter();
  // Going back to a window may take longer, so this waits up to 100 steps with 5 ms between them,
  // at least half a second in all.
  for (int i = 0; i < 100 && f.engine.screen.width != windowedW; ++i) {
    window->Step(f.engine);
    SDL_Delay(5);
  }
  EXPECT_EQ(f.engine.screen.width, windowedW);
}

TEST(SdlWindow, RefusesToOpenWithoutADisplay) {
  // SDL quietly picks a windowless driver when it finds no display.
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string err;
  auto window = SdlGlWindow::Open(WindowOptions{}, err);
  // Put back before the skip and the checks, which may leave the test, so that later tests see the
  // environment as it was.
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  if (!window && err.find("cannot start SDL video") != std::string::npos)
    GTEST_SKIP() << "this SDL has no offscreen driver: " << err;
  EXPECT_FALSE(window);
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
}

/*
 * Checks that script text becomes the right steps or a precise error, and that a player turns
 * those steps into input the game sees in the right frames. The parsing tests need no engine. The
 * playback tests parse a literal script, hand the steps to a ScriptPlayer and step it with a small
 * engine scene, whose probe records the pointer and one key on each update. The player acts before
 * each engine frame, so entry i of the record shows what the script did in frame i.
 */
#include "scenes/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

using namespace qh;

namespace {

TEST(ScriptParse, ReadsEveryStep) {
  auto steps = ParseScript(
      "# a comment\n"
      "wait 1.5\n"
      "\n"
      "press 0.25 0.75\r\n"
      "  move 1 0\n"
      "release\n"
      "click ChangeTool:Narrow\n"
      "key R 0.5\n"
      "screenshot out/mid-cut.png\n"
      "quit\n"
      "wheel -2.5\n");
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps[8].kind, ScriptStep::Kind::Wheel);
  // A wheel step carries its signed amount in the seconds field, so a negative value is valid here
  // although a negative wait is refused.
  EXPECT_FLOAT_EQ(steps[8].seconds, -2.5f);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Wait);
  EXPECT_FLOAT_EQ(steps[0].seconds, 1.5f);
  EXPECT_EQ(steps[0].line, 2);
  EXPECT_EQ(steps[1].kind, ScriptStep::Kind::Press);
  EXPECT_EQ(steps[1].point, Vec2(0.25f, 0.75f));
  EXPECT_EQ(steps[1].line, 4);
  EXPECT_EQ(steps[2].kind, ScriptStep::Kind::Move);
  // The stored text has lost the two leading spaces; error messages quote this trimmed form.
  EXPECT_EQ(steps[2].text, "move 1 0");
  EXPECT_EQ(steps[3].kind, ScriptStep::Kind::Release);
  EXPECT_EQ(steps[4].name, "ChangeTool:Narrow");
  EXPECT_EQ(steps[5].key, Key::R);
  EXPECT_FLOAT_EQ(steps[5].seconds, 0.5f);
  EXPECT_EQ(steps[6].name, "out/mid-cut.png");
  EXPECT_EQ(steps[7].kind, ScriptStep::Kind::Quit);
}

TEST(ScriptParse, BadLineStopsWithItsNumberAndText) {
  struct Case {
    const char* script;
    const char* expected;
  };
  // Each expected text need only occur somewhere in the message. The number rows straddle two
  // limits: 1e39 fits a double but not a float, whose largest value is about 3.4e38, while 1e400
  // fits neither, and both must be reported as too large.
  const Case cases[] = {
      {"wait 1\njump 3\n", "script line 2 'jump 3': unknown step 'jump'"},
      {"press 0.5\n", "script line 1 'press 0.5'"},
      {"press 0.5 1.2\n", "outside the window"},
      {"move a 0.2\n", "'a' is not a number"},
      {"wait 2s\n", "'2s' is not a number"},
      {"wait -1\n", "negative"},
      {"wait nan\n", "not a number"},
      {"wait 1e39\n", "'1e39' is too large"},
      {"wait 1e400\n", "'1e400' is too large"},
      {"key Escape 3.5e38\n", "too large"},
      {"move 0.5 -1e39\n", "too large"},
      {"key Hyper 1\n", "unknown key 'Hyper'"},
      {"screenshot shot.jpg\n", "must end in .png"},
      {"release now\n", "expected 'release'"},
      {"\n\n  quit please\n", "script line 3"},
      {"wheel 101\n", "outside -100 to 100"},
      {"wheel up\n", "'up' is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      ParseScript(c.script);
      // Reached only when the parser throws nothing; it records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptParse, MissingFileIsAnError) {
  // An unreadable path raises the same exception type as a bad line, so one catch covers both.
  EXPECT_THROW(LoadScriptFile("/nonexistent/dir/script.txt"), ScriptError);
}

// Records what the game saw of the pointer and keys, frame by frame.
struct InputProbe : Component {
  struct Seen {
    Vec2 pos;
    bool down, held, up, keyR;
  };
  std::vector<Seen> frames;
  void Update() override {
    auto& in = input();
    frames.push_back({in.mousePosition(), in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0),
                      in.GetKey(Key::R)});
  }
};

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Script positions are fractions of this size: 0.75 0.4 becomes pixel 750, 200.
    engine.screen = {1000, 500, 96};
    engine.scenes.Register("T", [this](Scene& s) { probe = s.CreateObject("Probe")->AddComponent<InputProbe>(); });
    engine.scenes.LoadScene("T");
    // Builds the scene now, which sets the probe before a test body uses it.
    engine.scenes.ApplyPending();
  }
  // Plays until the script ends, fails or the frame budget runs out.
  int Play(ScriptPlayer& p, int maxFrames = 1000) {
    int n = 0;
    // Quitting and failure are tested before the next frame, finishing after the current one, so
    // the returned count includes the frame in which the script ended.
    while (n < maxFrames && !engine.quitRequested && !p.failed()) {
      p.BeforeFrame(engine);
      engine.Frame(1.0f / 50.0f);
      ++n;
      if (p.finished()) break;
    }
    return n;
  }
  Engine engine;
  InputProbe* probe = nullptr;
};

TEST_F(ScriptPlayerTest, DragIsPressMovesAndReleaseOneFrameEach) {
  ScriptPlayer p(ParseScript("press 0.5 0.5\nmove 0.75 0.4\nrelease\nquit\n"));
  Play(p);
  EXPECT_TRUE(engine.quitRequested);
  ASSERT_GE(probe->frames.size(), 3u);
  auto& f = probe->frames;
  EXPECT_EQ(f[0].pos, Vec2(500, 250));
  EXPECT_TRUE(f[0].down && f[0].held);
  EXPECT_EQ(f[1].pos, Vec2(750, 200));
  EXPECT_TRUE(f[1].held && !f[1].down);
  EXPECT_TRUE(f[2].up && !f[2].held);
}

TEST_F(ScriptPlayerTest, AFinalWaitIsPlayedOutBeforeTheScriptEnds) {
  // With no quit step, only finished() can end this run before the frame budget does.
  ScriptPlayer p(ParseScript("wait 0.2\n"));
  EXPECT_EQ(Play(p), 11);  // ten frames of waiting, then the frame that sees the time is up
  EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, WaitAndKeyLastTheirGameTime) {
  // 0.5 s at 50 frames per second is 25 frames; the key is held for 0.2 s = 10 frames.
  ScriptPlayer p(ParseScript("wait 0.5\nkey R 0.2\nquit\n"));
  Play(p);
  int held = 0, firstHeld = -1;
  for (size_t i = 0; i < probe->frames.size(); ++i)
    if (probe->frames[i].keyR) {
      ++held;
      if (firstHeld < 0) firstHeld = static_cast<int>(i);
    }
  // Indices start at 0: the wait fills frames 0 to 24, and the key is down in frames 25 to 34.
  EXPECT_EQ(firstHeld, 25);
  EXPECT_EQ(held, 10);
  EXPECT_TRUE(engine.quitRequested);
}

TEST_F(ScriptPlayerTest, ClickPressesAndReleasesTheNamedControl) {
  ScriptPlayer p(ParseScript("click StartStopLathe\nclick Missing\nquit\n"));
  std::vector<std::string> asked;
  p.locateControl = [&](Engine&, const std::string& name, Vec2& px) {
    asked.push_back(name);
    // The position is filled in even for the missing control, so the step has to fail on the
    // returned false alone.
    px = {40, 460};
    return name == "StartStopLathe";
  };
  Play(p);
  ASSERT_GE(probe->frames.size(), 2u);
  EXPECT_TRUE(probe->frames[0].down);
  EXPECT_EQ(probe->frames[0].pos, Vec2(40, 460));
  EXPECT_TRUE(probe->frames[1].up);
  ASSERT_TRUE(p.failed());
  EXPECT_EQ(p.error(), "script line 2 'click Missing': no active control named 'Missing'");
  EXPECT_FALSE(engine.quitRequested);  // the steps after a failure do not run
  // One lookup per click: the release in the second frame does not ask for the control again.
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(ScriptPlayerTest, ScreenshotFailureStopsTheScript) {
  ScriptPlayer p(ParseScript("screenshot a.png\nscreenshot b.png\nquit\n"));
  std::vector<std::string> files;
  // The reason is set only on failure and ends up after the step's text in the error. The first
  // file succeeds, which shows that the script moves on before it stops at the second.
  p.screenshot = [&](const std::string& f, std::string& why) {
    files.push_back(f);
    if (f == "b.png") why = "disk full";
    return f == "a.png";
  };
  Play(p);
  EXPECT_EQ(files, (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(p.error(), "script line 2 'screenshot b.png': disk full");
  EXPECT_FALSE(engine.quitRequested);
}

TEST_F(ScriptPlayerTest, ClickFindsARealButtonByItsObjectName) {
  Scene* scene = engine.scenes.activeScene();
  Canvas* canvas = CreateCanvas(*scene, "Canvas");
  RectTransform* r = CreateWidget(*scene, "StartStopLathe", canvas->sceneObject(), {0.05f, 0.9f}, {0, 0}, {80, 80});
  r->sceneObject()->AddComponent<Image>();
  int clicks = 0;
  r->sceneObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // No locateControl is set here, so the player's own lookup has to find the button.
  ScriptPlayer p(ParseScript("wait 0.1\nclick StartStopLathe\nwait 0.1\nquit\n"));
  Play(p);
  EXPECT_FALSE(p.failed()) << p.error();
  EXPECT_EQ(clicks, 1);
  // The press landed inside the button's rectangle (the upper left of the screen).
  bool pressed = false;
  // The anchor 0.05, 0.9 lies at about 50, 450 on this screen, with y growing upwards; the bounds
  // below leave room around it.
  for (auto& f : probe->frames)
    if (f.down) {
      pressed = true;
      EXPECT_LT(f.pos.x, 200);
      EXPECT_GT(f.pos.y, 400);
    }
  // Without this, a run with no press at all would skip the position checks unnoticed.
  EXPECT_TRUE(pressed);
}

}  // namespace

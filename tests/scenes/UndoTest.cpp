// Undo and redo in the turning scene, played through its controls with scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <sstream>
#include <vector>

#include "content/silhouettes/Silhouettes.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/core/Rect.h"
#include "cutting/Tool.h"
#include "lathe/PartedOffPieces.h"
#include "lathe/TurningHistory.h"
#include "profile/ProfileVolume.h"
#include "profile/WoodProfile.h"
#include "render/WoodProfileRenderer.h"
#include "progress/LevelSprites.h"
#include "scenes/Autoplayer.h"
#include "support/TurningSceneFixture.h"

namespace qh {
namespace {

using Snapshot = TurningHistory::Snapshot;

// Every field of every point, in both lists, bit for bit.
void ExpectSameBits(const Snapshot& want, const Snapshot& got) {
  ASSERT_EQ(want.points.size(), got.points.size());
  ASSERT_EQ(want.oriented.size(), got.oriented.size());
  EXPECT_EQ(want.orientation, got.orientation);
  auto same = [](const std::vector<TurningHistory::PointValue>& a, const std::vector<TurningHistory::PointValue>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(std::memcmp(&a[i].position, &b[i].position, sizeof(Vec2)), 0) << "point " << i;
      ASSERT_EQ(std::memcmp(&a[i].a, &b[i].a, sizeof(float)), 0) << "point " << i;
      ASSERT_EQ(std::memcmp(&a[i].b, &b[i].b, sizeof(float)), 0) << "point " << i;
      ASSERT_EQ(a[i].isVertical, b[i].isVertical) << "point " << i;
      ASSERT_EQ(a[i].isVirtual, b[i].isVirtual) << "point " << i;
    }
  };
  same(want.points, got.points);
  same(want.oriented, got.oriented);
}

class UndoFlow : public qh::testing::TurningSceneFixture {
 protected:
  void SetUp() override {
    TurningSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    history = scene->FindObjectOfType<TurningHistory>(true);
    ASSERT_NE(history, nullptr);
    mesh = ctl->WoodProfile->GetComponent<MeshFilter>();
    ASSERT_NE(mesh, nullptr);
  }
  // One press-drag-release of the narrow chisel up into the piece at screen x.
  void Stroke(float x, float depth) {
    std::ostringstream s;
    s << "press " << x << " 0.1\nmove " << x << " 0.2\nwait 0.2\nmove " << x << " " << depth << "\nwait 0.8\nrelease\nwait 0.1\n";
    Play(s.str());
  }
  Snapshot Now() const { return TurningHistory::Take(*ctl->WoodProfile); }
  std::vector<Vec3> Vertices() const { return mesh->mesh->vertices; }

  TurningHistory* history = nullptr;
  MeshFilter* mesh = nullptr;
};

TEST_F(UndoFlow, EveryStrokeComesBackExactlyAndGoesAgain) {
  Play("click StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\n");
  // The piece just before each press, and its mesh.
  std::vector<Snapshot> before;
  std::vector<std::vector<Vec3>> meshes;
  double volume = ProfileVolume(*ctl->WoodProfile);
  for (float x : {0.45f, 0.55f, 0.65f}) {
    before.push_back(Now());
    meshes.push_back(Vertices());
    Stroke(x, 0.6f);
    const double now = ProfileVolume(*ctl->WoodProfile);
    ASSERT_LT(now, volume - 0.01) << "the stroke at " << x << " cut nothing";
    volume = now;
  }
  ASSERT_EQ(history->UndoCount(), 3u);
  std::vector<Snapshot> undone;  // the piece just before each undo, what redo brings back
  for (int i = 2; i >= 0; --i) {
    undone.push_back(Now());
    Play("click Undo\nwait 0.1\n");
    ASSERT_NO_FATAL_FAILURE(ExpectSameBits(before[static_cast<size_t>(i)], Now())) << "undo to stroke " << i;
    EXPECT_EQ(Vertices(), meshes[static_cast<size_t>(i)]);
  }
  EXPECT_FALSE(history->CanUndo());
  Play("click Undo\nwait 0.1\n");  // nothing left: the piece stays
  ASSERT_NO_FATAL_FAILURE(ExpectSameBits(before[0], Now()));
  for (int i = 2; i >= 0; --i) {
    Play("click Redo\nwait 0.1\n");
    ASSERT_NO_FATAL_FAILURE(ExpectSameBits(undone[static_cast<size_t>(i)], Now())) << "redo " << i;
  }
  EXPECT_FALSE(history->CanRedo());
  // A new cut after an undo drops what could have been redone.
  Play("click Undo\nwait 0.1\n");
  EXPECT_TRUE(history->CanRedo());
  Stroke(0.5f, 0.5f);
  EXPECT_FALSE(history->CanRedo());
  EXPECT_EQ(history->UndoCount(), 3u);
}

TEST_F(UndoFlow, TheMirroredListOfTheLeftViewComesBackToo) {
  Play("click ChangeViewToLeft\nwait 0.1\nclick StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\n");
  const Snapshot before = Now();
  ASSERT_FALSE(before.oriented.empty());  // the left view keeps mirrored copies
  ASSERT_EQ(history->UndoCount(), 0u);
  Play("press 0.8 0.2\nmove 0.8 0.25\nwait 0.2\nmove 0.8 0.6\nwait 1.0\nrelease\nwait 0.1\n");
  ASSERT_EQ(history->UndoCount(), 1u);
  const float cut = static_cast<float>(ProfileVolume(*ctl->WoodProfile));
  Play("click Undo\nwait 0.1\n");
  ASSERT_NO_FATAL_FAILURE(ExpectSameBits(before, Now()));
  EXPECT_GT(ProfileVolume(*ctl->WoodProfile), cut);
}

TEST_F(UndoFlow, PressesThatCutNothingAreNoStrokes) {
  Play("click StartStopLathe\nwait 0.3\npress 0.9 0.9\nwait 0.1\nrelease\nwait 0.1\nclick ChangeViewToRight\nwait 0.2\n");
  EXPECT_EQ(history->UndoCount(), 0u);
  EXPECT_FALSE(history->CanUndo());
}

// A chisel resting on the spinning piece trims it by float noise while the player presses
// something. A press holding only such a trim is no step (and drops nothing to redo); a press
// on a button is none even when it has nothing to act on, nor does its tremble lead the
// chisel; a real trim still is one.
TEST_F(UndoFlow, AStepHoldsARealChangeAndAPressOnAControlIsNone) {
  Play("click StartStopLathe\nwait 0.3\n");
  Stroke(0.5f, 0.5f);
  Stroke(0.6f, 0.5f);
  ASSERT_EQ(history->UndoCount(), 2u);
  Play("click Undo\nwait 0.1\n");
  ASSERT_TRUE(history->CanRedo());
  WoodProfile& p = *ctl->WoodProfile;
  struct Case {
    const char* press;  // a control, or a place on the piece's side of the screen
    float trim;
    bool isStep;
  };
  // The first REDO acts, the second has nothing left to redo.
  const Case cases[] = {
      {"Redo", 1e-6f, false}, {"ChangeViewToFront", 1e-6f, false}, {"", 1e-6f, false},
      {"Redo", 0.01f, false}, {"Undo", 0.01f, false},              {"", 0.01f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.press) + " " + std::to_string(c.trim));
    const size_t undos = history->UndoCount(), redos = history->RedoCount();
    const Vec3 toolAt = ctl->Tool->transform().position();
    Vec2 at{1200, 400};
    Rect r;
    if (*c.press) {
      ASSERT_TRUE(ControlScreenRect(engine, c.press, r));
      at = {r.x + r.width / 2, r.y + r.height / 2};
    }
    engine.input.QueuePress(at);
    Frame();
    for (int i = 1; i <= 4; ++i) {
      if (*c.press) engine.input.QueueMouseMove(at + Vec2{4.0f * i, -3.0f * i});  // a finger's tremble
      Frame();
    }
    (*p.Points)[p.Points->size() / 2]->position.y += c.trim;  // what the resting chisel took
    Frame();
    engine.input.QueueRelease();
    Frame();
    Frame();
    const std::string press = c.press;
    const bool acted = press == "ChangeViewToFront" || (press == "Redo" && redos > 0) || (press == "Undo" && undos > 0);
    if (!press.empty() && !acted) {
      EXPECT_EQ(ctl->Tool->transform().position(), toolAt) << "a press on a button led the chisel";
    }
    if (c.isStep) {
      EXPECT_EQ(history->UndoCount(), undos + 1);
      EXPECT_FALSE(history->CanRedo());
    } else if (!acted || press == "ChangeViewToFront") {
      EXPECT_EQ(history->UndoCount(), undos);
      EXPECT_EQ(history->RedoCount(), redos);
    }
  }
}

// On a phone one finger may lead the chisel while another taps UNDO: what the first cuts
// after the undo is a stroke of its own (it drops what could be redone), not lost to undo.
TEST_F(UndoFlow, ACutGoingOnWhileAnotherFingerUndoesIsAStepOfItsOwn) {
  Play("click StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\n");
  const Snapshot blank = Now();
  Stroke(0.45f, 0.5f);
  ASSERT_EQ(history->UndoCount(), 1u);
  const float w = static_cast<float>(engine.screen.width), h = static_cast<float>(engine.screen.height);
  auto at = [&](float x, float y) { return Vec2{x * w, y * h}; };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) Frame();
  };
  engine.input.QueueTouch(0, TouchPhase::Began, at(0.6f, 0.1f));
  frames(1);
  engine.input.QueueTouch(0, TouchPhase::Moved, at(0.6f, 0.2f));
  frames(12);
  Rect undo;
  ASSERT_TRUE(ControlScreenRect(engine, "Undo", undo));
  const Vec2 tap{undo.x + undo.width / 2, undo.y + undo.height / 2};
  engine.input.QueueTouch(1, TouchPhase::Began, tap);
  frames(1);
  engine.input.QueueTouch(1, TouchPhase::Ended, tap);
  frames(2);
  ASSERT_EQ(history->UndoCount(), 0u) << "the second finger's tap undid the stroke";
  ASSERT_TRUE(history->CanRedo());
  const Snapshot undone = Now();
  // The first finger leads the chisel on into the wood.
  for (int i = 1; i <= 6; ++i) {
    engine.input.QueueTouch(0, TouchPhase::Moved, at(0.6f, 0.2f + 0.06f * static_cast<float>(i)));
    frames(8);
  }
  engine.input.QueueTouch(0, TouchPhase::Ended, at(0.6f, 0.56f));
  frames(3);
  const Snapshot cut = Now();
  bool changed = cut.points.size() != undone.points.size();
  for (size_t i = 0; !changed && i < cut.points.size(); ++i)
    changed = (cut.points[i].position - undone.points[i].position).magnitude() > 1e-3f;
  ASSERT_TRUE(changed) << "the finger cut nothing after the undo";
  EXPECT_EQ(history->UndoCount(), 1u);
  EXPECT_FALSE(history->CanRedo()) << "REDO would bring back a piece over this cut";
  // Undo takes that cut back to the piece the first undo gave back: the blank.
  Play("click Undo\nwait 0.1\n");
  const Snapshot back = Now();
  ASSERT_EQ(back.points.size(), blank.points.size());
  for (size_t i = 0; i < back.points.size(); ++i) EXPECT_EQ(back.points[i].position, blank.points[i].position) << i;
}

TEST_F(UndoFlow, OffWhileTheAutoplayerTurns) {
  const LevelSpriteSource previous = GetLevelSpriteSource();
  InstallSilhouettes();  // the autoplayer plans from the level's target
  Play("click StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\n");
  Stroke(0.5f, 0.6f);
  ASSERT_EQ(history->UndoCount(), 1u);
  auto* player = scene->FindObjectOfType<Autoplayer>(true);
  ASSERT_NE(player, nullptr);
  Play("click ShowMe\nwait 2\n");
  ASSERT_TRUE(player->running()) << player->error();
  const Snapshot during = Now();
  EXPECT_FALSE(history->CanUndo());
  EXPECT_FALSE(history->Undo());
  ASSERT_NO_FATAL_FAILURE(ExpectSameBits(during, Now()));
  EXPECT_EQ(history->UndoCount(), 1u);  // its sweeps are not the player's strokes
  SetLevelSpriteSource(previous);
}

// The demonstration is not the player's work: one undo takes back the whole of it, leaving the
// piece as the player left it, and only the next undo takes the player's own stroke.
TEST_F(UndoFlow, TheDemonstrationIsOneStepOfItsOwn) {
  const LevelSpriteSource previous = GetLevelSpriteSource();
  InstallSilhouettes();
  Play("click StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\n");
  const Snapshot blank = Now();
  Stroke(0.5f, 0.6f);
  const Snapshot mine = Now();
  const double mineVolume = ProfileVolume(*ctl->WoodProfile);
  auto* player = scene->FindObjectOfType<Autoplayer>(true);
  ASSERT_NE(player, nullptr);
  Play("click ShowMe\nwait 3\n");
  ASSERT_TRUE(player->running()) << player->error();
  Play("click ShowMe\nwait 0.2\n");
  ASSERT_FALSE(player->running());
  const Snapshot shown = Now();
  ASSERT_LT(ProfileVolume(*ctl->WoodProfile), mineVolume - 0.01) << "the demonstration cut nothing";
  Play("click Undo\nwait 0.1\n");
  ASSERT_NO_FATAL_FAILURE(ExpectSameBits(mine, Now()));
  Play("click Undo\nwait 0.1\n");
  ASSERT_NO_FATAL_FAILURE(ExpectSameBits(blank, Now()));
  Play("click Redo\nwait 0.1\nclick Redo\nwait 0.1\n");
  ASSERT_NO_FATAL_FAILURE(ExpectSameBits(shown, Now()));

  // Stopped by a finger on the piece, then a stroke of the player's: two steps again.
  Play("click ShowMe\nwait 3\n");
  ASSERT_TRUE(player->running()) << player->error();
  const size_t steps = history->UndoCount();
  engine.input.QueueTouch(0, TouchPhase::Began, {700, 300});
  Frame();
  engine.input.QueueTouch(0, TouchPhase::Ended, {700, 300});
  Play("wait 0.6\n");
  ASSERT_FALSE(player->running());
  const Snapshot shownAgain = Now();
  Stroke(0.4f, 0.7f);
  ASSERT_EQ(history->UndoCount(), steps + 2);
  Play("click Undo\nwait 0.1\n");
  ASSERT_NO_FATAL_FAILURE(ExpectSameBits(shownAgain, Now()));
  Play("click Undo\nwait 0.1\n");
  ASSERT_NO_FATAL_FAILURE(ExpectSameBits(shown, Now()));
  SetLevelSpriteSource(previous);
}

// Undoing the stroke that parted an end off puts the end back on the piece; the part that fell
// goes, or the same wood would lie on the bed and stand on the lathe at once.
TEST_F(UndoFlow, UndoingAPartingStrokeTakesTheFallenPartAway) {
  auto* parted = ctl->WoodProfile->GetComponent<PartedOffPieces>();
  ASSERT_NE(parted, nullptr);
  WoodProfile& p = *ctl->WoodProfile;
  const float w = p.Width, r = p.Height;
  const std::vector<Vec2> whole{{0, 0}, {0, -r}, {w, -r}, {w, 0}};
  // Two strokes, the second parting the end off: what the chisel does between press and release.
  auto stroke = [&](const std::vector<Vec2>& after) {
    Play("press 0.9 0.5\nwait 0.05\n");
    p.ReplaceAllPoints(after);
    Play("wait 0.05\nrelease\nwait 0.1\n");
  };
  p.ReplaceAllPoints(whole);
  Play("wait 0.1\n");
  stroke({{0, 0}, {0, -r}, {w * 0.5f, -r}, {w * 0.6f, -r * 0.5f}, {w * 0.7f, -r}, {w, -r}, {w, 0}});
  ASSERT_TRUE(parted->parts().empty());
  stroke({{0, 0}, {0, -r}, {w * 0.5f, -r}, {w * 0.6f, 0}});
  ASSERT_EQ(parted->parts().size(), 1u);
  ASSERT_EQ(history->UndoCount(), 2u);
  Play("click Undo\nwait 0.1\n");
  EXPECT_TRUE(parted->parts().empty());
  EXPECT_EQ(scene->Find("PartedOff"), nullptr) << "the fallen part is still on the bed";
  // Redo parts it off again, and it falls again; undo takes it away again.
  Play("click Redo\nwait 0.1\n");
  EXPECT_EQ(parted->parts().size(), 1u);
  Play("click Undo\nwait 0.1\n");
  EXPECT_TRUE(parted->parts().empty());
  Play("click Undo\nwait 0.1\n");
  EXPECT_EQ(p.Points->size(), whole.size());
  EXPECT_EQ(scene->Find("PartedOff"), nullptr);
}

// A change of view writes the lines of the same points again: the press on its control is no
// stroke, so it neither takes an undo step nor drops what could be redone.
TEST_F(UndoFlow, ChangingTheViewIsNoStroke) {
  // Cut in the left view, whose mirrored list writes the lines its own way.
  Play("click ChangeViewToLeft\nwait 0.1\nclick StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\n");
  Stroke(0.5f, 0.6f);
  const Snapshot cut = Now();
  Stroke(0.6f, 0.6f);
  ASSERT_EQ(history->UndoCount(), 2u);
  Play("click Undo\nwait 0.1\n");
  for (const char* view : {"ChangeViewToRight", "ChangeViewToLeft", "ChangeViewToFront", "ChangeViewToLeft"}) {
    SCOPED_TRACE(view);
    Play(std::string("click ") + view + "\nwait 0.1\n");
    EXPECT_EQ(history->UndoCount(), 1u);
    ASSERT_TRUE(history->CanRedo());
  }
  Play("click Undo\nwait 0.1\n");
  EXPECT_EQ(history->UndoCount(), 0u);
  Play("click Redo\nwait 0.1\n");
  const Snapshot now = Now();
  ASSERT_EQ(now.points.size(), cut.points.size());
  for (size_t i = 0; i < now.points.size(); ++i)
    ASSERT_EQ(std::memcmp(&now.points[i].position, &cut.points[i].position, sizeof(Vec2)), 0) << "point " << i;
}

// Random strokes of every chisel in every view, with undo and redo among them. A cut edits the
// profile's lists in place, so whatever keeps or shows the piece must still follow it: after
// every step the mesh is the one the profile builds afresh, both lists hold the same piece, the
// cut's record of the lists matches them, and undo and redo give back exactly the pieces seen.
class RandomUndo : public UndoFlow, public ::testing::WithParamInterface<std::pair<unsigned, int>> {};

TEST_P(RandomUndo, StrokesUndoAndRedoKeepEveryReaderInStep) {
  std::mt19937 rng(GetParam().first);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  WoodProfile& p = *ctl->WoodProfile;
  auto* renderer = p.GetComponent<WoodProfileRenderer>();
  ASSERT_NE(renderer, nullptr);
  Play("click StartStopLathe\nwait 0.3\n");
  const char* tools[] = {"Narrow", "Round", "Right", "Left", "Double", "Sandpaper"};
  const char* views[] = {"ChangeViewToFront", "ChangeViewToRight", "ChangeViewToLeft"};
  // Pieces as the player saw them, oldest first; `at` is the one on the lathe now.
  std::vector<Snapshot> seen{Now()};
  size_t at = 0;
  auto check = [&](const std::string& step) {
    SCOPED_TRACE(step);
    std::vector<Vec3> v;
    std::vector<int> t;
    std::vector<Vec2> uv;
    renderer->GenerateFromProfile(v, t, uv);
    const std::vector<Vec3> mesh = Vertices();
    ASSERT_EQ(mesh.size(), v.size()) << "the mesh is not the piece's";
    for (size_t i = 0; i < v.size(); ++i) ASSERT_EQ(mesh[i], v[i]) << "the mesh is not the piece's at vertex " << i;
    const ProfilePointList &pts = *p.Points, &o = *p.OrientatedPoints;
    if (p.Orientation != CuttingOrientation::Left) {
      ASSERT_EQ(pts.size(), o.size());
      for (size_t i = 0; i < o.size(); ++i) ASSERT_EQ(pts[i]->position, o[i]->position) << "point " << i;
    }
    if (p.TrackedListsHold()) {
      for (size_t i = 0; i < o.size(); ++i) ASSERT_EQ(p.Tracked.positions[i], o[i]->position) << "record " << i;
    }
  };
  for (int step = 0; step < GetParam().second; ++step) {
    const int what = std::uniform_int_distribution<int>(0, 9)(rng);
    std::ostringstream s;
    if (what < 5) {
      if (std::uniform_int_distribution<int>(0, 2)(rng) == 0)
        s << "click " << views[std::uniform_int_distribution<int>(0, 2)(rng)] << "\nwait 0.1\n";
      s << "click ChangeTool:" << tools[std::uniform_int_distribution<int>(0, 5)(rng)] << "\nwait 0.1\n";
      const float x = uniform(0.3f, 0.75f);
      Play(s.str());
      const size_t strokes = history->UndoCount();
      // In and out again before the release: sandpaper left on the spinning piece goes on
      // sanding between strokes, which no undo step holds.
      std::ostringstream in;
      in << "press " << x << " 0.1\nmove " << x << " 0.2\nwait 0.2\nmove " << x << " " << uniform(0.35f, 0.75f)
         << "\nwait 0.8\nmove " << x << " 0.1\nwait 0.4\nrelease\nwait 0.1\n";
      Play(in.str());
      if (history->UndoCount() > strokes) {
        // It cut: what could have been redone is gone.
        ASSERT_FALSE(history->CanRedo());
        seen.resize(at + 1);
        seen.push_back(Now());
        at = seen.size() - 1;
      } else {
        // No step: at most float noise of a resting chisel, which joins the piece.
        const Snapshot now = Now();
        ASSERT_EQ(now.points.size(), seen[at].points.size()) << "a stroke changed the piece but made no step";
        for (size_t i = 0; i < now.points.size(); ++i) {
          const Vec2 d = now.points[i].position - seen[at].points[i].position;
          ASSERT_LE(std::max(std::fabs(d.x), std::fabs(d.y)), 1e-4f) << "a stroke cut but made no step, point " << i;
        }
        seen[at] = now;
      }
      ASSERT_NO_FATAL_FAILURE(check("stroke " + std::to_string(step)));
    } else {
      const bool undo = what < 8;
      const bool can = undo ? history->CanUndo() : history->CanRedo();
      Play(undo ? "click Undo\nwait 0.1\n" : "click Redo\nwait 0.1\n");
      if (!can) continue;
      at = undo ? at - 1 : at + 1;
      ASSERT_LT(at, seen.size());
      // The view may have changed since, and the lines of the points are worked out for the
      // view: the piece itself is its points' places.
      const Snapshot now = Now();
      ASSERT_EQ(seen[at].points.size(), now.points.size()) << (undo ? "undo" : "redo") << " at step " << step;
      for (size_t i = 0; i < now.points.size(); ++i)
        ASSERT_EQ(std::memcmp(&seen[at].points[i].position, &now.points[i].position, sizeof(Vec2)), 0)
            << (undo ? "undo" : "redo") << " at step " << step << ", point " << i;
      ASSERT_NO_FATAL_FAILURE(check((undo ? "undo " : "redo ") + std::to_string(step)));
    }
  }
}

// The second seed rests a chisel on the piece after a redo, then presses REDO with nothing to
// redo while it trims by float noise: that press once made a step.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUndo, ::testing::Values(std::pair<unsigned, int>{20261225, 40},
                                                              std::pair<unsigned, int>{5, 110}));

// Whole copies capped by bytes: a long session keeps at least the newest strokes it promises
// and no more memory than allowed beyond them.
TEST(TurningHistoryLimits, ManyStrokesStayWithinTheCap) {
  Engine engine;
  engine.scenes.Register("t", [](Scene&) {});
  engine.scenes.LoadScene("t");
  engine.scenes.ApplyPending();
  Scene* scene = engine.scenes.activeScene();
  auto* profile = scene->CreateObject("Wood")->AddComponent<WoodProfile>();
  auto* history = scene->CreateObject("History")->AddComponent<TurningHistory>();
  history->profile = profile;
  engine.Frame(0.02f);
  std::vector<Vec2> pts{{0, 0}, {0, -1}};
  for (int i = 0; i < 300; ++i) pts.push_back({0.01f * static_cast<float>(i), -1});
  pts.push_back({3, -1});
  pts.push_back({3, 0});
  profile->ReplaceAllPoints(pts);
  const size_t one = TurningHistory::Take(*profile).bytes();
  history->maxBytes = one * 30;
  for (int stroke = 0; stroke < 100; ++stroke) {
    engine.input.QueueTouch(0, TouchPhase::Began, {900, 300});
    engine.Frame(0.02f);
    pts[2 + static_cast<size_t>(stroke)].y = -0.9f;  // what a cut would do between press and release
    profile->ReplaceAllPoints(pts);
    engine.input.QueueTouch(0, TouchPhase::Ended, {900, 300});
    engine.Frame(0.02f);
    engine.Frame(0.02f);
  }
  EXPECT_GE(history->UndoCount(), history->keepAtLeast);
  EXPECT_LE(history->Bytes(), history->maxBytes);
  EXPECT_EQ(history->UndoCount(), 30u);
  // The oldest kept is the newest 30: undoing them all leaves the first 70 strokes in place.
  while (history->Undo()) {
  }
  EXPECT_EQ((*profile->Points)[2 + 69]->position.y, -0.9f);
  EXPECT_EQ((*profile->Points)[2 + 70]->position.y, -1.0f);
}

}  // namespace
}  // namespace qh

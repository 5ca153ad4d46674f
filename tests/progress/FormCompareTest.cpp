/*
 * Tests the score that says how well a turned profile matches a silhouette, and what hangs on that
 * score. A sprite outline is converted to points and cached under the sprite's name; the mean
 * distances from piece to silhouette and back are then taken off a base and clamped to 0 to 100.
 * Most tests use parallel lines, whose distance is known, so the expected score can be worked out
 * by hand. The rest cover degenerate pieces, the level completion that needs more than 95, live
 * refreshing, and the deviation report built from the same distances. A test that changes an
 * outline has to change the sprite's name too, or the cached points stay in use.
 */
#include "progress/FormCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "content/silhouettes/Silhouettes.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "profile/WoodProfile.h"
#include "progress/LevelCompletedControll.h"
#include "progress/LevelSprites.h"
#include "progress/ProgressFixture.h"

namespace qh {
namespace {

using testing::ProgressFixture;

// A sprite whose converted outline is exactly `outline`: the scale is 1 and each point is
// doubled, so the midpoints of consecutive vertices are the points and the spans between.
SpritePtr OutlineSprite(const std::string& name, const std::vector<Vec2>& outline) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  for (Vec2 p : outline) {
    // For n points this gives 2n vertices and so 2n - 1 midpoints: p, p, q, q yields p, the middle
    // of p and q, and q.
    s->vertices.push_back(p);
    s->vertices.push_back(p);
  }
  return s;
}

// Spreads the points evenly over x from 0 to 4. It needs at least two, as the spacing divides by
// points - 1.
std::vector<Vec2> Line(float y, int points) {
  std::vector<Vec2> v;
  for (int i = 0; i < points; ++i) v.push_back({4.0f * static_cast<float>(i) / static_cast<float>(points - 1), y});
  return v;
}

class FormCompareTest : public ProgressFixture {
 protected:
  void SetUp() override {
    ProgressFixture::SetUp();
    compare.scale = 1;
    compare.profileToCompare = &profile;
    compare.spriteDisplay = &display;
  }
  // Scores a piece at y -1 against a silhouette shifted by the distance. Both lines span the same
  // x, so each direction measures exactly that distance. The distance is part of the sprite's name
  // because a repeated name would score against the cached outline.
  float Score(float distance, int level) {
    global().GameState.LevelNr = level;
    profile.ReplaceAllPoints(Line(-1, 9));
    display.sprite = OutlineSprite("line" + std::to_string(distance), Line(-1 + distance, 5));
    compare.SetComparePercent();
    return compare.GetComparePercent();
  }
  WoodProfile profile;
  SpriteRenderer display;
  FormCompare compare;
};

TEST(FormCompareConversion, TakesScaledMidpointsOfTheOutline) {
  Sprite s;
  s.vertices = {{0, 0}, {2, 0}, {2, -4}, {6, -4}};
  // The middle of (2, 0) and (2, -4) is (2, -2), and the scale of 0.5 makes it (1, -1). Four
  // vertices give three points; a single vertex has no neighbour and gives none.
  auto pts = FormCompare::ConvertSpriteToProfilePoints(s, 0.5f);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[0], (Vec2{0.5f, 0}));
  EXPECT_EQ(pts[1], (Vec2{1, -1}));
  EXPECT_EQ(pts[2], (Vec2{2, -2}));
  s.vertices.resize(1);
  EXPECT_TRUE(FormCompare::ConvertSpriteToProfilePoints(s, 1).empty());
}

TEST(FormCompareConversion, MeanDistanceToAPolyline) {
  const std::vector<Vec2> b = {{0, 0}, {2, 0}, {2, 2}};
  // (1,1) is 1 from both segments, (3,0) is 1 from the end (2,0), (1,-2) is 2 below.
  EXPECT_FLOAT_EQ(FormCompare::CompareTwoWoodProfilesPoints({{1, 1}, {3, 0}, {1, -2}}, b), 4.0f / 3);
  EXPECT_FLOAT_EQ(FormCompare::CompareTwoWoodProfilesPoints({{-1, 0}}, b), 1);  // before the first point
  // No points measure as distance 0, which by itself would look like a perfect match, so an empty
  // profile has to be caught before the score is worked out.
  EXPECT_EQ(FormCompare::CompareTwoWoodProfilesPoints({}, b), 0);
  // A zero-length nearest segment is no hit: (5,5) is measured to the line, sqrt(34) from (2,0).
  EXPECT_FLOAT_EQ(FormCompare::CompareTwoWoodProfilesPoints({{5, 5}, {0, -1}}, {{0, 0}, {2, 0}, {2, 0}}),
                  (std::sqrt(34.0f) + 1) / 2);
  // Against a line collapsed to one point every point is measured to that point.
  EXPECT_FLOAT_EQ(FormCompare::CompareTwoWoodProfilesPoints({{3, 4}, {0, 1}}, {{0, 0}, {0, 0}, {0, 0}}), 3.0f);
}

TEST_F(FormCompareTest, ParallelLinesScoreByTheirDistance) {
  // Both directions measure 0.06, so the score is 100 - 50 * (0.06 + 0.06) = 94.
  EXPECT_NEAR(Score(0.06f, 5), 94, 1e-3);
  EXPECT_NEAR(Score(0.04f, 5), 96, 1e-3);
  EXPECT_EQ(Score(0.06f, 4), 100);  // the first levels get ten points of grace
  // On the first levels the base is 110: 110 - 50 * 0.4 = 90. The 0.06 case above would reach 104
  // and is cut to 100.
  EXPECT_NEAR(Score(0.2f, 0), 90, 1e-3);
  // 100 - 50 * 6 is far below zero and is clamped.
  EXPECT_EQ(Score(3, 10), 0);
}

TEST_F(FormCompareTest, IdenticalShapesScoreFull) {
  // One level with the higher base and one without: at level 30 there is no grace, so full marks
  // need a distance of zero.
  for (int level : {0, 30}) {
    global().GameState.LevelNr = level;
    std::vector<Vec2> outline = {{0, 0}, {0, -1}, {1, -1.5f}, {3, -0.5f}, {3, 0}};
    profile.ReplaceAllPoints(outline);
    display.sprite = OutlineSprite("same", outline);
    compare.SetComparePercent();
    EXPECT_EQ(compare.GetComparePercent(), 100) << level;
  }
}

TEST_F(FormCompareTest, MissingPartsGiveZeroOrKeepTheScore) {
  // Leaves a score of 96 behind, so that a kept score can be told from one set to zero.
  Score(0.04f, 5);
  display.sprite.reset();
  compare.SetComparePercent();
  EXPECT_NEAR(compare.GetComparePercent(), 96, 1e-3) << "no silhouette keeps the last score";

  // A silhouette is back in place, so the zero comes from the absent profile and not from the
  // sprite.
  display.sprite = OutlineSprite("x", Line(-1, 3));
  compare.profileToCompare = nullptr;
  compare.SetComparePercent();
  EXPECT_EQ(compare.GetComparePercent(), 0);

  compare.profileToCompare = &profile;
  profile.ReplaceAllPoints({});
  compare.SetComparePercent();
  EXPECT_EQ(compare.GetComparePercent(), 0) << "an empty profile is no match";
}

// Every silhouette starts on the axis at (0, 0), and the distance rule skips segments without
// a length and points without a position: none of that may count as a match.
TEST_F(ProgressFixture, PiecesThatAreNoPiecesPassNoLevel) {
  // The guard below clears the silhouette source when the test ends, also when an ASSERT returns
  // early. The source outlives the test, and a later one expects that no silhouettes are loaded.
  InstallSilhouettes();
  struct Uninstall {
    ~Uninstall() { SetLevelSpriteSource(nullptr); }
  } uninstall;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Builds a regular blank of a given size. Sizes such as 1e-30 are valid floats, but their
  // squares underflow to 0, so distinct points can look like segments without a length.
  auto blank = [](float width, float height) {
    return [=](WoodProfile& p) {
      p.Width = width;
      p.Height = height;
      p.GenerateStartPoints(5);
    };
  };
  // Three kinds of bad piece: points that all coincide, points that are not numbers, and blanks
  // too small for float arithmetic. The NaN point inside a blank matters because the remaining
  // points form a proper piece.
  const std::pair<const char*, std::function<void(WoodProfile&)>> cases[] = {
      {"collapsed to the origin", [](WoodProfile& p) { p.ReplaceAllPoints(std::vector<Vec2>(12, Vec2{0, 0})); }},
      {"collapsed to one point", [](WoodProfile& p) { p.ReplaceAllPoints(std::vector<Vec2>(12, Vec2{1.5f, -0.6f})); }},
      {"two points at the origin", [](WoodProfile& p) { p.ReplaceAllPoints({{0, 0}, {0, 0}}); }},
      {"NaN points", [=](WoodProfile& p) { p.ReplaceAllPoints(std::vector<Vec2>(12, Vec2{nan, nan})); }},
      {"a NaN point in a blank",
       [=](WoodProfile& p) {
         p.ReplaceAllPoints({{0, 0}, {0, -1}, {nan, -1}, {3, -1}, {3, 0}});
       }},
      {"blank 1e-45 by 1e-45", blank(1e-45f, 1e-45f)},
      {"blank 1e-45 by 1", blank(1e-45f, 1)},
      {"blank 1e-30 by 1e-30", blank(1e-30f, 1e-30f)},
  };
  for (auto& [what, make] : cases) {
    // Runs over all levels below the last number, which takes in the first ones with their ten
    // points of grace, where a bad piece comes closest to passing.
    for (int32_t level = 0; level < global().LevelCollection.GetLastLevelNo(); ++level) {
      global().GameState.LevelNr = level;
      WoodProfile profile;
      make(profile);
      FormCompare compare;
      compare.profileToCompare = &profile;
      compare.SetComparePercent();
      // A level is completed only above 95, so this is the highest score that still passes
      // nothing.
      ASSERT_LE(compare.GetComparePercent(), 95) << what << " at level " << level;
    }
  }
  // The silhouette itself still scores full marks.
  for (int32_t level = 0; level < global().LevelCollection.GetLastLevelNo(); ++level) {
    // The counter-check: it shows that the low scores above come from the pieces, not from
    // silhouettes that nothing could match. UpdatedSprite has to run first, since it fills
    // spritePoints, which then serve as the piece.
    global().GameState.LevelNr = level;
    WoodProfile profile;
    FormCompare compare;
    compare.profileToCompare = &profile;
    compare.UpdatedSprite();
    ASSERT_TRUE(compare.spritePoints);
    profile.ReplaceAllPoints(*compare.spritePoints);
    compare.SetComparePercent();
    EXPECT_EQ(compare.GetComparePercent(), 100) << level;
  }
}

TEST_F(FormCompareTest, CacheFollowsTheSilhouetteName) {
  Score(0.04f, 5);
  ASSERT_TRUE(compare.spritePoints);
  // std::to_string writes six decimals, hence the name.
  EXPECT_EQ(compare.spriteName, "line0.040000");
  // Same name, new outline: the cache stands; a new name rebuilds it.
  display.sprite = OutlineSprite("line0.040000", Line(-1, 3));
  compare.SetComparePercent();
  // Still the 9 points converted from the first outline of 5; the new outline of 3 gives 2 * 3 - 1
  // = 5 once the name changes.
  EXPECT_EQ(compare.spritePoints->size(), 9u);
  display.sprite->name = "renamed";
  compare.SetComparePercent();
  EXPECT_EQ(compare.spritePoints->size(), 5u);
  EXPECT_EQ(compare.spriteName, "renamed");
}

TEST_F(ProgressFixture, WithoutADisplayTheLevelSilhouetteIsUsed) {
  WoodProfile profile;
  profile.ReplaceAllPoints(Line(-1, 5));
  FormCompare compare;
  compare.scale = 1;
  compare.profileToCompare = &profile;
  global().GameState.LevelNr = 5;  // SpriteNr 19
  compare.SetComparePercent();
  EXPECT_EQ(compare.GetComparePercent(), 0) << "no silhouettes loaded";
  // The list must reach past index 19, which this level uses. That silhouette lies 0.04 below the
  // piece, which scores 100 - 50 * 0.08 = 96.
  global().LevelCollection.LevelSprites.resize(76);
  global().LevelCollection.LevelSprites[19] = OutlineSprite("s19", Line(-1.04f, 2));
  compare.SetComparePercent();
  EXPECT_NEAR(compare.GetComparePercent(), 96, 1e-3);
}

// Adds a scene with the objects that a completed level shows or hides. The control itself is in no
// scene; the tests call it directly, while a FormCompare placed in the scene is driven by frames.
class CompletionTest : public FormCompareTest {
 protected:
  void SetUp() override {
    FormCompareTest::SetUp();
    engine.scenes.Register("Ready", [](Scene&) {});
    engine.scenes.LoadScene("Ready");
    engine.scenes.ApplyPending();
    Scene* scene = engine.scenes.activeScene();
    shown = scene->CreateObject("NextLevel");
    hidden = scene->CreateObject("TryAgain");
    label = scene->CreateObject("Description")->AddComponent<Text>();
    control.showOnCompletedObjects = {shown};
    control.hideOnCompletedObjects = {hidden};
    control.description = label;
    control.formCompare = &compare;
  }
  void SetScore(float sum) {
    // Score = 100 - 50 (a + b) at level 5; parallel lines give a = b = distance.
    global().GameState.LevelNr = 5;
    // The lines lie sum / 2 apart, so a sum of 0.08 scores 96 and 0.12 scores 94, one on each side
    // of the limit.
    profile.ReplaceAllPoints(Line(-1, 2));
    display.sprite = OutlineSprite("d" + std::to_string(sum), Line(-1 + sum / 2, 2));
  }
  Engine engine;
  SceneObject* shown = nullptr;
  SceneObject* hidden = nullptr;
  Text* label = nullptr;
  LevelCompletedControll control;
};

TEST_F(CompletionTest, AboveNinetyFiveCompletesTheLevel) {
  SetScore(0.08f);
  control.SetLevelCompletedComponents();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(label->text, "Well done!");

  // The same objects are judged again with a worse piece, so a completed state must be fully
  // undone.
  SetScore(0.12f);
  control.SetLevelCompletedComponents();
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_EQ(label->text, "Correct the form");
}

TEST_F(CompletionTest, ExactlyNinetyFiveIsNotEnough) {
  SetScore(0.1f);
  compare.SetComparePercent();
  // Asserts the exact value first; a score slightly below 95 would let the checks that follow pass
  // without testing the limit.
  ASSERT_EQ(compare.GetComparePercent(), 95);
  control.SetLevelCompletedComponents();
  EXPECT_EQ(label->text, "Correct the form");
  EXPECT_FALSE(shown->activeSelf());

  // Without a comparison there is no score, and the level counts as not completed.
  control.formCompare = nullptr;
  EXPECT_FALSE(control.isLevelCompleted());
}

TEST_F(CompletionTest, LiveScoreRefreshesTheLabel) {
  SetScore(0.08f);
  Scene* scene = engine.scenes.activeScene();
  SceneObject* obj = scene->CreateObject("Score");
  auto* live = obj->AddComponent<FormCompare>();
  live->scale = 1;
  live->spriteDisplay = &display;
  live->profileToCompare = &profile;
  live->textToChange = label;
  live->refreshTime = 0.5f;
  // One frame of 0.02 s is well short of the 0.5 s refresh time.
  engine.Frame(0.02f);
  EXPECT_EQ(label->text, "") << "the first score comes after refreshTime";
  // 30 frames of 0.02 s make 0.6 s, more than one refresh time, so at least one new score falls
  // within the loop.
  for (int i = 0; i < 30; ++i) engine.Frame(0.02f);
  EXPECT_EQ(label->text, "96.00%");
  SetScore(0.12f);
  for (int i = 0; i < 30; ++i) engine.Frame(0.02f);
  EXPECT_EQ(label->text, "94.00%");

  auto* once = scene->CreateObject("Once")->AddComponent<FormCompare>();
  Text* onceLabel = scene->CreateObject("OnceLabel")->AddComponent<Text>();
  once->scale = 1;
  once->spriteDisplay = &display;
  once->profileToCompare = &profile;
  once->textToChange = onceLabel;
  // With a refresh time of 0 the score is there after the first frame; the piece still stands at
  // the sum of 0.12, hence 94.
  once->refreshTime = 0;
  engine.Frame(0.02f);
  EXPECT_EQ(onceLabel->text, "94.00%");
}

TEST_F(CompletionTest, HoldingATurnsTheProfileIntoTheSilhouette) {
  SetScore(0.12f);
  auto* live = engine.scenes.activeScene()->CreateObject("Score")->AddComponent<FormCompare>();
  live->scale = 1;
  live->spriteDisplay = &display;
  live->profileToCompare = &profile;
  // The first frame fills spritePoints, which the next line reads.
  engine.Frame(0.02f);
  // Rules out that piece and silhouette were equal before the key was pressed, so the later match
  // is the key's doing.
  EXPECT_NE(profile.GetProfilePoints(false), *live->spritePoints);
  engine.input.QueueKey(Key::A, true);
  engine.Frame(0.02f);
  EXPECT_EQ(profile.GetProfilePoints(false), *live->spritePoints);
  engine.input.QueueKey(Key::A, false);
}

}  // namespace
}  // namespace qh

namespace qh {
namespace {

// The deviation overlay reads the score's own numbers: from its distances the score follows
// again, and the largest it reports is the largest the comparison measured.
TEST_F(FormCompareTest, DeviationIsTheScoreTakenApartPointByPoint) {
  // A fixed seed gives the same pieces on each run, so a failing round can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> wobble(-0.4f, 0.4f), radius(0.4f, 2.0f);
  for (int round = 0; round < 60; ++round) {
    global().GameState.LevelNr = round % 2 ? 10 : 2;  // both score bases
    std::vector<Vec2> target{{0, 0}}, piece{{0, 0}};
    for (int i = 0; i <= 12; ++i) {
      const float x = 4.0f * static_cast<float>(i) / 12, r = radius(rng);
      target.push_back({x, -r});
      // The points stand 1/3 apart and shift by at most 0.08, so they keep their order along x.
      // The radius is held at 0.05 or more, which keeps each point below the axis.
      piece.push_back({x + wobble(rng) * 0.2f, -std::max(0.05f, r + wobble(rng))});
    }
    target.push_back({4, 0});
    piece.push_back({4, 0});
    // The round in the name makes the comparison convert the new outline instead of using the
    // cached one.
    display.sprite = OutlineSprite("t" + std::to_string(round), target);
    profile.ReplaceAllPoints(piece);
    compare.SetComparePercent();
    const FormCompare::Deviation d = compare.GetDeviation();
    ASSERT_TRUE(d.valid);
    const std::vector<Vec2> targetPoints = FormCompare::ConvertSpriteToProfilePoints(*display.sprite, 1);
    const std::vector<float> onPiece = FormCompare::PointDistances(profile.GetProfilePoints(false), targetPoints);
    // A NaN distance marks a point the score skips: it adds nothing to the sum but still counts in
    // the divisor, so the mean is taken over all points.
    auto mean = [](const std::vector<float>& v) {
      float s = 0;
      for (float x : v)
        if (!std::isnan(x)) s += x;
      return s / static_cast<float>(v.size());
    };
    const float base = global().GameState.LevelNr <= 4 ? 110.0f : 100.0f;
    EXPECT_FLOAT_EQ(std::clamp(base - 50 * (mean(onPiece) + mean(d.targetDistances)), 0.0f, 100.0f),
                    compare.GetComparePercent());
    float largest = 0;
    // The order of the arguments matters: std::max(largest, x) keeps largest when x is NaN, while
    // the other way round NaN would be carried on.
    for (float x : onPiece) largest = std::max(largest, x);
    for (float x : d.targetDistances) largest = std::max(largest, x);
    EXPECT_EQ(d.largest, largest) << "round " << round;
  }
}

TEST_F(FormCompareTest, PieceThatScoresFullMarksShowsNoRed) {
  // Level 10 has no grace, so 100 here means that no distance was measured at all and each target
  // point must be plain green.
  global().GameState.LevelNr = 10;
  const std::vector<Vec2> target{{0, 0}, {0, -1}, {1, -1.4f}, {2.5f, -0.7f}, {4, -1}, {4, 0}};
  display.sprite = OutlineSprite("full", target);
  profile.ReplaceAllPoints(target);
  compare.SetComparePercent();
  ASSERT_EQ(compare.GetComparePercent(), 100);
  const FormCompare::Deviation d = compare.GetDeviation();
  ASSERT_TRUE(d.valid);
  const Rgba green = FormCompare::DeviationColor(0, d.tolerance);
  for (float dist : d.targetDistances) EXPECT_EQ(FormCompare::DeviationColor(dist, d.tolerance).r, green.r);
  EXPECT_EQ(FormCompare::DeviationText(d), "within 0.05 everywhere");
}

TEST(FormCompareDeviation, ColoursAndWords) {
  // A distance of 1 is twenty times the tolerance, far beyond where the colour stops changing.
  const Rgba green = FormCompare::DeviationColor(0, 0.05f), red = FormCompare::DeviationColor(1, 0.05f);
  EXPECT_GT(green.g, green.r);
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.2f);
  EXPECT_EQ(FormCompare::DeviationColor(0.05f, 0.05f).r, green.r);   // at the tolerance still green
  EXPECT_EQ(FormCompare::DeviationColor(0.15f, 0.05f).r, red.r);     // red from three times it
  EXPECT_EQ(FormCompare::DeviationColor(NAN, 0.05f).r, green.r);     // a point the score skips
  // Filled in by hand, as the wording depends on these fields alone. Numbers are shown with two
  // decimals: 0.123 as 0.12 and 3.4 as 3.40.
  FormCompare::Deviation d;
  d.valid = true;
  d.tolerance = 0.05f;
  d.largest = 0.123f;
  d.largestAtX = 3.4f;
  d.tooThick = true;
  EXPECT_EQ(FormCompare::DeviationText(d), "0.12 too thick at 3.40");
  d.tooThick = false;
  EXPECT_EQ(FormCompare::DeviationText(d), "0.12 too thin at 3.40");
}

}  // namespace
}  // namespace qh

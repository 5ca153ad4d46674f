/*
 * Checks the one shared game record handed out by GlobalSceneController::Get() and the code that
 * reads it: level progress, the blanks on offer, the silhouettes and several scene components. The
 * plain tests write fields through global(), call one function and look at the record again. The
 * scene tests build objects in an Engine and step it with Frame, which is when the components act
 * on the record. Since the record outlives the objects that read it, a value written by one step
 * is seen by the next until something resets it.
 */
#include "progress/GlobalSceneController.h"

#include <gtest/gtest.h>

#include <set>

#include "cutting/Tool.h"
#include "engine/gfx/Camera.h"
#include "engine/core/StaticState.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "profile/WoodProfile.h"
#include "progress/FormChanger.h"
#include "progress/FormPositioner.h"
#include "progress/FromsCollection.h"
#include "progress/GetWoodProfileFromGobal.h"
#include "progress/LevelSprites.h"
#include "progress/ProgressFixture.h"
#include "progress/ShapeCollection.h"

namespace qh {
namespace {

using testing::ProgressFixture;

TEST_F(ProgressFixture, StateStartsWithItsInitialValues) {
  // Three fields are moved off their initial values first, so the checks below fail if the reset
  // does nothing.
  global().Mode = GameMode::Create;
  global().GameState.LevelNr = 30;
  global().CurrentWoodProfile = std::make_shared<WoodProfileRepresentation>();
  GlobalSceneController::ResetForTests();
  auto& g = GlobalSceneController::Get();
  EXPECT_EQ(&g, &GlobalSceneController::Get());
  EXPECT_EQ(g.Mode, GameMode::Game);
  EXPECT_EQ(g.GameState.LevelNr, 0);
  EXPECT_EQ(g.GameState.completedMaxLevel, 0);
  EXPECT_FALSE(g.CurrentWoodProfile);
  EXPECT_FALSE(g.PaintingMatRepresentation);
  EXPECT_FALSE(g.PaintedTexture);
  EXPECT_FALSE(g.isJustCompletedLevel);
  EXPECT_TRUE(g.CurrentSceneControllerName.empty());
  EXPECT_EQ(g.LevelCollection.Levels.size(), 72u);
}

// Run on its own (as CTest runs every test), the record is first reached through ResetForTests:
// the runner's reset between tests must take it all the same, or what this test leaves would be
// the next one's start.
TEST_F(ProgressFixture, EveryWayToTheRecordLetsTheRunnerStartItAfresh) {
  GlobalSceneController::ResetForTests();
  GlobalSceneController::Get().Mode = GameMode::Create;
  // Nothing but ResetAll stands between the write above and the check below, so Game can come back
  // only if ResetAll reaches the record.
  StaticState::ResetAll();
  EXPECT_EQ(GlobalSceneController::Get().Mode, GameMode::Game);
}

TEST_F(ProgressFixture, NextLevelAdvancesAndEndsInWin) {
  auto& g = global();
  g.GameState.LevelNr = 70;
  // From 70 the step lands on 71, the last entry of the level table, so play goes on and nothing
  // is marked as completed yet.
  g.SetNextLevel();
  EXPECT_EQ(g.GameState.LevelNr, 71);
  EXPECT_TRUE(g.isJustCompletedLevel);
  EXPECT_EQ(g.Mode, GameMode::Game);
  EXPECT_EQ(g.GameState.completedMaxLevel, 0);

  // The step from 71 gives 72, one past the last table entry. That switches the mode to Win, sets
  // completedMaxLevel to 72 and leaves isJustCompletedLevel false, although the call before had
  // set it.
  g.SetNextLevel();
  EXPECT_EQ(g.GameState.LevelNr, 72);
  EXPECT_FALSE(g.isJustCompletedLevel);
  EXPECT_EQ(g.Mode, GameMode::Win);
  EXPECT_EQ(g.GameState.completedMaxLevel, 72);

  // Once everything was completed the next level is drawn at random, never past the end.
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) {
    // Cleared on each pass, so that the true seen below must come from this very call.
    g.isJustCompletedLevel = false;
    g.SetNextLevel();
    EXPECT_LT(g.GameState.LevelNr, 72);
    EXPECT_TRUE(g.isJustCompletedLevel);
    drawn.insert(g.GameState.LevelNr);
  }
  // The draws are random, so the bound is loose: 200 draws among 72 levels repeat many values, yet
  // 20 or fewer distinct ones would mean the choice is stuck in a small part of the table.
  EXPECT_GT(drawn.size(), 20u);
  EXPECT_EQ(g.GameState.completedMaxLevel, 72);
}

TEST_F(ProgressFixture, CurrentLevelFollowsTheProgress) {
  auto& g = global();
  g.GameState.LevelNr = 19;
  EXPECT_EQ(g.GetCurrentLevel()->SpriteNr, 48);
  // Both the number just past the end and one far beyond it give the last entry. The 72 checked as
  // SpriteNr is the silhouette of level 71, not a level number.
  for (int past : {72, 90}) {
    g.GameState.LevelNr = past;
    EXPECT_EQ(g.GetCurrentLevel()->LevelNr, 71);
    EXPECT_EQ(g.GetCurrentLevel()->SpriteNr, 72);
  }
  g.GameState.LevelNr = -3;  // not in the table
  // An unknown number still yields a level that can be dereferenced, one with zero in its fields,
  // so callers get no null here.
  Level none = *g.GetCurrentLevel();
  EXPECT_EQ(none.LevelNr, 0);
  EXPECT_EQ(none.SpriteNr, 0);
  EXPECT_EQ(none.Shape.width, 0);
}

TEST_F(ProgressFixture, BlanksUnlockWithTheRanges) {
  // Pairs of level and expected number of blanks, taken on both sides of each step: 21 still gives
  // 12 and 22 gives 19, 38 still gives 19 and 39 gives 22. Level 72, reached after the last one,
  // keeps the full 22.
  const std::pair<int, size_t> cases[] = {{0, 12}, {21, 12}, {22, 19}, {38, 19}, {39, 22}, {72, 22}};
  for (auto [level, count] : cases) {
    global().GameState.LevelNr = level;
    ShapeCollection shapes;
    // Start is called directly, without a scene, and picks the blanks from the level set just
    // above, so the level has to be written first.
    shapes.Start();
    EXPECT_EQ(shapes.woodShapes.size(), count) << level;
  }
  auto all = ShapeCollection::ShapesForRange(2);
  EXPECT_EQ(all[0].name, std::optional<std::string>("wood 1"));
  EXPECT_EQ(all[1].height, 0.8f);
  EXPECT_EQ(all[8].width, 5.5f);
  EXPECT_EQ(all[12].name, std::optional<std::string>("epoxy 1"));
  // Position in the list and material number are separate things: entry 14 carries 14, but entry
  // 21 carries 13.
  EXPECT_EQ(all[14].materialNumber, 14);
  EXPECT_EQ(all[14].height, 1.3f);
  EXPECT_EQ(all[19].name, std::optional<std::string>("silver"));
  EXPECT_EQ(all[21].materialNumber, 13);
  EXPECT_EQ(all[21].width, 4);
  EXPECT_EQ(all[21].height, 1.5f);
}

// Makes new sprites on every call, so a test may change the list it got without touching a later
// one. The signature is what SetLevelSpriteSource takes.
std::vector<SpritePtr> TwoSilhouettes() {
  auto a = std::make_shared<Sprite>();
  a->name = "a";
  auto b = std::make_shared<Sprite>();
  b->name = "b";
  return {a, b};
}

TEST_F(ProgressFixture, ContentSuppliesTheSilhouettesOnRequest) {
  ASSERT_EQ(GetLevelSpriteSource(), nullptr);
  // With no source set and an empty list there is nothing to fill in, and the result says so.
  EXPECT_FALSE(EnsureLevelSprites(global().LevelCollection));
  SetLevelSpriteSource(&TwoSilhouettes);
  EXPECT_TRUE(EnsureLevelSprites(global().LevelCollection));
  ASSERT_EQ(global().LevelCollection.LevelSprites.size(), 2u);
  EXPECT_EQ(global().LevelCollection.LevelSprites[1]->name, "b");
  // A list a scene handed over stays as it is.
  global().LevelCollection.LevelSprites.resize(1);
  // Filling the list again would bring it back to two entries, so a size of one shows that a list
  // with content is left alone.
  EXPECT_TRUE(EnsureLevelSprites(global().LevelCollection));
  EXPECT_EQ(global().LevelCollection.LevelSprites.size(), 1u);
  // The source lives outside the record and this test requires it to be null on entry, so it is
  // put back.
  SetLevelSpriteSource(nullptr);
}

// Adds an engine with an empty active scene to the progress fixture. The base SetUp runs first,
// then the scene is registered, requested and applied before its pointer is taken. That pointer is
// borrowed from the engine and must not be deleted by a test.
class SceneTest : public ProgressFixture {
 protected:
  void SetUp() override {
    ProgressFixture::SetUp();
    engine.scenes.Register("Test", [](Scene&) {});
    engine.scenes.LoadScene("Test");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
  }
  SpritePtr MakeSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
  }
  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(SceneTest, FormChangerShowsTheLevelSilhouetteAndWraps) {
  std::vector<SpritePtr> forms;
  // 76 sprites give the indexes 0 to 75. Level 2 uses silhouette 75, the last one, so a single
  // step forward is enough to test the wrap.
  for (int i = 0; i < 76; ++i) forms.push_back(MakeSprite("s" + std::to_string(i)));
  SceneObject* collection = scene->CreateObject("Forms");
  collection->AddComponent<FromsCollection>()->Forms = forms;

  SceneObject* display = scene->CreateObject("Form");
  auto* renderer = display->AddComponent<SpriteRenderer>();
  SceneObject* child = scene->CreateObject("FormShadow", &display->transform);
  auto* childRenderer = child->AddComponent<SpriteRenderer>();
  auto* changer = scene->CreateObject("FormChanger")->AddComponent<FormChanger>();
  // Only the parent's renderer is handed over, yet the checks expect the child to show the same
  // sprite, which keeps the shadow in step with the form.
  changer->SpriteDisplay = renderer;

  global().GameState.LevelNr = 2;
  engine.Frame(0.02f);
  EXPECT_EQ(global().LevelCollection.LevelSprites.size(), 76u);
  EXPECT_EQ(changer->spriteSelected, 75);
  EXPECT_EQ(renderer->sprite, forms[75]);
  EXPECT_EQ(childRenderer->sprite, forms[75]);
  changer->SelectNext();
  EXPECT_EQ(changer->spriteSelected, 0);
  EXPECT_EQ(renderer->sprite, forms[0]);
  changer->SelectPrevious();
  EXPECT_EQ(changer->spriteSelected, 75);
  EXPECT_EQ(childRenderer->sprite, forms[75]);
}

TEST_F(SceneTest, FormChangerIdlesOutsideTheLevelMode) {
  global().Mode = GameMode::Create;
  // The silhouettes are supplied here, so the empty list below is due to the mode and not to a
  // lack of sprites.
  global().LevelCollection.LevelSprites = {MakeSprite("a"), MakeSprite("b")};
  auto* renderer = scene->CreateObject("Form")->AddComponent<SpriteRenderer>();
  auto* changer = scene->CreateObject("FormChanger")->AddComponent<FormChanger>();
  changer->SpriteDisplay = renderer;
  engine.Frame(0.02f);
  EXPECT_TRUE(changer->sprites.empty());
  EXPECT_FALSE(renderer->sprite);
}

TEST_F(SceneTest, FormPositionerFollowsCameraAndView) {
  SceneObject* camObj = scene->CreateObject("Main Camera");
  camObj->transform.SetPosition({3, 1.39f, -20});
  auto* camera = camObj->AddComponent<Camera>();
  auto* tool = scene->CreateObject("Tool")->AddComponent<Tool>();
  SceneObject* form = scene->CreateObject("Form");
  auto* positioner = form->AddComponent<FormPositioner>();
  positioner->Camera = camera;
  positioner->Tool = tool;

  tool->ToolOrientation = CuttingOrientation::Front;
  engine.Frame(0.02f);
  Vec3 p = form->transform.position();
  EXPECT_FLOAT_EQ(p.x, -2.07f);
  // The camera's height feeds the form's y in the front view: (1.39 + 0.61) * 0.267 - 0.15 is
  // 0.384.
  EXPECT_FLOAT_EQ(p.y, (1.39f + 0.61f) * 0.267f - 0.15f);
  EXPECT_FLOAT_EQ(p.z, -5);
  EXPECT_EQ(form->transform.localScale(), (Vec3{0.267f, 0.255f, 1}));

  tool->ToolOrientation = CuttingOrientation::Left;
  engine.Frame(0.02f);
  p = form->transform.position();
  // In the left view the camera's x is used instead: (3 - 1.846) * 0.4 - 0.78 is about -0.318. The
  // same objects are reused, so this also shows that a changed orientation is picked up by a later
  // frame.
  EXPECT_FLOAT_EQ(p.x, (3 - 1.846f) * 0.4f - 0.78f);
  EXPECT_FLOAT_EQ(p.y, -0.45f);
  EXPECT_EQ(form->transform.localScale(), (Vec3{0.209f, 0.2f, 1}));
}

TEST_F(SceneTest, PieceTakesTheCurrentProjectWhenItsSceneStarts) {
  auto record = std::make_shared<WoodProfileRepresentation>();
  // Width 3 differs from the 5 a piece has on its own, as checked at the end, so the result shows
  // where the profile came from.
  record->Width = 3;
  record->Height = 1;
  record->Points = {{0, 0}, {0, -1}, {3, -1}, {3, 0}};
  global().CurrentWoodProfile = record;

  SceneObject* piece = scene->CreateObject("Piece");
  auto* profile = piece->AddComponent<WoodProfile>();
  piece->AddComponent<GetWoodProfileFromGobal>();
  SceneObject* bare = scene->CreateObject("Other");
  bare->AddComponent<GetWoodProfileFromGobal>();  // no profile: nothing happens
  engine.Frame(0.02f);
  EXPECT_EQ(profile->Width, 3);
  EXPECT_EQ(profile->GetProfilePoints(false), record->Points);

  // Without a current project the piece keeps its own blank.
  global().CurrentWoodProfile.reset();
  SceneObject* other = scene->CreateObject("Piece2");
  auto* own = other->AddComponent<WoodProfile>();
  other->AddComponent<GetWoodProfileFromGobal>();
  // The new piece is created after the project was cleared, so this frame starts it with none;
  // width 5 and 12 points are its own blank.
  engine.Frame(0.02f);
  EXPECT_EQ(own->Width, 5);
  EXPECT_EQ(own->Points->size(), 12u);
}

}  // namespace
}  // namespace qh

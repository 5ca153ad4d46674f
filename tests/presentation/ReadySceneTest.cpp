// The finished-piece scene built as the game builds it, headless, driven through its controls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "backend/null/NullRenderBackend.h"
#include "content/silhouettes/Silhouettes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Jpeg.h"
#include "engine/io/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AutoBackground.h"
#include "presentation/ReadySceneController.h"
#include "presentation/SceneriesControler.h"
#include "presentation/Scenery.h"
#include "presentation/ShareClass.h"
#include "presentation/TransformObjectByMouse.h"
#include "profile/WoodProfile.h"
#include "render/WoodMaterial.h"
#include "progress/FormCompare.h"
#include "progress/LevelSprites.h"
#include "progress/ProgressFixture.h"
#include "scenes/ReadyScenes.h"
#include "support/UiInput.h"

using namespace qh;
using qh::testing::ClickControl;

namespace {

// A turned piece: a blank with a groove, as the painting scene hands it on.
std::shared_ptr<WoodProfileRepresentation> TurnedProject(const std::string& name) {
  auto p = std::make_shared<WoodProfileRepresentation>();
  p->MaterialNumber = 2;
  p->Width = 4;
  p->Height = 1;
  p->Points = {{0, 0}, {0, -1}, {1.5f, -1}, {2, -0.6f}, {2.5f, -1}, {4, -1}, {4, 0}};
  p->Name = name;
  return p;
}

struct JpegSize {
  int w = 0, h = 0;
};
JpegSize SizeOf(const std::string& path) {
  Jpeg::Image img = Jpeg::Decode(FileSystem::ReadAllBytes(path));
  return {img.width, img.height};
}

class ReadySceneTest : public qh::testing::ProgressFixture {
 protected:
  void SetUp() override {
    ProgressFixture::SetUp();
    // Cases of one test run one after the other, each from a fresh cross-scene state.
    GlobalSceneController::ResetForTests();
    InstallSilhouettes();
    loaded.clear();
    engine = std::make_unique<Engine>();
    engine->screen = {1920, 1080, 96};
    UseRenderBackend(*engine, std::make_shared<NullRenderBackend>());
    services = std::make_shared<RecordingPlatformServices>();
    engine->SetService<PlatformServices>(services);
    RegisterReadyScene(engine->scenes);
    for (const char* other : {"MainMenu", "Painting"})
      engine->scenes.Register(other, [this, other](Scene&) { loaded.push_back(other); });
  }
  void TearDown() override {
    engine.reset();
    ProgressFixture::TearDown();
  }
  // Enters "Ready" the way `from` does; frames run separately.
  void Enter(GameMode mode, const std::string& from, std::shared_ptr<WoodProfileRepresentation> project) {
    global().Mode = mode;
    global().CurrentSceneControllerName = from;
    global().CurrentWoodProfile = std::move(project);
    engine->scenes.LoadScene("Ready");
    engine->scenes.ApplyPending();
    scene = engine->scenes.GetSceneByName("Ready");
    ASSERT_NE(scene, nullptr);
    o = FindReadyObjects(*scene);
    ASSERT_NE(o.controller, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(0.02f);
  }
  std::string Path(const std::string& file) const { return projectsDir() + "/" + file; }
  TransformObjectByMouse* posing() const { return scene->FindObjectOfType<TransformObjectByMouse>(true); }
  SceneriesControler* sceneries() const { return scene->FindObjectOfType<SceneriesControler>(true); }
  // Presses a slider at a share of its length (through the pointer, like a finger).
  void DragSliderTo(const std::string& name, float share) {
    Rect r;
    ASSERT_TRUE(ControlScreenRect(*engine, name, r)) << name;
    Vec2 at{r.x + r.width * share, r.y + r.height * 0.5f};
    engine->input.QueuePress(at);
    engine->Frame(0.02f);
    engine->input.QueueRelease();
    engine->Frame(0.02f);
  }

  std::unique_ptr<Engine> engine;
  std::shared_ptr<RecordingPlatformServices> services;
  std::vector<std::string> loaded;
  Scene* scene = nullptr;
  ReadyObjects o;
};

TEST_F(ReadySceneTest, LevelVisitSavesOnceAfterTheFirstFrameWithTheLevelsPoseAndScenery) {
  global().GameState.LevelNr = 10;  // scenery 1 and a pose of its own in the level table
  const Level level = *global().GetCurrentLevel();
  ASSERT_FALSE(level.UseDefaultTransform);
  Enter(GameMode::Game, "PaintingSceneController", TurnedProject("Level010"));
  EXPECT_FALSE(FileSystem::FileExists(Path("Level010.xml")));  // nothing before the first frame
  Frames(1);
  EXPECT_EQ(global().CurrentSceneControllerName, "ReadySceneController");
  EXPECT_EQ(o.controller->saveCount(), 1);
  ASSERT_TRUE(FileSystem::FileExists(Path("Level010.xml")));
  JpegSize pic = SizeOf(Path("Level010.jpg")), thumb = SizeOf(Path("Level010_t.jpg"));
  EXPECT_EQ(pic.w, 1556);
  EXPECT_EQ(pic.h, 1080);
  EXPECT_EQ(thumb.w, 640);
  EXPECT_EQ(thumb.h, 444);
  WoodProfileRepresentation saved;
  saved.LoadWoodFromFile("Level010.xml");
  EXPECT_EQ(saved.TransformSimple, level.transformSimple);
  EXPECT_EQ(saved.SceneryNr, level.SceneryNr);
  EXPECT_EQ(sceneries()->activeSceneryNr, level.SceneryNr);
  // The piece stands where the pose puts it.
  Vec3 at = posing()->transform().position();
  EXPECT_FLOAT_EQ(at.x, level.transformSimple.position.x);
  EXPECT_FLOAT_EQ(at.y, level.transformSimple.position.y);
  Frames(5);
  EXPECT_EQ(o.controller->saveCount(), 1);
  // The logo is in the picture only.
  EXPECT_FALSE(scene->FindIncludingInactive("Logo")->activeSelf());
}

TEST_F(ReadySceneTest, GalleryEntryRestoresThePoseAndSceneryAndNeverSaves) {
  auto project = TurnedProject("20240131_001");
  project->TransformSimple = {{-14.2f, 0.5f, 0.3f}, {80, 12, 200}, 1.3f};
  project->SceneryNr = 2;
  Enter(GameMode::Game, "GallerySceneController", project);  // even in the level mode
  Frames(6);
  EXPECT_EQ(o.controller->entry(), ReadySceneController::Entry::Gallery);
  EXPECT_EQ(o.controller->saveCount(), 0);
  EXPECT_TRUE(FileSystem::ListFiles(projectsDir(), "*").empty());
  EXPECT_EQ(posing()->transformSimple, project->TransformSimple);
  EXPECT_EQ(sceneries()->activeSceneryNr, 2);
  EXPECT_TRUE(sceneries()->Sceneries[2]->activeSelf());
  EXPECT_FALSE(sceneries()->Sceneries[0]->activeSelf());
}

TEST_F(ReadySceneTest, FreeModeTakesTheDefaultPoseAndWaitsForTheSaveControl) {
  auto project = TurnedProject("20240131_002");
  for (auto& p : project->Points) p.x -= 2;  // smallest x −2: the default pose lifts it by 1
  Enter(GameMode::Create, "PaintingSceneController", project);
  Frames(4);
  EXPECT_EQ(o.controller->entry(), ReadySceneController::Entry::Free);
  EXPECT_EQ(o.controller->saveCount(), 0);
  const TransformSimple pose = posing()->transformSimple;
  EXPECT_EQ(pose.position, (Vec3{-13.5f, 1, 0}));
  EXPECT_EQ(pose.rotation, (Vec3{90, 0, 0}));
  EXPECT_EQ(pose.scale, 1);
  EXPECT_EQ(sceneries()->activeSceneryNr, 0);
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  EXPECT_EQ(o.controller->saveCount(), 1);
  EXPECT_TRUE(FileSystem::FileExists(Path("20240131_002_t.jpg")));
  // The dialog shows the saved picture and, outside the level mode, the project's name.
  SceneObject* dialog = scene->FindIncludingInactive("ReadyWoodDialog");
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_EQ(dialog->GetComponentInChildren<Text>(true)->text, "20240131_002");
  // ... as a caption: pressing it would do nothing outside a level, so it is no button.
  SceneObject* name = FindControl(*engine, "ClickedOnName");
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(name->GetComponent<Button>()->IsInteractable());
}

TEST_F(ReadySceneTest, DefaultPoseStandsThePieceUpright) {
  Enter(GameMode::Create, "PaintingSceneController", TurnedProject("20240131_003"));
  Frames(1);
  // The lathe axis (local x) points straight up and the piece's end sits at the pose's height.
  Vec3 axis = posing()->transform().TransformDirection({1, 0, 0});
  EXPECT_NEAR(std::fabs(axis.y), 1, 1e-5f);
  EXPECT_NEAR(axis.x, 0, 1e-5f);
  EXPECT_NEAR(axis.z, 0, 1e-5f);
  Vec3 end = posing()->transform().TransformPoint({4, 0, 0});
  EXPECT_NEAR(std::fabs(end.y - posing()->transform().position().y), 4, 1e-4f);
}

TEST_F(ReadySceneTest, PosingWithASliderAndSavingAgainOverwritesTheSameThreeFiles) {
  global().GameState.LevelNr = 3;
  Enter(GameMode::Game, "PaintingSceneController", TurnedProject("Level003"));
  Frames(2);
  ASSERT_EQ(o.controller->saveCount(), 1);
  auto* background = scene->FindObjectOfType<AutoBackground>(true);
  const int rendersBefore = background->renderCount();
  ASSERT_TRUE(ClickControl(*engine, "ChangeIsSelect"));  // posing: drawn live
  EXPECT_FALSE(background->backgroundGO->activeSelf());
  ASSERT_TRUE(ClickControl(*engine, "SetRotate"));
  DragSliderTo("SetRotationX", 0.25f);  // 0 … 360: a quarter is 90
  Frames(1);
  EXPECT_NEAR(posing()->transformSimple.rotation.x, 90, 2);
  Vec3 axis = posing()->transform().TransformDirection({1, 0, 0});
  EXPECT_GT(std::fabs(axis.y), 0.99f);  // the rotate mode applies the pose every frame
  ASSERT_TRUE(ClickControl(*engine, "ChangeIsSelect"));  // posing ends: a new backdrop
  EXPECT_TRUE(background->backgroundGO->activeSelf());
  Frames(2);
  EXPECT_GT(background->renderCount(), rendersBefore);
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  EXPECT_EQ(o.controller->saveCount(), 2);
  EXPECT_EQ(FileSystem::ListFiles(projectsDir(), "*").size(), 3u);
  WoodProfileRepresentation saved;
  saved.LoadWoodFromFile("Level003.xml");
  EXPECT_NEAR(saved.TransformSimple.rotation.x, 90, 2);
  EXPECT_EQ(SizeOf(Path("Level003_t.jpg")).w, 640);
}

TEST_F(ReadySceneTest, NextSceneryWrapsAndGivesEachItsLook) {
  Enter(GameMode::Create, "PaintingSceneController", TurnedProject("20240131_004"));
  Frames(1);
  SceneriesControler* s = sceneries();
  const int count = static_cast<int>(s->Sceneries.size());
  ASSERT_GE(count, 4);
  auto* background = scene->FindObjectOfType<AutoBackground>(true);
  for (int i = 1; i <= count; ++i) {
    ASSERT_TRUE(ClickControl(*engine, "NextScenery"));
    const int expected = i % count;
    EXPECT_EQ(s->activeSceneryNr, expected);
    for (int k = 0; k < count; ++k) EXPECT_EQ(s->Sceneries[k]->activeSelf(), k == expected) << k;
    const std::string& look = s->GetScenery(expected)->PostEffectsProfile;
    EXPECT_FALSE(look.empty());
    EXPECT_EQ(background->backgroundCamera->postProcessProfile, look);
  }
  s->SetScenery(count);  // out of range: ignored
  s->SetScenery(-1);
  EXPECT_EQ(s->activeSceneryNr, 0);
}

// ClickedOnName and LoadMainMenu by mode: which advance the level, save the progress and leave.
TEST_F(ReadySceneTest, LeavingControlsByMode) {
  const struct {
    GameMode mode;
    const char* control;
    bool advances;
    bool leaves;
  } cases[] = {
      {GameMode::Game, "ClickedOnName", true, true},   {GameMode::Create, "ClickedOnName", false, false},
      {GameMode::Gallery, "ClickedOnName", false, false}, {GameMode::Game, "LoadMainMenu", true, true},
      {GameMode::Create, "LoadMainMenu", false, true}, {GameMode::Gallery, "LoadMainMenu", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " in mode " + std::to_string(static_cast<int>(c.mode)));
    TearDown();
    SetUp();
    global().GameState.LevelNr = 6;
    auto layer = std::make_shared<PaintingMaterialRepresentation>();
    layer->mainTexture = std::make_shared<Texture>(8, 8);
    global().PaintingMatRepresentation = layer;
    Enter(c.mode, "PaintingSceneController", TurnedProject("Level006"));
    Frames(2);
    // The leaving controls a failed level hides are pressed here directly.
    if (std::string(c.control) == "ClickedOnName") o.controller->ClickedOnName();
    else o.controller->LoadMainMenu();
    Frames(1);
    EXPECT_EQ(global().GameState.LevelNr, c.advances ? 7 : 6);
    EXPECT_EQ(FileSystem::FileExists(GameState::FilePath()), c.advances);
    EXPECT_EQ(loaded == std::vector<std::string>{"MainMenu"}, c.leaves);
    EXPECT_EQ(global().PaintingMatRepresentation == nullptr, std::string(c.control) == "LoadMainMenu");
  }
}

TEST_F(ReadySceneTest, CompletionWidgetsOfferTheNextLevelOnlyAfterAPass) {
  for (bool pass : {true, false}) {
    SCOPED_TRACE(pass ? "passed" : "failed");
    TearDown();
    SetUp();
    global().GameState.LevelNr = 8;
    auto project = TurnedProject("Level008");
    if (pass) {
      // The silhouette itself, as the profile: a full score.
      ASSERT_TRUE(EnsureLevelSprites(global().LevelCollection));
      const auto& sprite = global().LevelCollection.LevelSprites.at(global().GetCurrentLevel()->SpriteNr);
      project->Points = FormCompare::ConvertSpriteToProfilePoints(*sprite, FormCompare::defaultScale);
    }
    Enter(GameMode::Game, "PaintingSceneController", project);
    Frames(2);
    EXPECT_EQ(o.score->GetComparePercent() > 95, pass) << o.score->GetComparePercent();
    EXPECT_EQ(scene->FindIncludingInactive("Description")->GetComponentInChildren<Text>(true)->text,
              pass ? "Well done!" : "Correct the form");
    EXPECT_EQ(FindControl(*engine, "ClickedOnName") != nullptr, pass);
    EXPECT_EQ(FindControl(*engine, "LoadMainMenu") != nullptr, pass);
    EXPECT_EQ(FindControl(*engine, "Back") != nullptr, !pass);
    if (pass) {
      EXPECT_TRUE(FindControl(*engine, "ClickedOnName")->GetComponent<Button>()->IsInteractable());
      ASSERT_TRUE(ClickControl(*engine, "ClickedOnName"));
      EXPECT_EQ(global().GameState.LevelNr, 9);
    } else {
      ASSERT_TRUE(ClickControl(*engine, "Back"));
      EXPECT_EQ(loaded, std::vector<std::string>{"Painting"});
      EXPECT_EQ(global().GameState.LevelNr, 8);
    }
  }
}

// The back key takes the way out that is offered: to painting where BACK is shown, on to the
// menu after a passed level (BACK hidden), keeping the level's advance as MENU does.
TEST_F(ReadySceneTest, BackKeyTakesTheWayOutTheSceneOffers) {
  const struct {
    GameMode mode;
    bool pass;
    const char* goesTo;
    int levelAfter;
  } cases[] = {{GameMode::Game, true, "MainMenu", 9},
               {GameMode::Game, false, "Painting", 8},
               {GameMode::Create, true, "Painting", 8},
               {GameMode::Create, false, "Painting", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pass ? "passed" : "failed") + " in mode " + std::to_string(static_cast<int>(c.mode)));
    TearDown();
    SetUp();
    global().GameState.LevelNr = 8;
    auto project = TurnedProject("Level008");
    if (c.pass) {
      ASSERT_TRUE(EnsureLevelSprites(global().LevelCollection));
      const auto& sprite = global().LevelCollection.LevelSprites.at(global().GetCurrentLevel()->SpriteNr);
      project->Points = FormCompare::ConvertSpriteToProfilePoints(*sprite, FormCompare::defaultScale);
    }
    Enter(c.mode, "PaintingSceneController", project);
    Frames(2);
    ASSERT_TRUE(loaded.empty());
    engine->input.QueueKey(Key::Escape, true);
    Frames(1);
    engine->input.QueueKey(Key::Escape, false);
    Frames(1);
    EXPECT_EQ(loaded, std::vector<std::string>{c.goesTo});
    EXPECT_EQ(global().GameState.LevelNr, c.levelAfter);
    EXPECT_EQ(FileSystem::FileExists(GameState::FilePath()), c.levelAfter != 8);
  }
}

TEST_F(ReadySceneTest, GallerySaveReportsSuccessOnlyWhenTheSaverSucceeded) {
  for (bool succeed : {true, false}) {
    SCOPED_TRACE(succeed ? "saver succeeds" : "saver fails");
    TearDown();
    SetUp();
    services->succeed = succeed;
    global().GameState.LevelNr = 7;
    Enter(GameMode::Game, "PaintingSceneController", TurnedProject("Level007"));
    Frames(2);
    Log::Capture log;
    ASSERT_TRUE(QueuePressControl(*engine, "SaveToGallery"));
    engine->Frame(0.02f);
    engine->input.QueueRelease();
    engine->Frame(0.02f);  // the click; the save happens at the end of this frame
    ASSERT_EQ(services->gallerySaves.size(), 1u);
    EXPECT_EQ(services->gallerySaves[0].album, "Quernhollow");
    EXPECT_EQ(services->gallerySaves[0].fileName, "Level007.jpg");
    EXPECT_GT(services->gallerySaves[0].jpeg.size(), 1000u);
    const std::string shown = scene->FindIncludingInactive("Statement")->GetComponent<Text>()->text;
    EXPECT_EQ(shown == ShareClass::kSavedMessage, succeed) << shown;
    EXPECT_EQ(log.Contains("saved"), succeed);
  }
}

TEST_F(ReadySceneTest, ShareHandsOnThePictureFileOfTheProject) {
  Enter(GameMode::Create, "PaintingSceneController", TurnedProject("20240131_005"));
  Frames(1);
  ASSERT_TRUE(ClickControl(*engine, "ShareImage"));  // nothing saved yet: nothing to share
  EXPECT_TRUE(services->shared.empty());
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  Log::Capture log;
  ASSERT_TRUE(ClickControl(*engine, "ShareImage"));
  ASSERT_EQ(services->shared.size(), 1u);
  EXPECT_EQ(services->shared[0], Path("20240131_005.jpg"));
  EXPECT_TRUE(log.Contains(Path("20240131_005.jpg")));
}

}  // namespace

namespace {

TEST_F(ReadySceneTest, PieceWearsTheHandedOverPaintLayerOrElseThePlainWood) {
  for (bool painted : {true, false}) {
    SCOPED_TRACE(painted ? "painted" : "plain");
    TearDown();
    SetUp();
    TexturePtr layer;
    if (painted) {
      layer = std::make_shared<Texture>(16, 16);
      layer->Fill({200, 30, 40, 255});
      auto rep = std::make_shared<PaintingMaterialRepresentation>();
      rep->Set(layer);
      global().PaintingMatRepresentation = rep;
    }
    Enter(GameMode::Create, "PaintingSceneController", TurnedProject("20240131_006"));
    Frames(1);
    auto* mr = o.profile->sceneObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    ASSERT_NE(mr->material(), nullptr);
    if (painted) {
      EXPECT_EQ(mr->material()->mainTexture, layer);
      EXPECT_NE(mr->sharedMaterial(), nullptr);
    } else {
      ASSERT_NE(o.profile->WoodMaterial, nullptr);
      EXPECT_EQ(mr->material()->mainTexture, o.profile->WoodMaterial->MainTexture);
    }
  }
}

}  // namespace

namespace {

// The 3D model lands beside the saved project, a closed solid of the piece; before the piece was
// saved there is no project to put it beside, and nothing is written.
TEST_F(ReadySceneTest, Export3DWritesTheModelBesideTheSavedProject) {
  auto project = TurnedProject("20240131_003");
  Enter(GameMode::Create, "PaintingSceneController", project);
  Frames(2);
  ASSERT_TRUE(ClickControl(*engine, "Export3D"));
  EXPECT_TRUE(FileSystem::ListFiles(projectsDir(), "*.stl").empty());
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  ASSERT_TRUE(ClickControl(*engine, "Export3D"));
  const std::string stl = Path("20240131_003.stl");
  ASSERT_TRUE(FileSystem::FileExists(stl));
  const std::string bytes = FileSystem::ReadAllBytes(stl);
  ASSERT_GE(bytes.size(), 84u);
  uint32_t triangles = 0;
  std::memcpy(&triangles, bytes.data() + 80, 4);
  EXPECT_GT(triangles, 0u);
  EXPECT_EQ(bytes.size(), 84u + 50u * triangles);
  EXPECT_TRUE(services->shared.empty());  // the player reaches the data directory here
}

// Where the data directory is out of the player's reach (a browser's storage), the model is
// also handed on, and a hand-over that fails is said so, not reported as saved.
TEST_F(ReadySceneTest, Export3DHandsTheModelOnWhereItsDirectoryIsPrivate) {
  for (bool handed : {true, false}) {
    SCOPED_TRACE(handed);
    TearDown();
    SetUp();
    services->privateFiles = true;
    services->succeed = handed;
    Enter(GameMode::Create, "PaintingSceneController", TurnedProject("20240131_004"));
    Frames(2);
    ASSERT_TRUE(ClickControl(*engine, "Done"));
    ASSERT_TRUE(ClickControl(*engine, "Export3D"));
    const std::string stl = Path("20240131_004.stl");
    EXPECT_TRUE(FileSystem::FileExists(stl));
    EXPECT_EQ(services->shared, std::vector<std::string>{stl});
    const std::string said = scene->FindIncludingInactive("Statement")->GetComponentInChildren<Text>(true)->text;
    EXPECT_EQ(said.rfind(handed ? "3D model: " : "Cannot hand on the 3D model", 0), 0u) << said;
  }
}

// A stored project opened from the gallery is saved already: its model goes beside it at once,
// no SAVE first.
TEST_F(ReadySceneTest, Export3DOfAStoredProjectOpenedFromTheGallery) {
  auto project = TurnedProject("20240131_006");
  project->SaveWoodToFile();
  Enter(GameMode::Gallery, "GallerySceneController", project);
  Frames(2);
  ASSERT_TRUE(ClickControl(*engine, "Export3D"));
  EXPECT_TRUE(FileSystem::FileExists(Path("20240131_006.stl")))
      << scene->FindIncludingInactive("Statement")->GetComponent<Text>()->text;
  EXPECT_EQ(o.controller->saveCount(), 0);
}

}  // namespace

namespace {

// A stored project opened from the gallery and saved untouched is the same file again: pose
// and scenery come back exactly, whatever they were.
TEST_F(ReadySceneTest, GalleryProjectSavedUntouchedKeepsItsBytes) {
  Random rnd(17);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    TearDown();
    SetUp();
    auto project = TurnedProject("20240131_0" + std::to_string(10 + round));
    project->TransformSimple = {{rnd.Range(-30.0f, 30.0f), rnd.Range(-5.0f, 5.0f), rnd.Range(-5.0f, 5.0f)},
                                {rnd.Range(0.0f, 360.0f), rnd.Range(-720.0f, 720.0f), rnd.Range(0.0f, 360.0f)},
                                rnd.Range(0.05f, 4.0f)};
    project->SceneryNr = rnd.Range(0, 4);
    const std::string path = project->SaveWoodToFile();
    const std::string before = FileSystem::ReadAllBytes(path);
    auto loaded = std::make_shared<WoodProfileRepresentation>();
    loaded->LoadWoodFromPath(path);
    Enter(GameMode::Gallery, "GallerySceneController", loaded);
    Frames(3);
    ASSERT_TRUE(ClickControl(*engine, "Done"));
    ASSERT_EQ(o.controller->saveCount(), 1);
    EXPECT_EQ(FileSystem::ReadAllBytes(path), before);
  }
}

}  // namespace

namespace {

// A piece without a name (the record the naming rule gives once every level is turned) is not
// saved as the hidden ".xml", ".jpg" and "_t.jpg"; SAVE says why.
TEST_F(ReadySceneTest, SaveRefusesAPieceWithoutAName) {
  auto project = TurnedProject("");
  Enter(GameMode::Win, "PaintingSceneController", project);
  Frames(2);
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  EXPECT_EQ(o.controller->saveCount(), 0);
  EXPECT_TRUE(FileSystem::ListFiles(projectsDir(), "*").empty());
  const std::string shown = scene->FindIncludingInactive("Statement")->GetComponent<Text>()->text;
  EXPECT_NE(shown.find("no name"), std::string::npos) << shown;
}

}  // namespace

namespace {

// A save that fails part way (here the picture cannot be written) says so and leaves the stored
// project as it was: never a record of the new pose beside the picture of the old one.
TEST_F(ReadySceneTest, ASaveThatFailsLeavesTheStoredProjectAsItWas) {
  Enter(GameMode::Create, "PaintingSceneController", TurnedProject("20240131_005"));
  Frames(2);
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  ASSERT_EQ(o.controller->saveCount(), 1);
  const std::string record = FileSystem::ReadAllBytes(Path("20240131_005.xml"));
  ASSERT_TRUE(ClickControl(*engine, "ChangeIsSelect"));
  ASSERT_TRUE(ClickControl(*engine, "SetRotate"));
  DragSliderTo("SetRotationX", 0.5f);  // 180: the default pose stands at 90
  ASSERT_TRUE(ClickControl(*engine, "ChangeIsSelect"));
  Frames(2);
  // A directory where the picture goes: writing it fails.
  FileSystem::Delete(Path("20240131_005.jpg"));
  FileSystem::CreateDirectories(Path("20240131_005.jpg/blocked"));
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  EXPECT_EQ(o.controller->saveCount(), 1);
  const std::string shown = scene->FindIncludingInactive("Statement")->GetComponent<Text>()->text;
  EXPECT_EQ(shown.rfind("Cannot save the project", 0), 0u) << shown;
  EXPECT_TRUE(FileSystem::ReadAllBytes(Path("20240131_005.xml")) == record) << "the record took the new pose";

  // Once the way is free the same save goes through, the new pose with its own picture.
  ASSERT_EQ(std::system(("rm -rf '" + Path("20240131_005.jpg") + "'").c_str()), 0);
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  EXPECT_EQ(o.controller->saveCount(), 2);
  WoodProfileRepresentation saved;
  saved.LoadWoodFromFile("20240131_005.xml");
  EXPECT_NEAR(saved.TransformSimple.rotation.x, 180, 2);
  EXPECT_TRUE(FileSystem::FileExists(Path("20240131_005.jpg")));
}

// The picture, the thumbnail and the record are one save: whichever of them cannot be written,
// the other two stay as the last save left them, and no temporary file is left behind.
TEST_F(ReadySceneTest, ASaveThatFailsAtAnyFileChangesNoneOfThem) {
  Enter(GameMode::Create, "PaintingSceneController", TurnedProject("20240131_006"));
  Frames(2);
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  ASSERT_EQ(o.controller->saveCount(), 1);
  const std::vector<std::string> files{"20240131_006.jpg", "20240131_006_t.jpg", "20240131_006.xml"};
  // Marks in place of the saved files: a save that goes through replaces each of them, even
  // where it would write the same bytes again.
  std::vector<std::string> saved;
  for (const std::string& f : files) {
    saved.push_back("as the last save left " + f);
    FileSystem::WriteAllAtomic(Path(f), saved.back());
  }
  for (size_t blocked = 0; blocked < files.size(); ++blocked) {
    SCOPED_TRACE(files[blocked]);
    // A directory where that file goes: it cannot be written.
    FileSystem::Delete(Path(files[blocked]));
    FileSystem::CreateDirectories(Path(files[blocked] + "/blocked"));
    ASSERT_TRUE(ClickControl(*engine, "Done"));
    EXPECT_EQ(o.controller->saveCount(), 1);
    for (size_t f = 0; f < files.size(); ++f) {
      if (f == blocked) continue;
      EXPECT_TRUE(FileSystem::ReadAllBytes(Path(files[f])) == saved[f]) << files[f] << " changed";
    }
    EXPECT_TRUE(FileSystem::ListFiles(projectsDir(), "*.tmp").empty());
    ASSERT_EQ(std::system(("rm -rf '" + Path(files[blocked]) + "'").c_str()), 0);
    FileSystem::WriteAllAtomic(Path(files[blocked]), saved[blocked]);
  }
  ASSERT_TRUE(ClickControl(*engine, "Done"));
  EXPECT_EQ(o.controller->saveCount(), 2);
  for (size_t f = 0; f < files.size(); ++f)
    EXPECT_FALSE(FileSystem::ReadAllBytes(Path(files[f])) == saved[f]) << files[f] << " kept the old save";
}

}  // namespace

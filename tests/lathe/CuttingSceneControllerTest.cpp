/*
 * Runs the turning scene's controller against a small but fully linked scene and checks how its
 * actions reach the lathe, tool, sounds, wood, camera and tips, and how it leaves for the preview,
 * painting and menu scenes. Level, mode and the finished piece travel between scenes through
 * GlobalSceneController, so Load sets the first two before the scene is built. Scene changes are
 * only requested by a call and take effect during a later frame, which is why many checks come
 * after Frame. The last test builds its own engine with almost nothing linked.
 */
#include "lathe/CuttingSceneController.h"

#include <gtest/gtest.h>

#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "geometry/Easing.h"
#include "lathe/CuttingSceneCameraControll.h"
#include "lathe/CuttingSounds.h"
#include "lathe/Lathe.h"
#include "lathe/LatheElementsController.h"
#include "lathe/PreviewSceneController.h"
#include "presentation/AutoBackground.h"
#include "profile/WoodProfile.h"
#include "progress/FormChanger.h"
#include "progress/GlobalSceneController.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer.h"
#include "ui/PushedButton.h"

using namespace qh;

namespace {

// A small turning scene with every link of the controller, and a preview scene.
class CuttingSceneTest : public ::testing::Test {
 protected:
  // Registering only stores the builders; each runs when its scene is loaded. The menu builder
  // creates nothing and just counts, so menuLoads tells how often the menu was really entered.
  void SetUp() override {
    engine.scenes.Register("Cutting", [this](Scene& s) { Build(s); });
    engine.scenes.Register("Preview", [this](Scene& s) {
      preview = s.CreateObject("PreviewSceneController")->AddComponent<PreviewSceneController>();
      preview->WoodProfile = s.CreateObject("PreviewWood")->AddComponent<WoodProfile>();
    });
    engine.scenes.Register("MainMenu", [this](Scene&) { ++menuLoads; });
  }

  // Creates the objects first and links them to the controller at the end. Tools,
  // TransparentButton and Form are deliberately not linked: the controller has to find them
  // itself, so they must exist in the scene with these names and components.
  void Build(Scene& s) {
    auto* material = s.CreateObject("WoodMaterial01")->AddComponent<WoodMaterial>();
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->transform.SetPosition({-0.55f, -0.61f, -20});
    cam->AddComponent<Camera>();
    cam->AddComponent<EasingAlongLine>();
    camCtl = cam->AddComponent<CuttingSceneCameraControll>();
    SceneObject* wood = s.CreateObject("Wood");
    profile = wood->AddComponent<WoodProfile>();
    profile->WoodMaterial = material;
    wood->AddComponent<MeshFilter>();
    wood->AddComponent<MeshRenderer>();
    wood->AddComponent<WoodProfileRenderer>()->profile = profile;
    SceneObject* latheObj = s.CreateObject("Lathe");
    lathe = latheObj->AddComponent<Lathe>();
    // The source must stay silent until the controller asks for a sound, or the isPlaying checks
    // would prove nothing.
    latheObj->AddComponent<AudioSource>()->playOnAwake = false;
    sounds = latheObj->AddComponent<CuttingSounds>();
    auto clip = [](float v) { return std::make_shared<AudioClip>("c", std::vector<float>(100, v), 1, 1000); };
    sounds->latheOnClip = clip(0.1f);
    sounds->latheRunningClip = clip(0.2f);
    sounds->latheOffClip = clip(0.3f);
    elements = latheObj->AddComponent<LatheElementsController>();
    elements->CarriageFront = s.CreateObject("CarriageFront");
    elements->CarriageRight = s.CreateObject("CarriageRight");
    elements->TailStock = s.CreateObject("TailStock");
    tools = s.CreateObject("Tools");
    // The tool is a child of Tools, so hiding the parent hides it too.
    SceneObject* toolObj = s.CreateObject("Tool", &tools->transform);
    tool = toolObj->AddComponent<Tool>();
    auto* cutting = toolObj->AddComponent<ToolCuttingComponent>();
    cutting->Tool = tool;
    cutting->Profile = profile;
    tool->ToolCuttingComponent = cutting;
    SceneObject* tb = s.CreateObject("TransparentButton");
    tb->AddComponent<Image>();
    pushed = tb->AddComponent<PushedButton>();
    form = s.CreateObject("Form");
    form->AddComponent<FormChanger>();
    bg = s.CreateObject("Background")->AddComponent<AutoBackground>();
    bg->Camera = cam->GetComponent<Camera>();
    ctl = s.CreateObject("Controller")->AddComponent<CuttingSceneController>();
    ctl->Lathe = lathe;
    ctl->LatheElementsController = elements;
    ctl->WoodProfile = profile;
    ctl->Tool = tool;
    ctl->AutoBackground = bg;
    ctl->CuttingSceneCameraControll = camCtl;
    ctl->CuttingSounds = sounds;
    ctl->AreYouSureDialog = s.CreateObject("AreYouSureDialog");
    ctl->AreYouSureDialog->SetActive(false);
    // The loop goes over the addresses of the controller's fields, so each tip field receives an
    // object of its own, inactive at first.
    for (SceneObject** tip : {&ctl->TipClickStart, &ctl->TipTutorial1, &ctl->TipTutorial2, &ctl->TipTutorial3,
                              &ctl->TipView}) {
      *tip = s.CreateObject("Tip");
      (*tip)->SetActive(false);
    }
  }
  // Level and mode have to be set before loading, because the controller chooses the start tip and
  // the target's visibility from them when it starts. The closing frame lets that start happen, so
  // tests see a prepared scene.
  void Load(int level = 3, GameMode mode = GameMode::Game) {
    GlobalSceneController::Get().GameState.LevelNr = level;
    GlobalSceneController::Get().Mode = mode;
    engine.scenes.LoadScene("Cutting");
    engine.scenes.ApplyPending();
    Frame();
  }
  void Frame(float dt = 0.1f) { engine.Frame(dt); }
  // A full click: press and release each get a frame of their own so that both are seen, which
  // moves time on by 0.2 seconds.
  void Press() {
    engine.input.QueuePress({900, 300});
    Frame();
    engine.input.QueueRelease();
    Frame();
  }

  // The pointers below refer to objects of the loaded scene. Build replaces them on each Load, and
  // they must not be used once that scene is gone.
  Engine engine;
  CuttingSceneController* ctl = nullptr;
  CuttingSceneCameraControll* camCtl = nullptr;
  PreviewSceneController* preview = nullptr;
  WoodProfile* profile = nullptr;
  Lathe* lathe = nullptr;
  CuttingSounds* sounds = nullptr;
  LatheElementsController* elements = nullptr;
  SceneObject* tools = nullptr;
  SceneObject* form = nullptr;
  Tool* tool = nullptr;
  PushedButton* pushed = nullptr;
  AutoBackground* bg = nullptr;
  int menuLoads = 0;
};

TEST_F(CuttingSceneTest, StartPreparesTheScene) {
  // Set before loading, so that the null check below shows the controller clearing a texture left
  // from an earlier piece.
  GlobalSceneController::Get().PaintedTexture = std::make_shared<Texture>(2, 2);
  Load();
  auto& g = GlobalSceneController::Get();
  EXPECT_EQ(g.CurrentSceneControllerName, "CuttingSceneController");
  // Build never assigns ToolsGO or TransparentButton; finding them here proves the controller
  // looked them up.
  EXPECT_EQ(ctl->ToolsGO, tools);
  EXPECT_FALSE(tools->activeSelf());
  EXPECT_EQ(ctl->TransparentButton, pushed);
  EXPECT_EQ(tool->ToolOrientation, CuttingOrientation::Front);
  EXPECT_EQ(g.PaintedTexture, nullptr);
  EXPECT_TRUE(form->activeSelf());  // the level's target stays in the level mode
  EXPECT_FALSE(ctl->TipClickStart->activeSelf());
}

TEST_F(CuttingSceneTest, FreeModeHidesTheTarget) {
  Load(0, GameMode::Create);
  EXPECT_FALSE(form->activeSelf());
}

TEST_F(CuttingSceneTest, StartTipOnlyOnTheTutorialLevels) {
  // Levels 0, 1, 2 and 7 show the tip; 3, 6 and 8 are the neighbours that must not. Load's default
  // of 3 therefore gives the other tests a scene without tips.
  const struct {
    int level;
    bool tip;
  } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {6, false}, {7, true}, {8, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.level);
    // Each pass builds the scene anew, so ctl belongs to the current level and no tip is carried
    // over from the pass before.
    Load(c.level);
    EXPECT_EQ(ctl->TipClickStart->activeSelf(), c.tip);
  }
}

TEST_F(CuttingSceneTest, LatheSwitchShowsTheToolsOnlyWhileRunning) {
  Load();
  auto* cutSound = tool->sceneObject()->AddComponent<AudioSource>();
  cutSound->clip = std::make_shared<AudioClip>("cut", std::vector<float>(100, 0.1f), 1, 1000);
  // A looping sound never ends by itself, so its silence after the second switch can only come
  // from the controller.
  cutSound->loop = true;
  cutSound->playOnAwake = false;
  ctl->StartStopLathe();
  EXPECT_TRUE(lathe->IsRunning);
  EXPECT_TRUE(tools->activeSelf());
  EXPECT_TRUE(lathe->GetComponent<AudioSource>()->isPlaying());  // the start sound leads into the running loop
  cutSound->Play();  // stopping in the middle of a cut
  ctl->StartStopLathe();
  EXPECT_FALSE(lathe->IsRunning);
  EXPECT_FALSE(tools->activeSelf());
  EXPECT_FALSE(cutSound->isPlaying());
  EXPECT_FALSE(lathe->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(CuttingSceneTest, LevelSevenTipIsDismissedOnlyAfterOneSecond) {
  Load(7);
  ASSERT_TRUE(ctl->TipClickStart->activeSelf());
  // The start tip gives way to the tutorial tip of the level, which is TipView on level 7.
  ctl->ShowTipMoveTool();
  EXPECT_FALSE(ctl->TipClickStart->activeSelf());
  // Kept in a local because dismissing the tip sets the controller's field to null.
  SceneObject* tip = ctl->TipView;
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->activeSelf());
  Press();  // 0.2 s later: the tip stays
  EXPECT_EQ(ctl->TipView, tip);
  // Ten frames on top of the click's 0.2 seconds make about 1.2, past the one-second lock. Passing
  // it only allows dismissal; the tip still waits for a press.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(ctl->tipsCancellable());
  EXPECT_EQ(ctl->TipView, tip);  // not pressed yet
  Press();
  EXPECT_EQ(ctl->TipView, nullptr);
  EXPECT_NE(ctl->TipTutorial1, nullptr);  // inactive tips are left alone
}

TEST_F(CuttingSceneTest, OtherLevelsShowNoTutorialTip) {
  Load(3);
  ctl->ShowTipMoveTool();
  for (SceneObject* t : {ctl->TipTutorial1, ctl->TipTutorial2, ctl->TipTutorial3, ctl->TipView}) EXPECT_FALSE(t->activeSelf());
  // 1.5 seconds would be enough on level 7, but with no tip shown nothing becomes cancellable.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_FALSE(ctl->tipsCancellable());
}

TEST_F(CuttingSceneTest, ViewChangesSwitchPartsLookProfileAndCamera) {
  Load();
  // The baseline for the backdrop: a view change swaps visible parts, so the stored picture has to
  // be rendered once more.
  int renders = bg->renderCount();
  ctl->ChangeViewToRight();
  EXPECT_EQ(ctl->Orientation, CuttingOrientation::Right);
  EXPECT_FALSE(elements->CarriageFront->activeSelf());
  EXPECT_TRUE(elements->CarriageRight->activeSelf());
  EXPECT_FALSE(elements->TailStock->activeSelf());
  EXPECT_EQ(tool->ToolOrientation, CuttingOrientation::Right);
  EXPECT_EQ(profile->Orientation, CuttingOrientation::Right);
  EXPECT_TRUE(profile->WoodMaterial->IsTransparent);
  Vec3 right = camCtl->transform().position();
  // The backdrop and the button catch up during a frame, whereas the parts, tool, profile and
  // camera above have changed within the call itself.
  Frame();
  EXPECT_EQ(bg->renderCount(), renders + 1);
  EXPECT_TRUE(pushed->isOn);  // the see-through button follows the material

  ctl->ChangeViewToLeft();
  EXPECT_EQ(camCtl->transform().position(), right);  // the left view shares the right placement
  EXPECT_EQ(profile->Orientation, CuttingOrientation::Left);

  ctl->ChangeViewToFront();
  EXPECT_TRUE(elements->CarriageFront->activeSelf());
  EXPECT_FALSE(elements->CarriageRight->activeSelf());
  EXPECT_TRUE(elements->TailStock->activeSelf());
  EXPECT_FALSE(profile->WoodMaterial->IsTransparent);
  EXPECT_EQ(camCtl->transform().position().z, -20);
  // In the front view the material starts opaque and the switch simply toggles it. The button is
  // never set here; it takes its state from the material in the next frame.
  ctl->SetTransparentOnOff();
  EXPECT_TRUE(profile->WoodMaterial->IsTransparent);
  Frame();
  EXPECT_TRUE(pushed->isOn);
  ctl->SetTransparentOnOff();
  Frame();
  EXPECT_FALSE(pushed->isOn);
}

TEST_F(CuttingSceneTest, PreviewHidesTheSceneAndBackRestoresIt) {
  Load();
  // A side view makes the wood see-through, so both the switch to opaque for the preview and the
  // return to see-through can be observed.
  ctl->ChangeViewToRight();
  ctl->Preview();
  EXPECT_FALSE(profile->WoodMaterial->IsTransparent);  // the preview always shows the wood
  EXPECT_FALSE(ctl->sceneObject()->activeSelf());
  // The controller remembers the objects it hid so that it can show exactly those again. Objects
  // already inactive, such as the tools of a stopped lathe, must not get on this list, or
  // returning would reveal them.
  size_t hidden = ctl->ActiveObjects.size();
  EXPECT_GT(hidden, 5u);
  Frame();  // the preview scene loads at the end of the frame and starts in the next
  Frame();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(GlobalSceneController::Get().CurrentSceneControllerName, "PreviewSceneController");
  // The preview holds a link back to this controller, which is how its Back can wake the hidden
  // scene.
  EXPECT_EQ(preview->CuttingSceneController, ctl);
  EXPECT_EQ(preview->WoodProfile->Points, profile->Points);
  preview->Back();
  EXPECT_TRUE(ctl->sceneObject()->activeSelf());
  EXPECT_TRUE(profile->WoodMaterial->IsTransparent);  // side view: see-through again
  Frame();
  EXPECT_EQ(engine.scenes.GetSceneByName("Preview"), nullptr);

  // A second preview collects the roots again; showing them twice is harmless.
  ctl->Preview();
  // The list is not emptied on return, so the second preview adds the same objects again and the
  // count doubles.
  EXPECT_EQ(ctl->ActiveObjects.size(), 2 * hidden);
  ctl->ReturnFromOtherSceneMode();
  ctl->ReturnFromOtherSceneMode();
  EXPECT_TRUE(ctl->sceneObject()->activeSelf());
  EXPECT_FALSE(tools->activeSelf());  // the stopped lathe's tools were hidden before and stay so
}

TEST_F(CuttingSceneTest, PaintingStoresThePieceAndAnUnknownSceneKeepsTheTurning) {
  Load();
  // The notch at (2, -0.5) makes the outline recognisable, so the stored piece can be told from a
  // fresh blank.
  profile->ReplaceAllPoints({{0, 0}, {0, -1}, {2, -0.5f}, {5, -1}, {5, 0}});
  ctl->SetTransparentOnOff();
  Log::Capture log;
  // No scene named Painting is registered here. The piece is stored and the wood made opaque all
  // the same, the request is logged, and the turning scene stays loaded and active.
  ctl->Painting();
  EXPECT_FALSE(profile->WoodMaterial->IsTransparent);
  auto stored = GlobalSceneController::Get().CurrentWoodProfile;
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->Points.size(), 5u);
  EXPECT_EQ(stored->Points[2], Vec2(2, -0.5f));
  EXPECT_TRUE(log.Contains("Painting"));
  Frame();
  EXPECT_NE(engine.scenes.GetSceneByName("Cutting"), nullptr);
  EXPECT_TRUE(ctl->isActiveAndEnabled());
}

TEST_F(CuttingSceneTest, BackAsksFirstAndConfirmingGoesToTheMenu) {
  Load();
  ctl->BackToMenu();
  EXPECT_TRUE(ctl->AreYouSureDialog->activeSelf());
  ctl->BackCancel();
  EXPECT_FALSE(ctl->AreYouSureDialog->activeSelf());
  EXPECT_EQ(menuLoads, 0);
  // Confirming works without the dialog being open. The piece is stored within the call, while the
  // menu replaces the scene only in the next frame.
  ctl->BackOK();
  EXPECT_NE(GlobalSceneController::Get().CurrentWoodProfile, nullptr);
  Frame();
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(engine.scenes.GetSceneByName("Cutting"), nullptr);
}

TEST_F(CuttingSceneTest, NoWoodLeftEndsTheSceneOnce) {
  Load();
  // Every point lies on the axis, so the radius is 0 along the whole length and nothing is left to
  // cut.
  profile->ReplaceAllPoints({{0, 0}, {2.5f, 0}, {5, 0}});
  Frame();
  auto stored = GlobalSceneController::Get().CurrentWoodProfile;
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Points.size(), 3u);
  // A further frame would expose a second request, as menuLoads would then be 2.
  Frame();
  EXPECT_EQ(menuLoads, 1);
}

// Only the wood profile is linked and no menu is registered, so the controller must run its frames
// with its other links null and survive a scene change that cannot happen.
TEST(CuttingSceneNoMenu, NoWoodLeftWithoutAMenuAsksOnceAndKeepsTurning) {
  Engine engine;
  WoodProfile* profile = nullptr;
  engine.scenes.Register("Cutting", [&](Scene& s) {
    profile = s.CreateObject("Wood")->AddComponent<WoodProfile>();
    s.CreateObject("Controller")->AddComponent<CuttingSceneController>()->WoodProfile = profile;
  });
  engine.scenes.LoadScene("Cutting");
  engine.scenes.ApplyPending();
  engine.Frame(0.02f);
  // Capturing starts after the first frame, which keeps lines from the start-up out of the count.
  Log::Capture log;
  profile->ReplaceAllPoints({{0, 0}, {5, 0}});
  // The piece stays empty through all five frames, so asking again in each would log MainMenu five
  // times instead of once.
  for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
  int lines = 0;
  for (auto& l : log.lines())
    if (l.find("MainMenu") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_NE(engine.scenes.GetSceneByName("Cutting"), nullptr);
}

}  // namespace

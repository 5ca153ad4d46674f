/*
 * Checks a component that renders one scene layer into a texture, shows that texture as a backdrop
 * and switches the layer's own renderers off. The fixture builds a small scene and installs a
 * render hook in place of a real backend; the tests then step the engine frame by frame and
 * compare the hook's render tally with the component's own count. Rendering happens inside a
 * frame, so a test has to run one after a refresh request before it looks at the picture. A last,
 * separate test covers copying camera settings between objects.
 */
#include "presentation/AutoBackground.h"

#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace qh;

namespace {

// A layer index, not a mask: the fixture shifts it, so 8 becomes the mask 256.
constexpr int kPropLayer = 8;

// A scene with a main camera, one prop on the backdrop layer and one live object; the render
// hook plays the backend: every enabled camera with a target gets a picture of its clear colour.
class AutoBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen = {320, 180, 96};
    // A disabled camera still gets a picture when it has a render request, which is how the
    // backdrop camera is served here. The main camera is given no target by the fixture, so it
    // does not add to targetRenders.
    engine.onRender = [this](Engine& e) {
      for (Camera* c : e.FindObjectsOfType<Camera>())
        if ((c->enabled || c->renderRequests > 0) && c->targetTexture) {
          // Clearing the request makes it good for one picture; left standing, it would raise
          // targetRenders again on the next frame.
          c->renderRequests = 0;
          auto t = std::make_shared<Texture>(c->targetTexture->width, c->targetTexture->height);
          t->Fill(Rgba32::From(c->backgroundColor));
          c->targetTexture->readback = t;
          ++targetRenders;
          // Samples whether the prop's renderer is on at the moment of rendering. The flag stays
          // true once set, so a test interested in a later render must reset it first.
          propDrawnIntoTarget = propDrawnIntoTarget || prop->enabled;
        }
    };
    engine.scenes.Register("S", [this](Scene& s) {
      SceneObject* cam = s.CreateObject("Main Camera");
      cam->transform.SetPosition({-0.55f, -0.61f, -20});
      camera = cam->AddComponent<Camera>();
      camera->backgroundColor = {0, 0.5f, 1, 1};
      SceneObject* p = s.CreateObject("Bed");
      p->layer = kPropLayer;
      prop = p->AddComponent<MeshRenderer>();
      live = s.CreateObject("Piece")->AddComponent<MeshRenderer>();
      SceneObject* bg = s.CreateObject("Background");
      ab = bg->AddComponent<AutoBackground>();
      // These settings are assigned after the component is added but before the first frame, when
      // the first backdrop is made; a test can still change them until then.
      ab->Camera = camera;
      ab->BackgroundLayer = 1u << kPropLayer;
    });
    engine.scenes.LoadScene("S");
    // The scene callback has run once this returns, so the raw pointers below are set before a
    // test body uses them.
    engine.scenes.ApplyPending();
  }
  void Frame() { engine.Frame(0.02f); }

  Engine engine;
  Camera* camera = nullptr;
  MeshRenderer* prop = nullptr;
  MeshRenderer* live = nullptr;
  AutoBackground* ab = nullptr;
  int targetRenders = 0;
  bool propDrawnIntoTarget = false;
};

TEST_F(AutoBackgroundTest, StartRendersOnceThenSwitchesTheLayerOff) {
  EXPECT_EQ(ab->GetCurrentPicture(), nullptr);
  Frame();
  EXPECT_EQ(targetRenders, 1);
  EXPECT_TRUE(propDrawnIntoTarget);
  EXPECT_EQ(ab->renderCount(), 1);
  EXPECT_FALSE(prop->enabled);
  // This object keeps its default layer, which is outside the mask, so it stays on.
  EXPECT_TRUE(live->enabled);
  ASSERT_NE(ab->backgroundGO, nullptr);
  EXPECT_TRUE(ab->backgroundGO->activeSelf());
  ASSERT_NE(ab->backgroundCamera, nullptr);
  EXPECT_FALSE(ab->backgroundCamera->enabled);
  EXPECT_EQ(ab->backgroundCamera->cullingMask, 1u << kPropLayer);
  EXPECT_EQ(ab->backgroundCamera->depth, camera->depth + 1);
  EXPECT_EQ(ab->renderTexture->width, 320);
  EXPECT_EQ(ab->renderTexture->height, 180);
  // The backdrop shows what was rendered, and the saved picture is a copy of it.
  EXPECT_EQ(ab->renderMaterial->mainTexture, ab->renderTexture->readback);
  auto pic = ab->GetCurrentPicture();
  ASSERT_NE(pic, nullptr);
  EXPECT_NE(pic, ab->renderTexture->readback);
  // The clear colour's blue is 1, which becomes 255 in the picture.
  EXPECT_EQ(pic->GetPixel32(10, 10).b, 255);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(targetRenders, 1);  // nothing is drawn into the backdrop between refreshes
}

TEST_F(AutoBackgroundTest, RefreshFollowsTheCameraAndRendersAgain) {
  Frame();
  camera->transform().SetPosition({2.34f, -1.1f, -12});
  camera->transform().SetEulerAngles({0, 0, 90});
  camera->backgroundColor = {1, 0, 0, 1};
  ab->RefreshImage();
  EXPECT_TRUE(prop->enabled);  // on while the backdrop is drawn
  EXPECT_TRUE(ab->renderPending());
  Frame();
  EXPECT_EQ(targetRenders, 2);
  EXPECT_FALSE(prop->enabled);
  Vec3 p = ab->backgroundGO->transform.position();
  EXPECT_FLOAT_EQ(p.x, 2.34f);
  EXPECT_FLOAT_EQ(p.z, -12);
  EXPECT_NEAR(Quat::Angle(ab->backgroundGO->transform.rotation(), camera->transform().rotation()), 0, 1e-3f);
  // Red shows that the new clear colour reached the backdrop camera too; the first picture had red
  // 0.
  EXPECT_EQ(ab->GetCurrentPicture()->GetPixel32(0, 0).r, 255);
}

TEST_F(AutoBackgroundTest, BackdropQuadFillsTheMainCamerasView) {
  camera->transform().SetEulerAngles({0, 0, 90});  // also for the rolled side-view camera
  Frame();
  ab->RefreshImage();
  Frame();
  ASSERT_NE(ab->backgroundImage, nullptr);
  const Transform& quad = ab->backgroundImage->transform;
  // Local corners of the quad and the pixels they must land on at 320 by 180. Two opposite corners
  // alone would also accept a quad mirrored across that diagonal; the third rules this out.
  const struct {
    Vec3 local;
    Vec2 pixel;
  } corners[] = {{{-0.5f, -0.5f, 0}, {0, 0}}, {{0.5f, 0.5f, 0}, {320, 180}}, {{-0.5f, 0.5f, 0}, {0, 180}}};
  for (auto c : corners) {
    Vec3 s = camera->WorldToScreenPoint(quad.TransformPoint(c.local));
    EXPECT_NEAR(s.x, c.pixel.x, 0.05f);
    EXPECT_NEAR(s.y, c.pixel.y, 0.05f);
    EXPECT_LT(s.z, camera->farClip);  // in front of the far plane, behind everything live
  }
  EXPECT_EQ(ab->renderMaterial->mainTexture, ab->renderTexture->readback);
}

TEST_F(AutoBackgroundTest, DisableShowsTheLayerLiveAndEnableHidesItAgain) {
  Frame();
  ab->DisableAutoBackground();
  EXPECT_FALSE(ab->backgroundGO->activeSelf());
  EXPECT_TRUE(prop->enabled);
  // A frame run with the backdrop off must not hide the layer again.
  Frame();
  EXPECT_TRUE(prop->enabled);
  ab->EnableAutoBackground();
  EXPECT_TRUE(ab->backgroundGO->activeSelf());
  // No frame runs in between, so the layer must be hidden within the call itself.
  EXPECT_FALSE(prop->enabled);
}

TEST_F(AutoBackgroundTest, WithoutAutoSwitchTheLayerIsNeverTouched) {
  // Set ahead of the first frame, because that frame would otherwise already switch the prop off.
  ab->autoEnableLayerObjects = false;
  prop->enabled = true;
  Frame();
  ab->RefreshImage();
  Frame();
  ab->DisableAutoBackground();
  ab->EnableAutoBackground();
  EXPECT_TRUE(prop->enabled);
  // One render from the first frame and one from the refresh; turning the backdrop off and on adds
  // none.
  EXPECT_EQ(ab->renderCount(), 2);
  EXPECT_EQ(targetRenders, 2);
}

// The expected count climbs by one per visible change: 1 at the start, 2 after the move, 3 after
// the turn, 4 after hiding, 5 after showing.
TEST_F(AutoBackgroundTest, AWatchedPropThatMovesOrIsShownOrHiddenIsDrawnAgainOnce) {
  Frame();
  SceneObject& bed = *prop->sceneObject();
  ab->RedrawWhenMoved(bed);
  ab->RedrawWhenMoved(bed);  // watched once however often asked
  Frame();
  EXPECT_EQ(ab->renderCount(), 1) << "standing still, it needs no new picture";
  bed.transform.SetPosition({0.5f, 0, 0});
  propDrawnIntoTarget = false;
  Frame();
  EXPECT_EQ(ab->renderCount(), 2);
  EXPECT_TRUE(propDrawnIntoTarget);
  EXPECT_FALSE(prop->enabled);
  // A redraw itself turns the prop's renderer on and off. These idle frames make sure that is not
  // taken for a change, which would cause endless redraws.
  Frame();
  Frame();
  EXPECT_EQ(ab->renderCount(), 2);
  bed.transform.SetEulerAngles({0, 0, 10});
  Frame();
  EXPECT_EQ(ab->renderCount(), 3);
  // Hiding it takes it out of the picture; where it goes while hidden does not matter.
  bed.SetActive(false);
  Frame();
  EXPECT_EQ(ab->renderCount(), 4);
  bed.transform.SetPosition({-1, 0, 0});
  Frame();
  EXPECT_EQ(ab->renderCount(), 4);
  // It reappears at the place it was moved to while hidden, and a single redraw covers both
  // changes.
  bed.SetActive(true);
  Frame();
  EXPECT_EQ(ab->renderCount(), 5);
  // With the backdrop off the layer is drawn live: a move asks for nothing.
  ab->DisableAutoBackground();
  bed.transform.SetPosition({2, 0, 0});
  Frame();
  EXPECT_EQ(ab->renderCount(), 5);
  EXPECT_TRUE(prop->enabled);
  // Matches renderCount, so no counted render was skipped or drawn twice by the hook.
  EXPECT_EQ(targetRenders, 5);
}

// The target starts without a camera, so the first call has to add one; the second call must find
// it and overwrite its values. Four fields stand in for the settings.
TEST(AutoBackgroundCopy, CopyComponentCopiesEverySettingOntoAnExistingOrNewCamera) {
  Engine engine;
  // An empty scene is enough, since the objects are created directly and no frame is run.
  engine.scenes.Register("S", [](Scene&) {});
  engine.scenes.LoadScene("S");
  engine.scenes.ApplyPending();
  Scene* s = engine.scenes.activeScene();
  Camera* src = s->CreateObject("A")->AddComponent<Camera>();
  src->fieldOfView = 33;
  src->cullingMask = 5;
  src->clearFlags = CameraClear::Depth;
  src->postProcessProfile = "Warm";
  SceneObject* dst = s->CreateObject("B");
  Camera* c = AutoBackground::CopyComponent(*src, *dst);
  EXPECT_EQ(dst->GetComponent<Camera>(), c);
  EXPECT_EQ(c->fieldOfView, 33);
  EXPECT_EQ(c->cullingMask, 5u);
  EXPECT_EQ(c->clearFlags, CameraClear::Depth);
  EXPECT_EQ(c->postProcessProfile, "Warm");
  src->fieldOfView = 50;
  EXPECT_EQ(AutoBackground::CopyComponent(*src, *dst), c);  // reused, not added again
  EXPECT_EQ(c->fieldOfView, 50);
  EXPECT_EQ(dst->GetComponents<Camera>().size(), 1u);
}

}  // namespace

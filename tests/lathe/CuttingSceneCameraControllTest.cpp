/*
 * Drives the camera controller through a small scene and checks where it puts the camera for each
 * view, and how it glides when the piece changes size. Placing the camera for a view is immediate,
 * while a correction starts a one-second glide on the EasingAlongLine beside it. During a glide
 * the AutoBackground is switched off and its parts are drawn live; afterwards it is rendered anew.
 * Each test calls Build first, then changes the piece with Blank and moves time on with Frame.
 */
#include "lathe/CuttingSceneCameraControll.h"

#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "geometry/Easing.h"
#include "presentation/AutoBackground.h"
#include "profile/WoodProfile.h"

using namespace qh;

namespace {

class CameraControllTest : public ::testing::Test {
 protected:
  // The scene builder fills the fixture's pointers, so they are usable only after Build. The blank
  // is set after the first frame, which makes it the outline every test starts from: length 5,
  // radius 2. Without a background, bg stays null.
  void Build(bool withBackground) {
    engine.scenes.Register("Cutting", [this, withBackground](Scene& s) {
      SceneObject* cam = s.CreateObject("Main Camera");
      camera = cam->AddComponent<Camera>();
      easing = cam->AddComponent<EasingAlongLine>();
      // Linear easing makes the position proportional to the time passed, so a test can compute it
      // in the middle of a glide.
      easing->Ease = Ease::Linear;
      ctl = cam->AddComponent<CuttingSceneCameraControll>();
      SceneObject* piece = s.CreateObject("Wood");
      profile = piece->AddComponent<WoodProfile>();
      prop = s.CreateObject("Bed")->AddComponent<MeshRenderer>();
      // Layer 8 matches the mask 1u << 8 below, which makes this object part of the backdrop and
      // lets its enabled flag show whether it is drawn live.
      prop->sceneObject()->layer = 8;
      if (withBackground) {
        bg = s.CreateObject("Background")->AddComponent<AutoBackground>();
        bg->Camera = camera;
        bg->BackgroundLayer = 1u << 8;
      }
    });
    engine.scenes.LoadScene("Cutting");
    engine.scenes.ApplyPending();
    Frame();
    Blank(5, 2);
  }
  // An uncut blank of the given length and radius.
  void Blank(float w, float r) { profile->ReplaceAllPoints({{0, 0}, {0, -r}, {w, -r}, {w, 0}}); }
  // Four default steps make exactly one second, the length of a glide, and 0.25 adds up without
  // rounding.
  void Frame(float dt = 0.25f) { engine.Frame(dt); }
  Vec3 CamPos() const { return camera->transform().position(); }

  Engine engine;
  Camera* camera = nullptr;
  EasingAlongLine* easing = nullptr;
  CuttingSceneCameraControll* ctl = nullptr;
  WoodProfile* profile = nullptr;
  MeshRenderer* prop = nullptr;
  AutoBackground* bg = nullptr;
};

TEST_F(CameraControllTest, FitValuesFollowThePiece) {
  Build(false);
  struct Case {
    float width, radius, frontY, sideX;
  };
  // The front height is 0.89 - radius but at most -0.61: radius 2 gives -1.11, while radius 1
  // would give -0.11 and is held at -0.61. The side position is width - 2.66, so 5 gives 2.34 and
  // 3 gives 0.34.
  const Case cases[] = {
      {5, 2, -1.11f, 2.34f},    // the camera 0.89 above the lowest point
      {5, 1, -0.61f, 2.34f},    // a thin piece: never above −0.61
      {3, 1.5f, -0.61f, 0.34f},
      {7.5f, 3, -2.11f, 4.84f},
  };
  for (const Case& c : cases) {
    Blank(c.width, c.radius);
    EXPECT_NEAR(ctl->GetCameraYPosForFrontOrientation(*profile), c.frontY, 1e-5f);
    EXPECT_NEAR(ctl->GetCameraXPosForFrontOrientation(*profile), c.sideX, 1e-5f);
  }
}

TEST_F(CameraControllTest, PlacementsPerView) {
  Build(false);
  ctl->ChangeCameraToFrontCutting(*profile);
  EXPECT_EQ(CamPos(), Vec3(-0.55f, ctl->GetCameraYPosForFrontOrientation(*profile), -20));
  EXPECT_NEAR(Quat::Angle(camera->transform().rotation(), Quat::identity()), 0, 1e-3f);
  ctl->ChangeCameraToRightCutting(*profile);
  Vec3 right = CamPos();
  Quat rightRot = camera->transform().rotation();
  EXPECT_NEAR(right.x, 2.34f, 1e-5f);
  EXPECT_EQ(right.y, -1.1f);
  EXPECT_EQ(right.z, -12);
  EXPECT_NEAR(Quat::Angle(rightRot, Quat::Euler(0, 0, 90)), 0, 1e-3f);
  // Going through the front view moves the camera away first; otherwise the left view would match
  // the right one even if it did nothing.
  ctl->ChangeCameraToFrontCutting(*profile);
  ctl->ChangeCameraToLeftCutting(*profile);
  EXPECT_EQ(CamPos(), right);  // the left view shares the right view's placement
  EXPECT_NEAR(Quat::Angle(camera->transform().rotation(), rightRot), 0, 1e-4f);
  EXPECT_FALSE(easing->IsRunning);
}

TEST_F(CameraControllTest, FrontGlideRunsOneSecondWithTheBackdropOff) {
  Build(true);
  ctl->ChangeCameraToFrontCutting(*profile);
  Frame();
  ctl->CorrectCameraToWoodProfileFront(*profile);
  EXPECT_FALSE(easing->IsRunning);  // the height already fits exactly
  // Counted after the backdrop's first frames, so the check at the end sees only the render caused
  // by the glide.
  int renders = bg->renderCount();

  Blank(5, 2.5f);  // a deeper piece: the camera must go down by 0.5
  ctl->CorrectCameraToWoodProfileFront(*profile);
  ASSERT_TRUE(easing->IsRunning);
  EXPECT_EQ(easing->Duration, 1);
  EXPECT_FALSE(easing->ChangeRotation);
  EXPECT_FALSE(bg->backgroundGO->activeSelf());
  EXPECT_TRUE(prop->enabled);  // drawn live while gliding
  EXPECT_EQ(easing->EndPosition.x, -0.55f);
  EXPECT_NEAR(easing->EndPosition.y, -1.61f, 1e-5f);
  EXPECT_EQ(easing->EndPosition.z, -20);

  Blank(5, 3);  // changes during the glide wait for the next correction after it
  ctl->CorrectCameraToWoodProfileFront(*profile);
  EXPECT_NEAR(easing->EndPosition.y, -1.61f, 1e-5f);

  // Three steps cover 0.75 of the way: -1.11 - 0.5 * 0.75 = -1.485. The fourth ends the glide.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(easing->IsRunning);
  EXPECT_NEAR(CamPos().y, -1.11f - 0.5f * 0.75f, 1e-4f);
  Frame();
  EXPECT_FALSE(easing->IsRunning);
  EXPECT_NEAR(CamPos().y, -1.61f, 1e-5f);
  EXPECT_EQ(CamPos().x, -0.55f);
  EXPECT_TRUE(bg->backgroundGO->activeSelf());
  EXPECT_EQ(bg->renderCount(), renders + 1);
  EXPECT_FALSE(prop->enabled);

  // Radius 3 was ignored during the glide and is picked up only by this new call: 0.89 - 3 =
  // -2.11.
  ctl->CorrectCameraToWoodProfileFront(*profile);
  EXPECT_TRUE(easing->IsRunning);
  EXPECT_NEAR(easing->EndPosition.y, -2.11f, 1e-5f);
}

TEST_F(CameraControllTest, SideGlideMovesOnlyXAndWorksWithoutABackdrop) {
  Build(false);
  ctl->ChangeCameraToRightCutting(*profile);
  // The piece is shorter by only 0.0001, yet the target moves from 2.34 to 2.3399 and a glide
  // starts; there is no dead zone of that size.
  profile->ReplaceAllPoints({{0, 0}, {0, -2}, {4.9999f, -2}, {4.9999f, 0}});
  ctl->CorrectCameraToWoodProfileLeft(*profile);  // the smallest difference starts a glide
  ASSERT_TRUE(easing->IsRunning);
  EXPECT_NEAR(easing->EndPosition.x, 2.3399f, 1e-5f);
  EXPECT_EQ(easing->EndPosition.y, -1.1f);
  EXPECT_EQ(easing->EndPosition.z, -12);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_FALSE(easing->IsRunning);
  EXPECT_NEAR(CamPos().x, 2.3399f, 1e-5f);
}

TEST_F(CameraControllTest, ViewChangeDuringAGlidePlacesTheCameraForTheNewView) {
  Build(true);
  ctl->ChangeCameraToFrontCutting(*profile);
  Frame();
  Blank(5, 2.5f);
  ctl->CorrectCameraToWoodProfileFront(*profile);
  ASSERT_TRUE(easing->IsRunning);
  Frame();
  // Placing the camera must also stop the running glide and bring the backdrop back at once,
  // without waiting for the glide's end.
  ctl->ChangeCameraToRightCutting(*profile);
  EXPECT_FALSE(easing->IsRunning);
  EXPECT_TRUE(bg->backgroundGO->activeSelf());
  // Five steps are 1.25 seconds, longer than a whole glide, so one still running would have pulled
  // the camera towards the front view's target by now.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NEAR(CamPos().x, 2.34f, 1e-5f);
  EXPECT_EQ(CamPos().y, -1.1f);
  EXPECT_EQ(CamPos().z, -12);
}

}  // namespace

// The turning scene as built for the game, played headless with scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "control/Knob.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "lathe/CuttingSceneCameraControll.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/Lathe.h"
#include "lathe/ScobsGenerator.h"
#include "presentation/AutoBackground.h"
#include "profile/ProfileVolume.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"
#include "render/WoodMaterial.h"
#include "scenes/ScriptPlayer.h"
#include "scenes/TurningLayout.h"
#include "scenes/TurningScenes.h"
#include "scenes/TurningUi.h"
#include "scenes/WideViewFieldOfView.h"
#include "support/TurningSceneFixture.h"

using namespace qh;

namespace {

float Volume(const WoodProfile& p) { return static_cast<float>(ProfileVolume(p)); }

class CuttingFlow : public qh::testing::TurningSceneFixture {
 protected:
  void SetUp() override {
    TurningSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    motion = ctl->Tool->GetComponent<MoveToolByMouse>();
    scobs = ctl->Tool->GetComponent<ScobsGenerator>();
  }
  // Start the lathe, take the narrow chisel and push it up into the middle of the piece.
  void StartAndCut(float seconds) {
    std::ostringstream s;
    s << "click StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\npress 0.5 0.1\nmove 0.55 0.2\n"
         "wait 0.2\nmove 0.6 0.6\nwait "
      << seconds << "\n";
    Play(s.str());
  }

  MoveToolByMouse* motion = nullptr;
  ScobsGenerator* scobs = nullptr;
};

TEST_F(CuttingFlow, ChiselCutsAGrooveWithShavingsAndSound) {
  const float before = Volume(*ctl->WoodProfile);
  EXPECT_FALSE(ctl->ToolsGO->activeSelf());
  StartAndCut(2.5f);
  EXPECT_TRUE(ctl->Lathe->IsRunning);
  EXPECT_EQ(ctl->Tool->ToolTypeSelect, ToolTypeEnum::Narrow);
  EXPECT_LT(Volume(*ctl->WoodProfile), before - 0.2f);
  EXPECT_FALSE(motion->cuttingPoints.empty());
  EXPECT_TRUE(scobs->isCutting);
  EXPECT_GT(scobs->ParticleGenerator->particleCount(), 20);
  auto* cutSound = ctl->Tool->GetComponent<AudioSource>();
  EXPECT_TRUE(cutSound->isPlaying());
  // Holding still in the wood: no motion, no shavings, no sound.
  Play("release\nwait 0.1\n");
  EXPECT_FALSE(scobs->isCutting);
  EXPECT_FALSE(cutSound->isPlaying());
  // The piece's rendering follows: the camera still frames it in the front view.
  EXPECT_EQ(Camera::main(engine)->transform().position().z, -20);
}

// In a side view the chisel starts in front of the end face on the half of the piece that
// holds the wood: pushed straight at the face it cuts it, in both side views.
TEST_F(CuttingFlow, SideViewChiselPushedStraightAtTheFaceCutsIt) {
  for (const char* view : {"ChangeViewToRight", "ChangeViewToLeft"}) {
    SCOPED_TRACE(view);
    const float before = Volume(*ctl->WoodProfile);
    Play(std::string("click ") + view + "\nwait 0.1\nclick StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\n"
         "wait 0.2\npress 0.8 0.2\nmove 0.8 0.25\nwait 0.2\nmove 0.8 0.6\nwait 1.5\n");
    EXPECT_LT(Volume(*ctl->WoodProfile), before - 0.05f);
    Play("release\nclick StartStopLathe\nwait 0.1\n");
  }
}

TEST_F(CuttingFlow, StoppingTheLatheHidesTheToolAndSilencesTheCut) {
  StartAndCut(0.6f);
  auto* cutSound = ctl->Tool->GetComponent<AudioSource>();
  ASSERT_TRUE(cutSound->isPlaying());
  Play("release\nclick StartStopLathe\nwait 0.2\n");
  EXPECT_FALSE(ctl->Lathe->IsRunning);
  EXPECT_FALSE(ctl->ToolsGO->activeSelf());
  EXPECT_FALSE(cutSound->isPlaying());
}

TEST_F(CuttingFlow, ViewsSeeThroughAndPreviewByTheirControls) {
  Play("click ChangeViewToRight\nwait 0.1\n");
  EXPECT_EQ(ctl->Orientation, CuttingOrientation::Right);
  EXPECT_TRUE(ctl->WoodProfile->WoodMaterial->IsTransparent);
  Vec3 cam = Camera::main(engine)->transform().position();
  EXPECT_EQ(cam.z, -12);
  // The static workshop is drawn from the backdrop, rendered again for the new view.
  auto* backdrop = scene->FindObjectOfType<AutoBackground>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_GE(backdrop->renderCount(), 2);
  EXPECT_FALSE(scene->Find("Headstock")->GetComponent<MeshRenderer>()->enabled);
  Play("click SetTransparentOnOff\nwait 0.1\n");
  EXPECT_FALSE(ctl->WoodProfile->WoodMaterial->IsTransparent);
  Play("click ChangeViewToLeft\nwait 0.1\nclick Preview\nwait 0.2\n");
  Scene* preview = engine.scenes.GetSceneByName("Preview");
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(ctl->sceneObject()->activeSelf());
  EXPECT_EQ(GlobalSceneController::Get().CurrentSceneControllerName, "PreviewSceneController");
  Play("key Escape 0.05\nwait 0.2\n");  // the back key closes the preview
  EXPECT_EQ(engine.scenes.GetSceneByName("Preview"), nullptr);
  EXPECT_TRUE(ctl->sceneObject()->activeSelf());
  EXPECT_TRUE(ctl->WoodProfile->WoodMaterial->IsTransparent);  // back in a side view
  Play("click ChangeViewToFront\nwait 0.1\nclick Preview\nwait 0.2\nclick Back\nwait 0.2\n");
  EXPECT_EQ(engine.scenes.GetSceneByName("Preview"), nullptr);
  EXPECT_TRUE(ctl->sceneObject()->activeSelf());
  EXPECT_FALSE(ctl->WoodProfile->WoodMaterial->IsTransparent);  // the front view stays solid
}

TEST_F(CuttingFlow, BackAsksAndAMissingMenuLeavesTheSceneUsable) {
  Play("click BackToMenu\nwait 0.1\n");
  EXPECT_TRUE(ctl->AreYouSureDialog->activeSelf());
  Play("click BackCancel\nwait 0.1\n");
  EXPECT_FALSE(ctl->AreYouSureDialog->activeSelf());
  Log::Capture log;
  Play("click BackToMenu\nwait 0.1\nclick BackOK\nwait 0.1\nclick BackCancel\nclick Painting\nwait 0.1\n");
  EXPECT_TRUE(log.Contains("Scene 'MainMenu' is not registered"));
  EXPECT_TRUE(log.Contains("Scene 'Painting' is not registered"));
  EXPECT_NE(GlobalSceneController::Get().CurrentWoodProfile, nullptr);
  EXPECT_EQ(engine.scenes.GetSceneByName("Cutting"), scene);
  Play("click StartStopLathe\nwait 0.1\n");
  EXPECT_TRUE(ctl->Lathe->IsRunning);
  // The back key asks too, and a second press keeps turning.
  Play("key Escape 0.05\nwait 0.05\n");
  EXPECT_TRUE(ctl->AreYouSureDialog->activeSelf());
  Play("key Escape 0.05\nwait 0.05\n");
  EXPECT_FALSE(ctl->AreYouSureDialog->activeSelf());
}

TEST_F(CuttingFlow, KnobsFollowTheToolAndMoveIt) {
  Play("click StartStopLathe\nwait 0.2\n");
  auto* along = scene->Find("KnobLeftRight")->GetComponent<Knob>();
  auto* depth = scene->Find("KnobUpDown")->GetComponent<Knob>();
  Vec3 tool = ctl->Tool->transform().position();
  EXPECT_FLOAT_EQ(along->Value, std::min(std::max(tool.x, along->MinValue), along->MaxValue));
  EXPECT_FLOAT_EQ(depth->Value, std::min(std::max(tool.y, depth->MinValue), depth->MaxValue));
  // Grab the left-right knob's holder and turn it a quarter turn clockwise.
  auto* holder = along->HolderGO->GetComponent<RectTransform>();
  Vec2 h = holder->ScreenCenter();
  Vec2 c = along->sceneObject()->GetComponent<RectTransform>()->ScreenCenter();
  float r = (h - c).magnitude();
  auto frac = [&](Vec2 p) { return std::to_string(p.x / 1280) + " " + std::to_string(p.y / 720); };
  Vec2 right = c + Vec2(r, 0) * 1.0f;
  Vec2 mid = c + (Vec2(r, 0) + (h - c)).normalized() * r;
  Play("press " + frac(h) + "\nmove " + frac(mid) + "\nmove " + frac(right) + "\nwait 0.1\nrelease\nwait 0.1\n");
  Vec3 moved = ctl->Tool->transform().position();
  // A quarter turn from the lowest value; the other coordinate stays.
  EXPECT_NEAR(moved.x, along->MinValue + 0.25f * along->ValuePerTurn, 1e-4f);
  EXPECT_FLOAT_EQ(moved.y, tool.y);
  EXPECT_FLOAT_EQ(along->Value, moved.x);
}

// Narrower than 16:9 the camera widens its vertical view so that the sideways view stays the
// same: the whole piece stays beside the control strip on a portrait phone.
TEST_F(CuttingFlow, NarrowScreensKeepTheSidewaysViewOfAWideOne) {
  Camera* cam = Camera::main(engine);
  const float wide = cam->fieldOfView;
  EXPECT_FLOAT_EQ(WideViewFieldOfView::FieldOfViewFor(wide, 16.0f / 9, 2.4f), wide);
  engine.screen = {720, 1280, 96};
  Frame();
  auto halfWidth = [](float fov, float aspect) { return std::tan(fov * 0.5f * Mathf::Deg2Rad) * aspect; };
  EXPECT_NEAR(halfWidth(cam->fieldOfView, 720.0f / 1280), halfWidth(wide, 16.0f / 9), 1e-4f);
  // The backdrop is drawn again for the wider view.
  auto* backdrop = scene->FindObjectOfType<AutoBackground>();
  const int renders = backdrop->renderCount();
  engine.screen = {1280, 720, 96};
  Frame();
  EXPECT_FLOAT_EQ(cam->fieldOfView, wide);
  EXPECT_GT(backdrop->renderCount(), renders);
}

// The front view is framed beside the control strip, not under it: at 16:9, 19.5:9, 4:3 and in
// portrait the headstock's face with the front of its casing, the chuck, the piece and the
// tailstock's quill lie right of the strip and on the screen; the view is never narrower than
// the layout's, a pixel and its ray map into each other exactly, and the backdrop still fills
// the screen.
TEST_F(CuttingFlow, FrontViewKeepsTheLatheClearOfTheControlStrip) {
  Camera* cam = Camera::main(engine);
  auto* backdrop = scene->FindObjectOfType<AutoBackground>();
  RectTransform* strip = scene->Find("ControlStrip")->GetComponent<RectTransform>();
  // World points of an object's mesh whose local x passes `keep`.
  auto points = [&](const char* name, bool (*keep)(float)) {
    SceneObject* o = scene->Find(name);
    EXPECT_TRUE(o) << name;
    std::vector<Vec3> out;
    if (!o) return out;
    for (Vec3 v : o->GetComponent<MeshFilter>()->mesh->vertices)
      if (keep(v.x)) out.push_back(o->transform.TransformPoint(v));
    return out;
  };
  auto all = [](float) { return true; };
  // The headstock's face and the front 1.6 units of its casing, along its top and bottom edges.
  std::vector<Vec3> headstock;
  {
    const std::vector<Vec3> hs = points("Headstock", all);
    Vec3 lo = hs.at(0), hi = hs.at(0);
    for (Vec3 p : hs) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    for (float d : {0.0f, 0.8f, 1.6f})
      for (float y : {lo.y, hi.y}) headstock.push_back({hi.x - d, y, lo.z});
  }
  for (auto [w, h] : {std::pair{1920, 1080}, {2340, 1080}, {1440, 1080}, {720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine.screen = {w, h, 96};
    Frame();
    EXPECT_GE(cam->fieldOfView, TurningLayout::kFieldOfView);
    const float stripRight = strip->ScreenRect().xMax();
    EXPECT_NEAR(stripRight, kControlStripShare * static_cast<float>(w), 1.5f);
    for (const auto& [what, pts] : {std::pair{"headstock", headstock}, {"chuck", points("Chuck", all)},
                                    {"piece", points("Wood", all)},
                                    {"quill", points("TailStock", [](float x) { return x < 0.3f; })}}) {
      ASSERT_FALSE(pts.empty()) << what;
      float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
      for (Vec3 p : pts) {
        const Vec3 sp = cam->WorldToScreenPoint(p);
        lo = std::min(lo, sp.x), hi = std::max(hi, sp.x), bottom = std::min(bottom, sp.y), top = std::max(top, sp.y);
      }
      EXPECT_GT(lo, stripRight) << what << " reaches under the strip";
      EXPECT_LT(hi, static_cast<float>(w)) << what;
      if (std::string(what) == "piece") {
        EXPECT_TRUE(bottom > 0 && top < static_cast<float>(h)) << bottom << " " << top;
      }
    }
    // The screen and its pointer agree: a ray through a pixel comes back to that pixel.
    const Vec2 px{0.3f * static_cast<float>(w), 0.6f * static_cast<float>(h)};
    const Ray ray = cam->ScreenPointToRay(px);
    const Vec3 back = cam->WorldToScreenPoint(ray.origin + ray.direction * 19.75f);
    EXPECT_NEAR(back.x, px.x, 0.02f);
    EXPECT_NEAR(back.y, px.y, 0.02f);
    // The backdrop's quad covers the screen from corner to corner.
    Play("wait 0.1\n");
    ASSERT_TRUE(backdrop->backgroundImage);
    const Transform& quad = backdrop->backgroundImage->transform;
    const Vec3 a = cam->WorldToScreenPoint(quad.TransformPoint({-0.5f, -0.5f, 0}));
    const Vec3 b = cam->WorldToScreenPoint(quad.TransformPoint({0.5f, 0.5f, 0}));
    EXPECT_NEAR(a.x, 0, 1) << "backdrop";
    EXPECT_NEAR(a.y, 0, 1);
    EXPECT_NEAR(b.x, w, 1);
    EXPECT_NEAR(b.y, h, 1);
  }
}

// The preview draws its studio (the sweep and the piece's shadow on it, cast by a stand-in of
// the piece) once into the backdrop; live, only the piece is drawn. A new window shape draws
// the backdrop anew, and turning the piece about its axis needs no new backdrop.
TEST_F(CuttingFlow, PreviewDrawsItsStudioOnceIntoTheBackdrop) {
  Play("click Preview\nwait 0.3\n");
  Scene* preview = engine.scenes.GetSceneByName("Preview");
  ASSERT_NE(preview, nullptr);
  auto* backdrop = preview->FindObjectOfType<AutoBackground>(true);
  ASSERT_NE(backdrop, nullptr);
  SceneObject* wood = preview->Find("PreviewWood");
  SceneObject* standIn = preview->FindIncludingInactive("PreviewWoodInBackdrop");
  SceneObject* sweep = preview->FindIncludingInactive("StudioSweep");
  ASSERT_TRUE(wood && standIn && sweep);
  EXPECT_GE(backdrop->renderCount(), 1);
  EXPECT_TRUE(backdrop->backgroundGO->activeSelf());
  EXPECT_FALSE(sweep->GetComponent<MeshRenderer>()->enabled) << "the sweep is drawn live";
  EXPECT_FALSE(standIn->GetComponent<MeshRenderer>()->enabled);
  EXPECT_TRUE(wood->GetComponent<MeshRenderer>()->enabled);
  EXPECT_EQ(standIn->GetComponent<MeshFilter>()->mesh, wood->GetComponent<MeshFilter>()->mesh);
  EXPECT_TRUE(standIn->GetComponent<MeshRenderer>()->castShadows);
  EXPECT_EQ(standIn->transform.position(), wood->transform.position());
  const int renders = backdrop->renderCount();
  wood->transform.Rotate({40, 0, 0});  // as a drag turns it
  Play("wait 0.1\n");
  EXPECT_EQ(backdrop->renderCount(), renders);
  engine.screen = {1440, 1080, 96};
  Play("wait 0.1\n");
  EXPECT_GT(backdrop->renderCount(), renders);
  EXPECT_TRUE(backdrop->backgroundGO->activeSelf());
}

// The glide that fits the camera to a changed piece switches the backdrop off; when it ends
// the backdrop is drawn anew for the new place and shown again, the workshop off the live view.
TEST_F(CuttingFlow, BackdropReturnsAfterEachCameraGlide) {
  auto* backdrop = scene->FindObjectOfType<AutoBackground>();
  auto* headstock = scene->Find("Headstock")->GetComponent<MeshRenderer>();
  Camera* cam = Camera::main(engine);
  for (float radius : {2.4f, 1.9f}) {  // thicker than 1.5: the front height follows the radius
    SCOPED_TRACE(radius);
    const float w = ctl->WoodProfile->Width;
    ctl->WoodProfile->ReplaceAllPoints({{0, 0}, {0, -radius}, {w, -radius}, {w, 0}});
    Play("wait 0.2\n");
    ASSERT_FALSE(backdrop->backgroundGO->activeSelf()) << "no glide started";
    EXPECT_TRUE(headstock->enabled) << "the workshop is drawn live while the camera glides";
    const int renders = backdrop->renderCount();
    Play("wait 1.2\n");
    EXPECT_FLOAT_EQ(cam->transform().position().y, ctl->CuttingSceneCameraControll->GetCameraYPosForFrontOrientation(*ctl->WoodProfile));
    EXPECT_TRUE(backdrop->backgroundGO->activeSelf()) << "the backdrop did not come back";
    EXPECT_GT(backdrop->renderCount(), renders);
    EXPECT_FALSE(headstock->enabled);
    EXPECT_EQ(backdrop->backgroundGO->transform.position(), cam->transform().position());
  }
}

// Any change of the window's shape, narrower or wider, gives the backdrop a texture of the
// new size, so its camera sees what the main camera sees.
TEST_F(CuttingFlow, BackdropFollowsTheWindowsShape) {
  auto* backdrop = scene->FindObjectOfType<AutoBackground>();
  Camera* cam = Camera::main(engine);
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{2340, 1080}, std::pair{1920, 1080}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const int renders = backdrop->renderCount();
    engine.screen = {w, h, 96};
    Frame();
    Frame();
    ASSERT_TRUE(backdrop->renderTexture);
    EXPECT_EQ(backdrop->renderTexture->width, w);
    EXPECT_EQ(backdrop->renderTexture->height, h);
    EXPECT_EQ(backdrop->backgroundCamera->targetTexture, backdrop->renderTexture);
    EXPECT_FLOAT_EQ(backdrop->backgroundCamera->aspect(), cam->aspect());
    EXPECT_FLOAT_EQ(backdrop->backgroundCamera->fieldOfView, cam->fieldOfView);
    EXPECT_GT(backdrop->renderCount(), renders);
    ASSERT_TRUE(backdrop->renderTexture->readback);
    EXPECT_EQ(backdrop->renderTexture->readback->width(), w);
  }
}

// The knobs on thick blanks, in every view: each shows where the tool really stands, its two
// turns reach from clear of the blank to the axis and along the whole piece, holding a knob
// without turning it leaves tool and piece alone, and turning it shapes the outer wood.
class CuttingFlowKnobs : public CuttingFlow, public ::testing::WithParamInterface<int> {
 protected:
  CuttingFlowKnobs() { level = GetParam(); }
  std::string Fraction(Vec2 p) const {
    return std::to_string(p.x / static_cast<float>(engine.screen.width)) + " " +
           std::to_string(p.y / static_cast<float>(engine.screen.height));
  }
  static Vec2 Center(Knob* k) { return k->sceneObject()->GetComponent<RectTransform>()->ScreenCenter(); }
  static Vec2 Holder(Knob* k) { return k->HolderGO->GetComponent<RectTransform>()->ScreenCenter(); }
  // Press the holder, turn it by `turns` (clockwise when positive) in steps of 0.01 turn
  // a frame, hold still for `holdSeconds`, release.
  void Turn(Knob* k, float turns, float holdSeconds = 0) {
    Vec2 c = Center(k), h = Holder(k);
    float r = (h - c).magnitude();
    float a0 = std::atan2(h.x - c.x, h.y - c.y);
    std::string script = "press " + Fraction(h) + "\n";
    int steps = static_cast<int>(std::lround(std::fabs(turns) / 0.01f));
    for (int i = 1; i <= steps; ++i) {
      float a = a0 + 2 * Mathf::PI * turns * static_cast<float>(i) / static_cast<float>(steps);
      script += "move " + Fraction(c + Vec2{std::sin(a), std::cos(a)} * r) + "\nwait 0.0167\n";
    }
    script += "wait " + std::to_string(holdSeconds) + "\nrelease\nwait 0.05\n";
    Play(script);
  }
};

TEST_P(CuttingFlowKnobs, KnobsSpanTheBlankAndAGrabAloneMovesNothing) {
  Play("click StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.1\n");
  auto* along = scene->Find("KnobLeftRight")->GetComponent<Knob>();
  auto* depth = scene->Find("KnobUpDown")->GetComponent<Knob>();
  const Tool& tool = *ctl->Tool;
  const float radius = ctl->WoodProfile->Height;
  const float left = ctl->WoodProfile->transform().position().x, right = left + ctl->WoodProfile->Width;
  for (const char* view : {"ChangeViewToFront", "ChangeViewToRight", "ChangeViewToLeft"}) {
    SCOPED_TRACE(view);
    Play(std::string("click ") + view + "\nwait 0.1\n");
    const Vec3 p0 = ctl->Tool->transform().position();
    const float v0 = Volume(*ctl->WoodProfile);
    // The start place lies inside both ranges: the knobs show it, not a clamped end.
    EXPECT_FLOAT_EQ(along->Value, p0.x);
    EXPECT_FLOAT_EQ(depth->Value, p0.y);
    if (ctl->Orientation == CuttingOrientation::Front) {
      // The cutting end, tool.height above the origin, from under the mantle to past the axis.
      EXPECT_LE(depth->MinValue + tool.height, -radius);
      EXPECT_GE(depth->MaxValue + tool.height, 0);
      EXPECT_LE(along->MinValue + tool.width, left);
      EXPECT_GE(along->MaxValue, right);
    } else {
      // Rolled: the cutting end lies tool.height towards -x, the tool spans tool.width in y.
      EXPECT_GE(along->MaxValue - tool.height, right);
      EXPECT_LE(along->MinValue - tool.height, left);
      EXPECT_LE(depth->MinValue + tool.width, -radius);
      EXPECT_GE(depth->MaxValue, 0);
    }
    for (Knob* k : {depth, along}) {
      Turn(k, 0, 1.5f);
      EXPECT_EQ(ctl->Tool->transform().position(), p0) << k->sceneObject()->name;
      EXPECT_EQ(Volume(*ctl->WoodProfile), v0);
    }
  }
  // Front view: half a turn of the depth knob brings the chisel up into the outer wood.
  Play("click ChangeViewToFront\nwait 0.1\n");
  const float v0 = Volume(*ctl->WoodProfile);
  const float y0 = ctl->Tool->transform().position().y;
  Turn(depth, 0.5f, 0.5f);
  EXPECT_GT(ctl->Tool->transform().position().y + tool.height, -radius);
  EXPECT_GT(ctl->Tool->transform().position().y, y0);
  EXPECT_LT(Volume(*ctl->WoodProfile), v0 - 0.01f);
}

// Level 7 (radius 2.25) and level 36, the thickest blank (2.7).
INSTANTIATE_TEST_SUITE_P(ThickBlanks, CuttingFlowKnobs, ::testing::Values(7, 36));

class CuttingFlowLevel0 : public CuttingFlow {
 protected:
  CuttingFlowLevel0() { level = 0; }
};

TEST_F(CuttingFlowLevel0, StartTipLeadsToTheFirstTutorialTip) {
  EXPECT_TRUE(ctl->TipClickStart->activeSelf());
  Play("click StartStopLathe\nwait 0.2\n");
  EXPECT_FALSE(ctl->TipClickStart->activeSelf());
  ASSERT_NE(ctl->TipTutorial1, nullptr);
  EXPECT_TRUE(ctl->TipTutorial1->activeSelf());
  Play("wait 1\npress 0.7 0.5\nwait 0.1\nrelease\nwait 0.1\n");
  EXPECT_EQ(ctl->TipTutorial1, nullptr);
}

}  // namespace

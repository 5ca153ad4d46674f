#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/Knob.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/gfx/MeshComponents.h"
#include "lathe/CuttingSceneCameraControll.h"
#include "lathe/Lathe.h"
#include "profile/WoodProfile.h"
#include "render/WoodProfileRenderer.h"
#include "progress/FormPositioner.h"
#include "support/TurningRig.h"

using namespace qh;
using qh::testing::TurningRig;

namespace {

constexpr float kCreep = TurningRig::kDt * 0.5f * 0.5f;  // dt x 0.5 x the default drag

TurningLayoutOptions Blank(float width, float height, ToolTypeEnum tool = ToolTypeEnum::Narrow) {
  TurningLayoutOptions o;
  o.blank = {1, width, height, std::nullopt};
  o.tool = tool;
  return o;
}

std::vector<Vec2> StartProfile(float width, float height) {
  std::vector<Vec2> p;
  for (int i = 0; i < 5; ++i) p.push_back({0, -height * static_cast<float>(i) / 5});
  p.push_back({0, -height});
  p.push_back({width, -height});
  for (int i = 1; i <= 5; ++i) p.push_back({width, -height * static_cast<float>(5 - i) / 5});
  return p;
}

void ExpectSameProfile(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, 1e-5) << i;
    EXPECT_NEAR(a[i].y, b[i].y, 1e-5) << i;
  }
}

// A 5 x 2 blank, the Narrow chisel held 1.5 below its start place and then pushed hard into
// the piece in one frame: it must stop where its edge meets the mantle.
class TurningRigChisel : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.StartLathe();
    rig.PressOnTool();
    ASSERT_TRUE(rig.o.motion->objectMoving);
    start = rig.ToolPosition().xy();
    rig.DragTo(start + Vec2{0, -1.5f}, 5);  // far from the wood, through free air
    ASSERT_NEAR(rig.EdgeTip().y, -3.6f, 1e-4);
    rig.MoveTo(start + Vec2{0, 3});  // 3 beyond the start: through the piece in one frame
  }
  float ToolX0() const { return rig.ProfileX(rig.ToolPosition().x); }
  TurningRig rig{Blank(5, 2)};
  Vec2 start;
};

TEST_F(TurningRigChisel, FarChiselStopsWhereItsEdgeFirstMeetsTheProfile) {
  EXPECT_NEAR(rig.EdgeTip().y, -2, 2e-4);
  EXPECT_LE(rig.EdgeTip().y, -2);
  EXPECT_FALSE(rig.o.motion->getCuttingPoints().empty());
  ExpectSameProfile(rig.Profile(), StartProfile(5, 2));  // touched, not cut
}

TEST_F(TurningRigChisel, InsideTheWoodItCreepsAndCutsAGrooveAsDeepAsTheCreep) {
  const int frames = 40;
  float y = rig.EdgeTip().y;
  for (int i = 0; i < frames; ++i) {
    rig.Frame();  // the pointer stays 2.9 ahead
    // (the first step also closes the hair the stop left before the surface)
    EXPECT_NEAR(rig.EdgeTip().y - y, kCreep, 2e-4) << "frame " << i;
    y = rig.EdgeTip().y;
  }
  rig.Release();
  EXPECT_FALSE(rig.o.motion->objectMoving);
  const float depth = 2 + rig.GrooveBottom(ToolX0() - 1e-3f, ToolX0() + rig.o.tool->width + 1e-3f);
  EXPECT_NEAR(depth, frames * kCreep, 1e-3);
  // Only under the chisel: the mantle beside the groove is untouched.
  EXPECT_FLOAT_EQ(rig.Lowest(ToolX0() + 0.3f, 5), -2);
  EXPECT_LE(rig.GrooveBottom(ToolX0() + 0.3f, 4.9f), -2 + 1e-5f);
  // Released, the tool stays where the wood let it go.
  const Vec3 held = rig.ToolPosition();
  rig.Frames(5);
  EXPECT_NEAR(rig.ToolPosition().y, held.y, 1e-6);
}

TEST_F(TurningRigChisel, SidewaysThroughTheWoodTheGrooveKeepsItsDepth) {
  rig.Frames(20);  // 0.1 deep
  const float depth0 = 2 + rig.EdgeTip().y;
  // Now lead the pointer far to the right at the same height: the chisel creeps sideways.
  rig.MoveTo(rig.ToolPosition().xy() + Vec2{3, 0});
  const float x0 = rig.ToolPosition().x;
  rig.Frames(30);
  EXPECT_NEAR(rig.ToolPosition().x - x0, 30 * kCreep, 1e-3);
  rig.Release();
  const float from = ToolX0() - 0.1f, to = ToolX0() + rig.o.tool->width;
  EXPECT_NEAR(2 + rig.GrooveBottom(from, to), depth0, 2e-3);
}

TEST(TurningRig, EveryChiselCreepsAtTheSameSpeedInTheWood) {
  for (ToolTypeEnum kind : {ToolTypeEnum::Left, ToolTypeEnum::Right, ToolTypeEnum::Round, ToolTypeEnum::Double}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TurningRig rig(Blank(5, 2, kind));
    rig.StartLathe();
    rig.PressOnTool();
    const Vec2 p = rig.ToolPosition().xy();
    rig.MoveTo(p + Vec2{1, -0.5f});  // over the middle of the piece
    rig.MoveTo(p + Vec2{1, 3});      // hard into it
    rig.Frame();                      // first creep
    const float y0 = rig.ToolPosition().y;
    rig.Frames(20);
    EXPECT_NEAR((rig.ToolPosition().y - y0) / 20, kCreep, 2e-4);
  }
}

TEST(TurningRig, SideViewChiselStopsAtTheEndFaceAndCreepsIntoIt) {
  TurningRig rig(Blank(5, 2));
  rig.o.profile->ChangeOrientation(CuttingOrientation::Right);
  rig.o.tool->ChangeOrientation(CuttingOrientation::Right);
  rig.o.cameraControl->ChangeCameraToRightCutting(*rig.o.profile);
  rig.StartLathe();
  // Turned by 90 degrees the cutting end points to -x, at the world x of its tip.
  const float face = rig.o.profile->transform().position().x + 5;
  const Vec3 tip = rig.o.tool->transform().TransformPoint({rig.o.tool->width / 2, rig.o.tool->height, 0});
  EXPECT_GT(tip.x, face);
  rig.PressOnTool();
  const Vec2 p = rig.ToolPosition().xy();
  rig.DragTo({p.x + 0.5f, -1.2f}, 5);  // down in front of the face, no height limit here
  EXPECT_NEAR(rig.ToolPosition().y, -1.2f, 1e-4);
  rig.MoveTo({p.x - 5, -1.2f});  // hard into the face
  auto tipX = [&] { return rig.o.tool->transform().TransformPoint({0, rig.o.tool->height, 0}).x; };
  EXPECT_NEAR(tipX(), face, 2e-4);
  const float x0 = rig.ToolPosition().x;
  rig.Frames(20);
  EXPECT_NEAR(x0 - rig.ToolPosition().x, 20 * kCreep, 1e-3);
  rig.Release();
  // The face is cut back by the creep where the chisel went in (the turned chisel spans
  // y -1.2 .. -1.2 + its width).
  float minRightX = 1e9f;
  for (Vec2 q : rig.Profile())
    if (q.x > 4 && q.y > -1.2f - 1e-3f && q.y < -1.2f + rig.o.tool->width + 1e-3f) minRightX = std::min(minRightX, q.x);
  EXPECT_NEAR(minRightX, 5 - 20 * kCreep, 2e-3);
}

TEST(TurningRig, KnobTurnMovesTheToolAndTheKnobFollowsTheToolBack) {
  TurningRig rig(Blank(5, 0.8f));  // thin: the up-down knob's range reaches into the wood
  // Already before the tools first show, the knobs have the blank's ranges: from the start
  // place (edge 0.1 below the mantle) up to the height limit, along the piece in two turns.
  EXPECT_FLOAT_EQ(rig.o.knobUpDown->MinValue, -0.8f - 2.1f);
  EXPECT_FLOAT_EQ(rig.o.knobUpDown->MaxValue, MoveToolByMouse::kFrontMaxY);
  EXPECT_FLOAT_EQ(rig.o.knobLeftRight->ValuePerTurn, (5 + rig.o.tool->width) / 2);
  rig.StartLathe();
  Knob* upDown = rig.o.knobUpDown;
  Knob* leftRight = rig.o.knobLeftRight;
  const Vec3 p0 = rig.ToolPosition();
  EXPECT_NEAR(upDown->Value, p0.y, 1e-5);  // tool y -2.9, edge 0.1 below the mantle
  EXPECT_NEAR(leftRight->Value, p0.x, 1e-5);

  // Left-right first, in free air: a tenth of a turn to the right; the height stays.
  rig.GrabKnob(leftRight);
  ASSERT_TRUE(leftRight->IsHolded());
  EXPECT_FALSE(rig.o.motion->objectMoving);
  rig.TurnKnob(leftRight, 0.1f);
  EXPECT_NEAR(rig.ToolPosition().x, p0.x + 0.1f * leftRight->ValuePerTurn, 2e-3);
  EXPECT_NEAR(rig.ToolPosition().y, p0.y, 1e-5);
  rig.Release();

  // Up-down: 0.3 turn asks for 0.3 turn's worth up, but the edge meets the wood after 0.1.
  rig.GrabKnob(upDown);
  ASSERT_TRUE(upDown->IsHolded());
  rig.TurnKnob(upDown, 0.3f);  // 15 frames of 0.02
  const float y = rig.ToolPosition().y;
  EXPECT_NEAR(upDown->Value, y, 1e-5);  // pulled back to the tool, not where it was turned
  EXPECT_LT(y, p0.y + 0.3f * upDown->ValuePerTurn - 0.1f);
  // About 5 frames to reach the wood, the rest creeping.
  EXPECT_NEAR(y, p0.y + 0.1f + 10 * kCreep, 0.02f);
  // The groove under the chisel is as deep as its edge went.
  const float x0 = rig.ProfileX(rig.ToolPosition().x);
  EXPECT_NEAR(rig.GrooveBottom(x0 - 1e-3f, x0 + 0.251f), rig.EdgeTip().y, 1e-4);
  EXPECT_GT(rig.GrooveBottom(x0 - 1e-3f, x0 + 0.251f), -0.8f);
  rig.Release();
  EXPECT_FALSE(upDown->IsHolded());
}

TEST(TurningRig, DraggingThroughTheAxisPartsThePieceOff) {
  TurningRig rig(Blank(5, 0.8f));
  rig.StartLathe();
  rig.PressOnTool();
  const Vec2 p = rig.ToolPosition().xy();
  // Below the piece to profile x = 3, then hard up past the axis and hold.
  rig.DragTo({p.x + 2.95f, p.y}, 10);
  rig.MoveTo({p.x + 2.95f, 5});
  int frames = 0;
  while (rig.EdgeTip().y < 0.05f && frames < 400) {
    rig.Frame();
    ++frames;
  }
  EXPECT_LT(frames, 400);
  EXPECT_GT(frames, 150);  // it crept: 0.9 at 0.25 a second is 180 frames
  // Cut at x 3 .. 3.25: the left part (3 long) outweighs the right (1.75) and stays.
  std::vector<Vec2> prof = rig.Profile();
  float maxX = 0;
  for (Vec2 q : prof) maxX = std::max(maxX, q.x);
  EXPECT_NEAR(maxX, 3, 0.01f);
  EXPECT_NEAR(prof.back().y, 0, 1e-4);  // ends on the axis
  EXPECT_NEAR(rig.o.profile->MaxGlX, rig.o.profile->transform().position().x + 3, 0.01f);
  // The front height limit stopped the tool's origin at -0.8: its edge at 1.2.
  rig.MoveTo({p.x + 2.95f, 10});
  rig.Frames(20);
  EXPECT_NEAR(rig.ToolPosition().y, -0.8f, 1e-5);
}

TEST(TurningRig, SandpaperSlowlyLevelsABump) {
  TurningRig rig(Blank(5, 1));
  // A bump 0.1 high between x = 2.1 and 2.4 on a mantle of radius 1.
  std::vector<Vec2> shape = StartProfile(5, 1);
  std::vector<Vec2> bumped(shape.begin(), shape.begin() + 6);
  bumped.insert(bumped.end(), {{2, -1}, {2.1f, -1.1f}, {2.4f, -1.1f}, {2.5f, -1}});
  bumped.insert(bumped.end(), shape.begin() + 6, shape.end());
  rig.o.profile->ReplaceAllPoints(bumped);
  ASSERT_TRUE(rig.o.tool->ChangeTool("Sandpaper"));
  rig.StartLathe();
  EXPECT_NEAR(rig.EdgeTip().y, -1.2f, 1e-4);  // start place: 0.1 below the bump
  rig.PressOnTool();
  const Vec2 p = rig.ToolPosition().xy();
  const float toX = rig.o.profile->transform().position().x + 2.0f;  // sheet over x 2 .. 2.5
  rig.DragTo({toX, p.y}, 5);
  rig.MoveTo({toX, p.y + 0.15f});  // sheet's top at -1.05: halfway into the bump
  EXPECT_NEAR(rig.EdgeTip().y, -1.05f, 1e-4);
  const int frames = 30;
  rig.Frames(frames);
  // Each frame takes force x fixed step = 0.001 off the top of the bump.
  const float top = rig.Lowest(2.05f, 2.45f);
  EXPECT_GT(top, -1.1f + 0.5f * frames * 0.001f);
  EXPECT_LT(top, -1.1f + 1.5f * frames * 0.001f);
  EXPECT_FLOAT_EQ(rig.Lowest(0, 1.9f), -1);  // the mantle beside it is not sanded
  EXPECT_FLOAT_EQ(rig.Lowest(2.6f, 5), -1);
  // Held long enough, the bump comes down to the sheet and no further.
  rig.Frames(100);
  EXPECT_NEAR(rig.Lowest(2.05f, 2.45f), -1.05f, 0.005f);
}

TEST(TurningRig, TargetSilhouetteOverlaysTheProfileOnScreen) {
  // The silhouette display as the level places it, and silhouette points v that the score
  // turns into profile points v * 0.3515: on screen both must coincide.
  for (float height : {0.8f, 2.0f, 2.5f}) {
    SCOPED_TRACE(height);
    TurningRig rig(Blank(5, height));
    SceneObject* form = rig.o.piece->scene()->CreateObject("Form");
    auto* positioner = form->AddComponent<FormPositioner>();
    positioner->Camera = rig.o.camera;
    positioner->Tool = rig.o.tool;
    rig.Frame();
    for (Vec2 v : {Vec2{0, 0}, Vec2{7, 0}, Vec2{14.2f, 0}, Vec2{7, -2}}) {
      Vec2 shown = rig.Pixel(form->transform.TransformPoint({v.x, v.y, 0}));
      Vec2 profile = rig.Pixel(rig.o.profile->transform().TransformPoint({v.x * 0.3515f, v.y * 0.3515f, 0}));
      EXPECT_NEAR(shown.x, profile.x, 2.0f) << v.x << "," << v.y;
      EXPECT_NEAR(shown.y, profile.y, 4.0f) << v.x << "," << v.y;  // the display's y scale is 0.255
    }
  }
}

TEST(TurningRig, FreshBlankOfEveryListedSizeIsReachableButUntouched) {
  struct Size {
    float width, height;
  } sizes[] = {// the blanks of the free mode
               {5, 1.5f}, {5, 0.8f}, {2, 2.5f}, {5, 1}, {4, 2.5f}, {2, 2}, {5.5f, 2}, {4.5f, 1.8f},
               {5, 2.5f}, {5, 2}, {4, 1.3f}, {4, 1.5f},
               // the extremes of the level blanks: shortest, longest, thinnest, thickest
               {0.8315517f, 1.938411f}, {1.053789f, 2.117927f}, {6.253817f, 1.306636f},
               {5.486332f, 0.6340431f}, {3.54f, 2.36f}, {1.73f, 2.3f}};
  for (ToolTypeEnum kind : {ToolTypeEnum::Narrow, ToolTypeEnum::Round}) {
    for (const Size& s : sizes) {
      SCOPED_TRACE(::testing::Message() << "tool " << static_cast<int>(kind) << " blank " << s.width << " x "
                                        << s.height);
      TurningRig rig(Blank(s.width, s.height, kind));
      rig.StartLathe();
      rig.Frames(5);
      ExpectSameProfile(rig.Profile(), StartProfile(s.width, s.height));
      // The outline lies under the blank, below its mantle, within its length.
      std::vector<Vec2> outline =
          rig.o.tool->GetToolPointsToProfile(rig.o.tool->GetToolPoints(false, false), *rig.o.profile);
      float minX = outline.front().x, maxX = minX, maxY = outline.front().y;
      for (Vec2 q : outline) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        maxY = std::max(maxY, q.y);
      }
      EXPECT_GE(minX, 0);
      EXPECT_LE(maxX, s.width);
      EXPECT_NEAR(maxY, -s.height - 0.1f, 1e-4);
      // A straight push meets the mantle and stops there.
      rig.PressOnTool();
      rig.MoveTo(rig.ToolPosition().xy() + Vec2{0, 2});
      EXPECT_FALSE(rig.o.motion->getCuttingPoints().empty());
      float top = -1e9f;
      for (Vec2 q : rig.o.tool->GetToolPointsToProfile(rig.o.tool->GetToolPoints(false, false), *rig.o.profile))
        top = std::max(top, q.y);
      EXPECT_LT(top, -s.height + 0.16f);  // the edge band (at most 0.15 deep) reached the mantle
      EXPECT_GE(top, -s.height - 1e-3f);
      rig.Release();
      // The side views' start places leave the edge beyond the piece's end as well.
      for (CuttingOrientation side : {CuttingOrientation::Right, CuttingOrientation::Left}) {
        rig.o.profile->ChangeOrientation(side);
        rig.o.tool->ChangeOrientation(side);
        float sideMin = 1e9f;
        for (Vec2 q : rig.o.tool->GetToolPointsToProfile(rig.o.tool->GetToolPoints(false, false), *rig.o.profile))
          sideMin = std::min(sideMin, q.x);
        EXPECT_GT(sideMin, s.width) << "side " << static_cast<int>(side);
      }
    }
  }
}

// Seen from any side while it turns, the piece's outline is its true radius: every ring's
// polygon keeps its edges within half a percent of the circle (ten sides reach only 95 %).
TEST(TurningRig, PieceLooksRoundAtItsSize) {
  TurningRig rig;
  const Mesh& mesh = *rig.o.piece->GetComponent<MeshFilter>()->mesh;
  const int n = rig.o.renderer->vertPerCircle;
  ASSERT_GT(n, 2);
  const auto& pts = *rig.o.profile->OrientatedPoints;
  ASSERT_EQ(mesh.vertices.size(), pts.size() * static_cast<size_t>(n));
  for (size_t p = 0; p < pts.size(); ++p) {
    const float radius = std::fabs(pts[p]->position.y);
    if (radius < 0.01f) continue;
    float inscribed = radius;
    for (int k = 0; k < n; ++k) {
      const Vec3 a = mesh.vertices[p * n + k], b = mesh.vertices[p * n + (k + 1) % n];
      const Vec2 mid{(a.y + b.y) / 2, (a.z + b.z) / 2};  // the edge's nearest point to the axis
      inscribed = std::min(inscribed, std::sqrt(mid.x * mid.x + mid.y * mid.y));
    }
    EXPECT_GE(inscribed, 0.995f * radius) << "ring " << p << " of " << n << " vertices";
  }
}

}  // namespace

#include <gtest/gtest.h>

#include "control/MoveToolByMouse2.h"
#include "control/ToolMotionFixture.h"

using namespace qh;
using qh::testing::ExpectNear;

namespace {

TEST(MoveToolByMouse2Budget, ProbesInContactUseUpTheAllowedAdvance) {
  struct Case {
    std::vector<float> r;
    float m;
    float expected;
  } cases[] = {
      {{0.2f}, 0.5f, 0.5f},                // e = 0.35 stays positive: the full step
      {{0.2f}, 3.0f, 0.2f + 2},            // spent before the end of the move: r + 2c / k, c = 1
      {{0, 0, 0}, 1, 2.0f / 3},            // three probes in contact: 2c / k with c = 1, k = 3
      {{0, 3}, 4, 0 + 2.0f * 1 / 1},       // the first gap already spends the budget
      {{0, 1.5f}, 2, 1.5f + 2 * 0.25f / 2},  // 0.25 left after the first gap, spent on the second
      {{0.1f, 0.3f}, 0.4f, 0.4f},          // budget left over: the full step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    EXPECT_NEAR(MoveToolByMouse2::SpeedBudget(c.r, c.m), c.expected, 1e-5);
  }
}

// Opens the protected steps for the tests.
struct OpenMoveToolByMouse2 : MoveToolByMouse2 {
  using MoveToolByMouse2::ApplyLineBreaks;
};

class MoveToolByMouse2Test : public qh::testing::ToolMotionFixture {
 protected:
  void SetUp() override {
    ToolMotionFixture::SetUp();
    motion->enabled = false;
    cutting->Start();  // the searches of the chisel cutter, without cutting every frame
    motion2 = tool->sceneObject()->AddComponent<OpenMoveToolByMouse2>();
    motion2->Tool = tool;
    motion2->Camera = camera;
    motion2->PlaneNormal = {0, 0, 1};
  }
  OpenMoveToolByMouse2* motion2 = nullptr;
};

TEST_F(MoveToolByMouse2Test, SideViewsFollowThePointerWithoutAnyCheck) {
  for (CuttingOrientation o : {CuttingOrientation::Left, CuttingOrientation::Right}) {
    tool->ToolOrientation = o;
    PlaceTipAt(1, -3);
    const Vec3 target = ToolPos() + Vec3{0.5f, 4, 0};  // through the wood and above -0.8
    motion2->goToPosition = target;
    motion2->GoToPosition();
    ExpectNear(ToolPos(), target);
    EXPECT_TRUE(motion2->getCuttingPoints().empty());
  }
}

TEST_F(MoveToolByMouse2Test, BreakLineStopsAtTheWoodAndTheBudgetSlowsTheRest) {
  // The Narrow tool right of the piece's end face (x = 5), its left shank side spanning
  // y -3 .. -1.2, moved left by 1: the side would sweep over the face.
  tool->transform().SetPosition({5.5f, -3, 0});
  tool->lastPosition = ToolPos();
  motion2->goToPosition = {4.5f, -3, 0};
  motion2->ApplyLineBreaks();
  EXPECT_NEAR(motion2->goToPosition.x, 5, 1e-5);  // the line's first end lands on the face
  // The whole step: the outline sampled where the tool stands is not near the wood, so the
  // stop at the face is all that holds it.
  motion2->goToPosition = {4.5f, -3, 0};
  motion2->GoToPosition();
  EXPECT_NEAR(ToolPos().x, 5, 1e-5);
  EXPECT_TRUE(motion2->getCuttingPoints().empty());
  // A line flagged only for other directions is not used: moving down changes nothing.
  tool->transform().SetPosition({5.5f, -3, 0});
  motion2->goToPosition = {5.5f, -4, 0};
  motion2->ApplyLineBreaks();
  EXPECT_FLOAT_EQ(motion2->goToPosition.x, 5.5f);
}

TEST_F(MoveToolByMouse2Test, ChiselAgainstTheWoodAdvancesByTheBudgetAtMostThreeUnitsASecond) {
  PlaceTipAt(1, -2);  // the cutting end on the mantle
  const Vec3 p0 = ToolPos();
  engine.time.deltaTime = 0.02f;
  motion2->goToPosition = p0 + Vec3{0, 0.5f, 0};
  motion2->GoToPosition();
  // Every probe of the edge (all three segments face an upward move) meets the mantle.
  EXPECT_EQ(motion2->getCuttingPoints().size(), 12u);
  const float advance = ToolPos().y - p0.y;
  EXPECT_GT(advance, 0);
  EXPECT_LE(advance, 0.02f * 3 * 0.5f + 1e-6f);
  EXPECT_NEAR(ToolPos().x, p0.x, 1e-6);
  // Free air: the pointer's target is reached at once.
  PlaceTipAt(1, -4);
  motion2->goToPosition = ToolPos() + Vec3{0, 1, 0};
  motion2->GoToPosition();
  EXPECT_NEAR(ToolPos().y + tool->height, -3, 1e-5);
  EXPECT_TRUE(motion2->getCuttingPoints().empty());
}

}  // namespace

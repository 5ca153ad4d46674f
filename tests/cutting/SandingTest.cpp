#include <gtest/gtest.h>

#include "CuttingFixture.h"

using namespace qh;
using namespace qh::testing;

namespace {

ProfilePointList MakeRun(const std::vector<Vec2>& positions) {
  ProfilePointList r = *WoodProfilePoint::GetPointsFromPositions(positions);
  WoodProfilePoint::SetData(r);
  return r;
}

// Records the abrasion band that the sanding hands to the chisel walk.
class BandSpy : public CuttingBySandpaper {
 public:
  std::vector<std::vector<Vec2>> outlines;
  CrossPointList GetCrossPoints(const ProfilePointList& p, const std::vector<Vec2>& t) override {
    outlines.push_back(t);
    return CuttingBySandpaper::GetCrossPoints(p, t);
  }
};

const std::vector<Vec2> kPaper = {{1, -3.5f}, {1, -1.5f}, {1.5f, -1.5f}, {1.5f, -3.5f}};

}  // namespace

TEST(Sanding, BandOnTheFlatMantle) {
  BandSpy s;  // force 0.05, fixed step 0.02: a layer of 0.001
  const std::vector<Vec2> run = s.GeneratePointsModifiedByTool(MakeRun({{0, -2}, {5, -2}}), kPaper);
  ASSERT_EQ(s.outlines.size(), 2u);
  ExpectPoints(s.outlines[1], {{1, -2}, {1, -1.999f}, {1.5f, -1.999f}, {1.5f, -2}});
  ExpectPoints(run, {{0, -2}, {1, -2}, {1, -1.999f}, {1.5f, -1.999f}, {1.5f, -2}, {5, -2}});
}

TEST(Sanding, OutermostPointSetsTheBand) {
  // A tip 0.1 beyond the chord: the band sits at the tip and takes off only its outer 0.001.
  BandSpy s;
  const std::vector<Vec2> run =
      s.GeneratePointsModifiedByTool(MakeRun({{0, -2}, {1.1f, -2}, {1.25f, -2.1f}, {1.4f, -2}, {5, -2}}), kPaper);
  ASSERT_EQ(s.outlines.size(), 2u);
  ExpectPoints(s.outlines[1], {{1, -2.1f}, {1, -2.099f}, {1.5f, -2.099f}, {1.5f, -2.1f}});
  ExpectPoints(run, {{0, -2}, {1.1f, -2}, {1.2485f, -2.099f}, {1.2515f, -2.099f}, {1.4f, -2}, {5, -2}}, 2e-5f);

  // Material-side points (a hollow) leave the band on the chord.
  BandSpy h;
  h.GeneratePointsModifiedByTool(MakeRun({{0, -2}, {1.1f, -2}, {1.25f, -1.9f}, {1.4f, -2}, {5, -2}}), kPaper);
  ASSERT_EQ(h.outlines.size(), 2u);
  ExpectPoints(h.outlines[1], {{1, -2}, {1, -1.999f}, {1.5f, -1.999f}, {1.5f, -2}});
}

TEST(Sanding, FewerThanTwoContactsLeaveTheRunAsItIs) {
  BandSpy s;
  // Duplicates would be cleaned by the chisel walk; here they stay.
  const std::vector<Vec2> pts = {{0, -2}, {0.5f, -2}, {0.5f, -2}, {5, -2}};
  ExpectPoints(s.GeneratePointsModifiedByTool(MakeRun(pts), {{2, -3}, {2, -1}}), pts, 0);
  EXPECT_EQ(s.outlines.size(), 1u);
}

class SandingDriver : public CuttingFixture {};

TEST_F(SandingDriver, DriverSandsWithThePaperAndCutsWithAChisel) {
  engine.time.fixedDeltaTime = 0.2f;  // a layer of 0.01 per frame
  UseTool(ToolTypeEnum::Sandpaper);
  PlaceTool({1, -3.5f});
  engine.Frame(0.02f);
  // One layer, over the paper's width only.
  ExpectPoints(Oriented(), {{0, 0}, {0, -0.4f}, {0, -0.8f}, {0, -1.2f}, {0, -1.6f}, {0, -2}, {1, -2}, {1, -1.99f},
                            {1.5f, -1.99f}, {1.5f, -2}, {5, -2}, {5, -1.6f}, {5, -1.2f}, {5, -0.8f}, {5, -0.4f}, {5, 0}});
  engine.Frame(0.02f);
  EXPECT_NEAR((*profile->OrientatedPoints)[7]->position.y, -1.98f, 1e-5f);

  // Switching to a chisel takes effect in the next frame: the whole outline cuts.
  tool->ChangeTool("Narrow");
  PlaceTool({3, -3.5f});
  engine.Frame(0.02f);
  bool notch = false;
  for (Vec2 p : Oriented()) notch = notch || (p.x == 3.25f && p.y == -1.5f);
  EXPECT_TRUE(notch);
}

TEST(Sanding, MaterialJustInsideTheChordIsNoOuterPoint) {
  // A hollow 0.0009 deep on the material side once counted as the outermost point and pushed
  // the band outwards, so that the sanding filled the hollow.
  BandSpy s;
  s.GeneratePointsModifiedByTool(
      MakeRun({{0, -2}, {1.2f, -2}, {1.2f, -1.9991f}, {1.3f, -1.9991f}, {1.3f, -2}, {5, -2}}), kPaper);
  ASSERT_EQ(s.outlines.size(), 2u);
  EXPECT_NEAR(s.outlines[1][0].y, -2, 1e-6f);  // g = 0: the band starts on the chord
}

TEST(Sanding, BandStaysWithinThePaper) {
  // On a slanted surface the band's sides lean; they are kept inside the paper's box.
  BandSpy s;
  const std::vector<Vec2> paper = {{1, -3.5f}, {1, -0.5f}, {1.5f, -0.5f}, {1.5f, -3.5f}};
  s.force = 1;
  s.GeneratePointsModifiedByTool(MakeRun({{0, -2}, {5, -1}}), paper);
  ASSERT_EQ(s.outlines.size(), 2u);
  for (Vec2 p : s.outlines[1]) {
    EXPECT_GE(p.x, 1);
    EXPECT_LE(p.x, 1.5f);
  }
}

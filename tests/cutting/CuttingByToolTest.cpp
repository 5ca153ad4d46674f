#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CuttingFixture.h"
#include "geometry/MathPoints.h"

using namespace qh;
using namespace qh::testing;

namespace {

const std::vector<Vec2> kLeftFace = {{0, 0}, {0, -0.4f}, {0, -0.8f}, {0, -1.2f}, {0, -1.6f}};
const std::vector<Vec2> kRightFace = {{5, -1.6f}, {5, -1.2f}, {5, -0.8f}, {5, -0.4f}, {5, 0}};

std::vector<Vec2> Blank(const std::vector<Vec2>& mantle) {
  std::vector<Vec2> r = kLeftFace;
  r.insert(r.end(), mantle.begin(), mantle.end());
  r.insert(r.end(), kRightFace.begin(), kRightFace.end());
  return r;
}

ProfilePointList MakeRun(const std::vector<Vec2>& positions) {
  ProfilePointList r = *WoodProfilePoint::GetPointsFromPositions(positions);
  WoodProfilePoint::SetData(r);
  return r;
}

}  // namespace

class ChiselCut : public CuttingFixtureT<OutlineTool> {
 protected:
  void SetUp() override {
    CuttingFixtureT<OutlineTool>::SetUp();
    tool->points = {{0, 0}};  // any outline makes the tool usable
  }
  void CutWith(std::vector<Vec2> outline) {
    tool->outline = std::move(outline);
    chisel.Cut();
  }
  // The narrow chisel of the worked example, its cutting end at y = top.
  static std::vector<Vec2> Narrow(float top) { return {{1, -3}, {1, top}, {1.25f, top}, {1.25f, -3}}; }
};

TEST_F(ChiselCut, NarrowNotchOnTheMantle) {
  // Entry at x = 1 and exit at x = 1.25, in that order; alone, an exit is dropped.
  const ProfilePointList mantle = MakeRun({{0, -2}, {5, -2}});
  CrossPointList crossings = chisel.GetCrossPoints(mantle, Narrow(-1.5f));
  ASSERT_EQ(crossings.size(), 2u);
  EXPECT_EQ(crossings[0].p2, Vec2(1, -2));
  EXPECT_EQ(crossings[1].p2, Vec2(1.25f, -2));
  EXPECT_EQ(chisel.DeleteNotImportetCrossPoints(crossings, mantle, Narrow(-1.5f)).size(), 2u);
  EXPECT_TRUE(chisel.DeleteNotImportetCrossPoints({crossings[1]}, mantle, Narrow(-1.5f)).empty());
  EXPECT_EQ(chisel.DeleteNotImportetCrossPoints({crossings[0]}, mantle, Narrow(-1.5f)).size(), 1u);

  CutWith(Narrow(-1.5f));
  ExpectPoints(Oriented(), Blank({{0, -2}, {1, -2}, {1, -1.5f}, {1.25f, -1.5f}, {1.25f, -2}, {5, -2}}), 0);
  // Points and OrientatedPoints share the (new) point objects in the Front orientation.
  ASSERT_EQ(profile->Points->size(), profile->OrientatedPoints->size());
  for (size_t i = 0; i < profile->Points->size(); ++i)
    EXPECT_EQ((*profile->Points)[i], (*profile->OrientatedPoints)[i]);
}

TEST_F(ChiselCut, PartingKeepsTheHeavierRightPart) {
  CutWith(Narrow(0.5f));
  EXPECT_EQ(profile->Points->front()->position, Vec2(1.25f, 0));
  ExpectPoints(Canonical(), {{1.25f, 0}, {1.25f, -2}, {5, -2}, {5, -1.6f}, {5, -1.2f}, {5, -0.8f}, {5, -0.4f}, {5, 0}});
}

TEST_F(ChiselCut, PartingKeepsTheHeavierLeftPart) {
  CutWith({{3.5f, -3}, {3.5f, 0.5f}, {3.75f, 0.5f}, {3.75f, -3}});
  std::vector<Vec2> expected = kLeftFace;
  expected.insert(expected.end(), {{0, -2}, {3.5f, -2}, {3.5f, 0}});
  ExpectPoints(Canonical(), expected);
}

TEST_F(ChiselCut, MaterialWeightIsTheAreaUnderTheRun) {
  profile->ReplaceAllPoints({{0, 0}, {0, -2}, {1, -2}, {1, 0.5f}, {1.25f, 0.5f}, {1.25f, -2}, {5, -2}, {5, 0}});
  EXPECT_FLOAT_EQ(chisel.getMaterialWeight(0, 3), 2 + 1.0f * 0);  // the wall adds nothing
  EXPECT_FLOAT_EQ(chisel.getMaterialWeight(4, 7), 3.75f * 2);
  EXPECT_FLOAT_EQ(chisel.getMaterialWeight(3, 4), 0.25f * 0.5f);  // above the axis counts positive
}

TEST_F(ChiselCut, ReachingWithoutCrossingOnlyCleansUp) {
  // A chamfer passes through the corner of the tool's box but misses its pointed outline.
  profile->ReplaceAllPoints({{0, 0}, {0, -1}, {1, -2}, {5, -2}, {5, 0}});
  const ProfilePointList before = *profile->Points;
  CutWith({{0.2f, -3.55f}, {0.2f, -2.05f}, {0.45f, -1.55f}, {0.7f, -2.05f}, {0.7f, -3.55f}});
  ExpectPoints(Canonical(), {{0, 0}, {0, -1}, {1, -2}, {5, -2}, {5, 0}}, 0);
  EXPECT_NE((*profile->Points)[1], before[1]);  // every point is rebuilt

  // Nowhere near the wood: nothing is rebuilt at all.
  const ProfilePointList kept = *profile->Points;
  CutWith({{7, -3}, {7, -2.5f}, {8, -2.5f}, {8, -3}});
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ((*profile->Points)[i], kept[i]);
}

TEST_F(ChiselCut, CrossingsAtVertices) {
  // The outline's corner lies on the mantle: both of its segments meet it there, once recorded.
  const ProfilePointList mantle = MakeRun({{0, -2}, {1, -2}, {5, -2}});
  CrossPointList c = chisel.GetCrossPoints(mantle, {{2, -3}, {2, -2}, {3, -1}, {3, -3}});
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].p2, Vec2(2, -2));
  EXPECT_EQ(c[1].p2, Vec2(3, -2));

  // A crossing on the profile vertex (1, -2) decides by the point after it, (5, -2): an entry.
  const std::vector<Vec2> tool = {{1, -3}, {1, -1}, {1.5f, -1}, {1.5f, -3}};
  c = chisel.GetCrossPoints(mantle, tool);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].p3, 0);
  EXPECT_EQ(c[0].p2, Vec2(1, -2));
  EXPECT_EQ(chisel.DeleteNotImportetCrossPoints({c[0]}, mantle, tool).size(), 1u);
}

TEST_F(ChiselCut, ReturningOutlineSkipsTheProfileInsideIt) {
  // The profile leaves the tool through its top at x = 2.5, folds back over it and comes in
  // again at x = 1.5, nearer the start of that tool segment than where it left: the fold lies
  // inside the tool and the new run follows the outline to the last exit.
  const ProfilePointList run = MakeRun({{0, -2}, {2.5f, -2}, {2.5f, -1}, {1.5f, -1}, {1.5f, -1.8f}, {4, -1.8f}});
  const std::vector<Vec2> narrow = {{1, -3}, {1, -1.5f}, {3, -1.5f}, {3, -3}};
  ExpectPoints(chisel.GeneratePointsModifiedByTool(run, narrow),
               {{0, -2}, {1, -2}, {1, -1.5f}, {3, -1.5f}, {3, -1.8f}, {4, -1.8f}});

  // A groove deeper than the tool's end is left standing: exit, entry in order.
  const ProfilePointList groove = MakeRun({{0, -2}, {2, -2}, {2, -1.2f}, {2.2f, -1.2f}, {2.2f, -2}, {5, -2}});
  ExpectPoints(chisel.GeneratePointsModifiedByTool(groove, narrow),
               {{0, -2}, {1, -2}, {1, -1.5f}, {2, -1.5f}, {2, -1.2f}, {2.2f, -1.2f}, {2.2f, -1.5f}, {3, -1.5f},
                {3, -2}, {5, -2}});
}

TEST_F(ChiselCut, RunCleanUp) {
  // Duplicates by key, collinear interior points, a vertical run, first and last kept.
  ExpectPoints(chisel.ReducePoints({{0, -2}, {1, -2}, {1, -2}, {2, -2}, {2, -1}, {2, -0.5f}, {2, 0}, {3, 0}}),
               {{0, -2}, {2, -2}, {2, 0}, {3, 0}}, 0);
  ExpectPoints(chisel.ReducePoints({{0, -2}, {1, -2.00002f}, {2, -2}}), {{0, -2}, {1, -2.00002f}, {2, -2}}, 0);
  ExpectPoints(chisel.ReducePoints({{1, 1}}), {{1, 1}, {1, 1}}, 0);
}

TEST_F(ChiselCut, RangeSearchAndRectangleTest) {
  const ProfilePointList& pts = *profile->OrientatedPoints;
  int32_t from = 0, to = 0;
  chisel.GetInterestingPointsIdsOfProfile(pts, Narrow(-1.5f), from, to);
  EXPECT_EQ(from, 5);
  EXPECT_EQ(to, 6);
  EXPECT_EQ(chisel.GetInterestingPointsOfProfile(pts, Narrow(-1.5f), from, to).size(), 2u);
  chisel.GetInterestingPointsIdsOfProfile(pts, {{7, 7}, {8, 8}}, from, to);
  EXPECT_EQ(from, -1);
  EXPECT_EQ(to, -1);

  // The infinite line is tested, bounded only by the segment's box.
  WoodProfilePoint p({0, 0});
  p.nextPoint = std::make_shared<WoodProfilePoint>(Vec2{4, 4});
  p.a = 1;
  p.b = 0;
  EXPECT_TRUE(CuttingByTool::IsLineCutRectangle(p, {1, 0.5f}, {1.5f, 3}));   // through the sides
  EXPECT_FALSE(CuttingByTool::IsLineCutRectangle(p, {2, 0}, {3, 1}));        // below the line
  EXPECT_FALSE(CuttingByTool::IsLineCutRectangle(p, {5, 5}, {6, 6}));        // beyond both ends
  p.isVertical = true;
  EXPECT_TRUE(CuttingByTool::IsLineCutRectangle(p, {-1, 1}, {1, 2}));
}

TEST_F(ChiselCut, CutAtTheLeftEndClosesOnTheAxis) {
  CutWith({{-0.1f, -2.2f}, {-0.1f, -0.2f}, {0.15f, -0.2f}, {0.15f, -2.2f}});
  // The auxiliary point comes down onto the first point; compare without repeats.
  std::vector<Vec2> pts;
  for (Vec2 p : Canonical())
    if (pts.empty() || !MathPoints::IsTheSamePoints(pts.back(), p)) pts.push_back(p);
  ASSERT_GE(pts.size(), 4u);
  ExpectPoints({pts.begin(), pts.begin() + 4}, {{0, 0}, {0, -0.2f}, {0.15f, -0.2f}, {0.15f, -2}});
  for (Vec2 p : pts) EXPECT_LE(p.y, 0);
}

TEST_F(ChiselCut, ToolPastBothEndsKeepsThePieceBetween) {
  // Both end faces are reached, so both auxiliary points survive the walk above the axis and
  // the left part weighs nothing: the remaining piece is closed on the axis at both ends.
  CutWith({{-1, -3}, {-1, -1.1f}, {2.5f, -0.3f}, {6, -1.1f}, {6, -3}});
  const float end = -0.3f - 0.8f * 2.5f / 3.5f;
  ExpectPoints(Canonical(), {{0, 0}, {0, end}, {2.5f, -0.3f}, {5, end}, {5, 0}});
  for (const auto& p : *profile->Points) EXPECT_FALSE(p->isVirtual);
}

TEST_F(ChiselCut, CuttingAwayEverythingLeavesTheEndsOnTheAxis) {
  CutWith({{-1, -3}, {-1, 1}, {6, 1}, {6, -3}});
  ExpectPoints(Canonical(), {{0, 0}, {5, 0}}, 0);
  // And the empty piece can still be cut without harm.
  CutWith({{-1, -3}, {-1, 1}, {6, 1}, {6, -3}});
  for (Vec2 p : Canonical()) EXPECT_EQ(p.y, 0);
}

TEST_F(ChiselCut, LeftOrientationRebuildsTheMirroredPoints) {
  profile->ChangeOrientation(CuttingOrientation::Left);
  CutWith(Narrow(-1.5f));
  // The notch at x = 1 .. 1.25 of the mirrored view is at 3.75 .. 4 of the piece.
  ExpectPoints(Canonical(), Blank({{0, -2}, {3.75f, -2}, {3.75f, -1.5f}, {4, -1.5f}, {4, -2}, {5, -2}}));
  const auto& o = *profile->OrientatedPoints;
  const auto& p = *profile->Points;
  ASSERT_EQ(o.size(), p.size());
  for (size_t i = 0; i < o.size(); ++i) {
    EXPECT_NE(o[i], p[p.size() - 1 - i]);
    EXPECT_EQ(o[i]->position, Vec2(profile->Width - p[p.size() - 1 - i]->position.x, p[p.size() - 1 - i]->position.y));
  }
}

TEST_F(ChiselCut, NothingHappensWithoutToolOrProfile) {
  CuttingByTool c;
  c.Cut();
  c.Tool = tool;
  c.Cut();
  tool->points.clear();
  c.Profile = profile;
  const ProfilePointList before = *profile->Points;
  tool->outline = Narrow(-1.5f);
  c.Cut();
  EXPECT_EQ(*profile->Points, before);
}

// A real chisel, sampled and swept through the tool component.
class ChiselTool : public CuttingFixture {};

TEST_F(ChiselTool, SweptNarrowChiselCutsItsWholePath) {
  UseTool(ToolTypeEnum::Narrow);
  tool->height = 1.5f;
  tool->GenerateToolPoints();
  PlaceTool({1, -3});
  chisel.Cut();  // the notch at 1 .. 1.25
  MoveTool({1, 0});
  chisel.Cut();  // swept to 2 .. 2.25: the whole groove 1 .. 2.25 is cut
  ExpectPoints(Oriented(), Blank({{0, -2}, {1, -2}, {1, -1.5f}, {2.25f, -1.5f}, {2.25f, -2}, {5, -2}}));
  // The sample consumed the move: cutting again in place changes nothing.
  const std::vector<Vec2> before = Oriented();
  chisel.Cut();
  ExpectPoints(Oriented(), before, 0);
}

// Faults found by the random sweeps (CuttingPropertyTest), each pinned down here.
TEST_F(ChiselCut, CrossingStaysOnTheProfileSegment) {
  // Found along the tool's top, the crossing with the end face x = 0 came out at x = 7e-9.
  const ProfilePointList face = MakeRun({{0, 0}, {0, -0.4f}});
  const CrossPointList c = chisel.GetCrossPoints(face, {{-0.1f, -2.2f}, {-0.1f, -0.2f}, {0.15f, -0.2f}});
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].p2.x, 0);
}

TEST_F(ChiselCut, CleanUpNeverDropsTwoPointsThatVouchForEachOther) {
  // c lies on the line from a to v, v on the line from c to d: judged against their original
  // neighbours both would go, and a-d would cut through the step at v.
  const Vec2 a{1, -6}, c{1e-6f, -6e-6f}, v{0, 0}, d{5, 0};
  ExpectPoints(chisel.ReducePoints({a, c, v, d}), {a, v, d}, 0);
}

TEST_F(ChiselCut, CleanUpKeepsARunThatComesBack) {
  // Down a wall and back up it: only the zero-width spike goes, not the way back.
  ExpectPoints(chisel.ReducePoints({{0, -2}, {2, -2}, {2, -1.5f}, {2, -2}, {5, -2}}), {{0, -2}, {2, -2}, {5, -2}}, 0);
  // (1, -2) and (1.0001, -3) share the key x * 10000 + y but are different points.
  ExpectPoints(chisel.ReducePoints({{0, -2}, {1, -2}, {1.0001f, -3}, {2, -3}}),
               {{0, -2}, {1, -2}, {1.0001f, -3}, {2, -3}}, 0);
}

TEST_F(ChiselCut, ReturningOutlineWithoutALaterExitClosesAtTheLastExit) {
  // As the fold above, but the profile stops inside the tool after coming back in: the cut
  // closes at the exit through the tool's top instead of at the returning entry.
  const ProfilePointList run = MakeRun({{0, -2}, {2.5f, -2}, {2.5f, -1}, {1.5f, -1}, {1.5f, -1.8f}, {2, -1.8f}});
  ExpectPoints(chisel.GeneratePointsModifiedByTool(run, {{1, -3}, {1, -1.5f}, {3, -1.5f}, {3, -3}}),
               {{0, -2}, {1, -2}, {1, -1.5f}, {2.5f, -1.5f}, {2.5f, -1}, {1.5f, -1}, {1.5f, -1.8f}, {2, -1.8f}});
}

TEST_F(ChiselCut, ExitBehindTheEntryLeavesThatStretch) {
  // A long swept edge runs up-left through the air of a groove: along the profile it meets the
  // groove's left wall (entry), its right wall (exit) and the end face (entry), but the exit
  // lies behind the entry on the outline. Joining them would fill the groove.
  const std::vector<Vec2> positions = {{0, 0},    {0, -1.8f},     {3.9f, -1.8f}, {3.9f, -0.55f}, {4, -0.55f},
                                       {4, -0.22f}, {4.23f, -0.22f}, {4.23f, -1.8f}, {4.26f, -1.8f}, {4.26f, 0}};
  const std::vector<Vec2> swept = {{6.9f, -1.67f}, {4.9f, -1.67f}, {1.5f, 0.2f}, {3.5f, 0.2f}};
  ExpectPoints(chisel.GeneratePointsModifiedByTool(MakeRun(positions), swept), positions);
}

TEST_F(ChiselCut, CrossingNearTheTopOfAThinStepIsNoVertexCrossing) {
  // A sanding band (0.001 thick) over a step 0.0019 high: the band's inner side meets the
  // step 0.0009 below its top. Taken for a crossing on the top vertex, it was judged by the
  // segment after the step and kept as an entry; all four crossings alternate.
  const ProfilePointList run = MakeRun({{2.20065904f, -1.3331902f}, {2.2611208f, -1.33585668f},
                                        {2.26112819f, -1.3339535f}, {2.76105094f, -1.3542887f}});
  const std::vector<Vec2> band = {{2.21696615f, -1.33421493f}, {2.2169919f, -1.33321559f},
                                  {2.71696615f, -1.35180163f}, {2.71695471f, -1.35280097f}};
  const CrossPointList all = chisel.GetCrossPoints(run, band);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(chisel.DeleteNotImportetCrossPoints(all, run, band).size(), 4u);
}

TEST_F(ChiselCut, CutThatWouldTangleAFoldedFaceLeavesTheRun) {
  // An end face folded back on itself by side cuts, met by a swept double chisel from the
  // front. The entries and exits of the walk do not pair up along the outline, and the new run
  // would cross the face near the axis; the frame leaves the run as it was instead.
  const std::vector<Vec2> face = {
      {1.6576736f, 0},           {1.99014258f, -0.166234493f}, {1.92900777f, -0.254671305f},
      {1.93189228f, -0.260866165f}, {1.71995687f, -0.636862874f}, {1.75475228f, -0.654260576f},
      {1.66863465f, -0.727914035f}, {1.63661683f, -0.784717083f}, {1.54765415f, -0.82919842f},
      {1.55866253f, -0.840634823f}, {1.50560141f, -0.867165387f}, {1.30837393f, -1.15247202f},
      {1.33414245f, -1.16535628f}, {1.28115094f, -1.19185233f}, {1.17567754f, -1.34442902f},
      {1.34442818f, -1.53371894f}, {1.40683043f, -1.56492007f}, {1.42407954f, -1.62306499f},
      {1.44787669f, -1.64975858f}, {1.51384175f, -1.68274105f}, {1.48855281f, -1.69538546f},
      {1.79472375f, -2.03882146f}, {1.79472375f, -1.63072455f}, {1.77226007f, -1.63072455f},
      {1.27226031f, -1.38072443f}, {1.31755769f, -1.32787681f}, {1.75087881f, -1.11121631f},
      {1.75087881f, -0.782151461f}, {1.79472375f, -0.694461584f}, {1.79472375f, -0.628035069f},
      {2.04472375f, -0.128035069f}, {2.15857291f, -0.0327849388f}, {2.40857291f, -0.532784939f},
      {2.40857291f, -0.660389125f}, {2.69391418f, -1.07787693f}};
  const std::vector<Vec2> swept = {{1.47291732f, -2.13115621f}, {1.47291732f, -0.631156206f},
                                   {1.72291732f, -0.131156206f}, {2.15857291f, -0.0327849388f},
                                   {2.40857291f, -0.532784939f}, {2.40857291f, -2.03278494f}};
  EXPECT_EQ(chisel.GeneratePointsModifiedByTool(MakeRun(face), swept), chisel.ReducePoints(face));
}

namespace {

// Whether two segments of a run cross (touching and collinear ones do not), in doubles.
bool RunCrossesItself(const std::vector<Vec2>& r) {
  auto orient = [](Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
  };
  auto opposite = [](double u, double v) { return (u > 0 && v < 0) || (u < 0 && v > 0); };
  for (size_t i = 0; i + 1 < r.size(); ++i)
    for (size_t j = i + 2; j + 1 < r.size(); ++j)
      if (opposite(orient(r[i], r[i + 1], r[j]), orient(r[i], r[i + 1], r[j + 1])) &&
          opposite(orient(r[j], r[j + 1], r[i]), orient(r[j], r[j + 1], r[i + 1])))
        return true;
  return false;
}

}  // namespace

TEST_F(ChiselCut, ToolAlongAnEdgeItCutEarlierEntersOnlyWhereTheyPart) {
  // An undercut seen from the left view, its slanted wall cut before by this left chisel's
  // flank, which now lies along the wall's foot from (3.205, -1.886) to (3.202, -1.883) and
  // goes on through the air of the undercut where the profile turns away. Judged at the start
  // of the overlap, rounding made that an entry, the cut closed only at the end face and the
  // flank was laid over the undercut (0.0065 outside the piece). The real entry is where the
  // flank meets the undercut's roof.
  const ProfilePointList run =
      MakeRun({{0, -1.88575029f}, {3.20486593f, -1.88575029f}, {3.2024107f, -1.88329494f}, {3.14679718f, -1.88329494f},
               {2.64679718f, -1.38329494f}, {2.75556612f, -1.31617546f}, {4.4114728f, -1.31617546f},
               {4.4114728f, -1.13145018f}, {4.4114728f, -0.754300117f}, {4.4114728f, -0.377150059f}, {4.4114728f, 0},
               {4.4114728f, 20}});
  const std::vector<Vec2> swept = {{4.73881626f, -1.9197005f}, {3.2388165f, -1.91970038f}, {2.73881674f, -1.41970038f},
                                   {5.15405416f, 0.552850127f}, {7.15405416f, 0.552849948f}};
  const std::vector<Vec2> out = chisel.GeneratePointsModifiedByTool(run, swept);
  ExpectPoints(out, {{0, -1.88575029f}, {3.20486593f, -1.88575029f}, {3.2024107f, -1.88329494f},
                     {3.14679718f, -1.88329494f}, {2.64679718f, -1.38329494f}, {2.75556612f, -1.31617546f},
                     {2.86557508f, -1.31617546f}, {4.4114728f, -0.0536240339f}, {4.4114728f, 20}});
}

TEST_F(ChiselCut, ExitThroughAVertexIsFound) {
  // A left chisel's corner leaves a tooth of a zigzag end face exactly through its vertex
  // (3.961, -0.449); its flank then runs along the faces it cut before. The intersection with
  // the segments on either side of the vertex fell 2e-8 outside them, the exit was missed and
  // the cut closed at the axis, filling the zigzag's notches.
  const ProfilePointList run = MakeRun({{3.77836847f, -0.694556057f}, {4.31963825f, -0.449492812f},
                                        {3.96088648f, -0.449492782f}, {4.22267246f, -0.187706709f},
                                        {3.87392759f, -0.187706694f}, {4.32367277f, -0.0867064893f},
                                        {4.41037941f, 0}, {4.41037941f, 20}});
  const std::vector<Vec2> swept = {{5.96651793f, -0.518789113f}, {3.96651793f, -0.518788993f},
                                   {3.96088672f, -0.449492782f}, {4.46088648f, 0.0505071878f},
                                   {5.96088648f, 0.0505070686f}};
  ExpectPoints(chisel.GeneratePointsModifiedByTool(run, swept),
               {{3.77836847f, -0.694556057f}, {4.16658401f, -0.518788993f}, {3.96651793f, -0.518788993f},
                {3.96088672f, -0.449492782f}, {4.22267246f, -0.187706709f}, {3.87392759f, -0.187706694f},
                {4.32367277f, -0.0867064893f}, {4.41037941f, 0}, {4.41037941f, 20}});
}

TEST_F(ChiselCut, SliverPinchedOffBesideTheToolsCornerIsCutAway) {
  // A sanding band's corner ends on the profile where a step of the face leaves a wedge of
  // wood 0.0002 thin beside it. The walk keeps the wedge, pinched at the corner; after the
  // run's clean-up its far side crosses the band's side by 5e-8, and the piece would cross
  // itself for as long as the wedge lasts.
  const ProfilePointList run = MakeRun({{5.26847744f, -2.07088709f}, {5.40649796f, -1.98156655f},
                                        {5.40649796f, -1.93283927f}, {5.39237547f, -1.93315256f}});
  const std::vector<Vec2> band = {{5.40650034f, -1.98804355f}, {5.39648962f, -1.98804355f},
                                  {5.39648962f, -1.93306124f}, {5.40650034f, -1.93306124f}};
  const std::vector<Vec2> out = chisel.GeneratePointsModifiedByTool(run, band);
  EXPECT_FALSE(RunCrossesItself(out));
  ExpectPoints(out, {{5.26847744f, -2.07088709f}, {5.39648962f, -1.98804343f}, {5.39648962f, -1.93306124f},
                     {5.39237547f, -1.93315256f}});
}

TEST_F(ChiselCut, SimplificationNeverMakesTheOutlineCrossItself) {
  // B lies 0.0008 off the chord A-C, within the limit; but the outline comes back between B
  // and that chord (D-E), and the chord would cross it. B stays.
  const Vec2 A{1, -2}, B{2, -2.0008f}, C{3, -2}, D{3, -1.9f}, E{2, -2.0004f}, F{1.5f, -1.5f}, G{4, -1.5f};
  const std::vector<Vec2> positions = {{0, 0}, {0, -0.5f}, {0, -1}, {0, -1.5f}, {0, -2}, A, B, C, D, E, F, G,
                                       {5, -1.2f}, {5, -0.9f}, {5, -0.6f}, {5, -0.3f}, {5, 0}};
  const std::vector<Vec2> out = Positions(*chisel.DeleteNotNecessaryPoints(MakeRun(positions)));
  EXPECT_FALSE(RunCrossesItself(out));
  EXPECT_NE(std::find(out.begin(), out.end(), B), out.end());
}

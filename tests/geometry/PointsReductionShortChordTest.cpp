#include <gtest/gtest.h>

#include "geometry/PointsReduction.h"

using namespace qh;

// A profile run met in random cutting: the chord from point 9 to point 10 is 0.002 long and
// rounding gives point 9 a distance from its own chord above the tolerance.
TEST(PointsReductionShortChord, StartOfAShortChordIsNeverChosen) {
  const Vec2List pts = {
      {0, -2.37763858f},          {3.57628226f, -2.37763858f}, {3.32333708f, -2.12469339f}, {3.5821898f, -1.87126446f},
      {3.57791781f, -1.86699259f}, {3.87505484f, -1.58453548f}, {4.15400743f, -1.58453548f}, {4.01150608f, -1.44203413f},
      {4.05002451f, -1.34674025f}, {4.06513262f, -1.34580874f}, {4.06599045f, -1.34426975f}, {4.09009266f, -1.34426975f},
      {4.09791136f, -1.34378767f}, {4.27536201f, -1.34378767f}, {4.28689241f, -1.32991529f}, {4.24136257f, -1.21899176f},
      {4.34578466f, -1.21899164f}, {4.31740093f, -1.19060802f}, {4.27532291f, -1.06285667f}, {4.20714664f, -0.994680285f},
      {4.11359453f, -0.942744732f}, {4.20203829f, -0.942744732f}};
  ASSERT_GT(DouglasPeuckerPointsReduction::PerpendicularDistance(pts[9], pts[10], pts[9]), 0.001f);
  std::vector<int> keep;
  DouglasPeuckerPointsReduction::DouglasPeuckerReduction(pts, 9, 10, 0.001f, keep);
  EXPECT_TRUE(keep.empty());
  auto out = DouglasPeuckerPointsReduction::DouglasPeuckerReduction(std::make_shared<Vec2List>(pts), 0.001f);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->front(), pts.front());
  EXPECT_EQ(out->back(), pts.back());
}

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/PointsReduction.h"

using namespace qh;

// A profile run met in random cutting: the chord from point 9 to point 10 is 0.002 long. With
// the area taken in single precision, rounding gave point 9 a distance from its own chord
// above the tolerance, and the step chose it again and again.
TEST(PointsReductionShortChord, StartOfAShortChordIsNeverChosen) {
  const Vec2List pts = {
      {0, -2.37763858f},          {3.57628226f, -2.37763858f}, {3.32333708f, -2.12469339f}, {3.5821898f, -1.87126446f},
      {3.57791781f, -1.86699259f}, {3.87505484f, -1.58453548f}, {4.15400743f, -1.58453548f}, {4.01150608f, -1.44203413f},
      {4.05002451f, -1.34674025f}, {4.06513262f, -1.34580874f}, {4.06599045f, -1.34426975f}, {4.09009266f, -1.34426975f},
      {4.09791136f, -1.34378767f}, {4.27536201f, -1.34378767f}, {4.28689241f, -1.32991529f}, {4.24136257f, -1.21899176f},
      {4.34578466f, -1.21899164f}, {4.31740093f, -1.19060802f}, {4.27532291f, -1.06285667f}, {4.20714664f, -0.994680285f},
      {4.11359453f, -0.942744732f}, {4.20203829f, -0.942744732f}};
  EXPECT_LT(DouglasPeuckerPointsReduction::PerpendicularDistance(pts[9], pts[10], pts[9]), 1e-6f);
  std::vector<int> keep;
  DouglasPeuckerPointsReduction::DouglasPeuckerReduction(pts, 9, 10, 0.001f, keep);
  EXPECT_TRUE(keep.empty());
  auto out = DouglasPeuckerPointsReduction::DouglasPeuckerReduction(std::make_shared<Vec2List>(pts), 0.001f);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->front(), pts.front());
  EXPECT_EQ(out->back(), pts.back());
}

// A point 0.0016 off a chord 0.0046 long near x = 4.8 (met in the left view) read as within the
// 0.001 limit when the area was summed in single precision, and the simplification dropped it.
TEST(PointsReductionShortChord, DistanceFromAShortChordFarFromTheOrigin) {
  const Vec2 a{4.82567692f, -2.37323141f}, p{4.82561303f, -2.36991048f}, b{4.82335496f, -2.36926055f};
  const double cross = (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
  const double exact = std::fabs(cross) / std::hypot(double(b.x) - a.x, double(b.y) - a.y);
  EXPECT_NEAR(DouglasPeuckerPointsReduction::PerpendicularDistance(a, b, p), exact, 1e-6);
  auto out = DouglasPeuckerPointsReduction::DouglasPeuckerReduction(std::make_shared<Vec2List>(Vec2List{a, p, b}), 0.001f);
  EXPECT_EQ(out->size(), 3u);
}

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/PointsReduction.h"

using namespace qh;

namespace {
Vec2ListPtr MakeList(std::vector<Vec2> v) { return std::make_shared<Vec2List>(std::move(v)); }

// 15 points: 5 protected at each end, the middle five given.
Vec2ListPtr Profile15(const std::vector<Vec2>& middle) {
  std::vector<Vec2> v;
  for (int i = 0; i < 5; ++i) v.push_back({0, -0.4f * static_cast<float>(i)});
  v.insert(v.end(), middle.begin(), middle.end());
  for (int i = 0; i < 5; ++i) v.push_back({10, -2 + 0.4f * static_cast<float>(i)});
  return MakeList(v);
}
}  // namespace

TEST(PointsReduction, ShortListComesBackAsTheSameObject) {
  DouglasPeuckerPointsReduction r;
  auto list = MakeList(std::vector<Vec2>(14, Vec2{1, 1}));
  EXPECT_EQ(r.ReducePoints(list), list);
  EXPECT_EQ(r.ReducePoints(Vec2ListPtr{}), nullptr);
}

TEST(PointsReduction, ProtectsFiveAtEachEndAndSimplifiesTheMiddle) {
  DouglasPeuckerPointsReduction r;
  // Middle run (x = 1..5, y = -2) is collinear apart from a 0.0005 bump: all but its ends go.
  auto list = Profile15({{1, -2}, {2, -2}, {3, -2.0005f}, {4, -2}, {5, -2}});
  auto out = r.ReducePoints(list);
  ASSERT_NE(out, list);
  std::vector<Vec2> expected(list->begin(), list->begin() + 5);
  expected.push_back({1, -2});
  expected.push_back({5, -2});
  expected.insert(expected.end(), list->end() - 5, list->end());
  EXPECT_EQ(*out, expected);

  // The base frame keeps the middle as it is, in a new list.
  PointsReduction plain;
  auto same = plain.ReducePoints(list);
  EXPECT_NE(same, list);
  EXPECT_EQ(*same, *list);
}

TEST(PointsReduction, ToleranceIsAThousandthOfTheSetting) {
  DouglasPeuckerPointsReduction r;
  EXPECT_FLOAT_EQ(r.GetTolerance(), 0.001f);
  r.Tolerance = 20;
  EXPECT_FLOAT_EQ(r.GetTolerance(), 0.02f);
  auto list = MakeList({{0, 0}, {1, 0.01f}, {2, 0}});
  EXPECT_EQ(r.GetReducePoints(list)->size(), 2u);
  r.Tolerance = 1;
  EXPECT_EQ(r.GetReducePoints(list)->size(), 3u);
}

TEST(DouglasPeucker, KeepsPointsBeyondToleranceOnly) {
  // Chord along the x axis: deviations of 0.001 and below go (the limit is strict) ...
  auto flat = MakeList({{0, 0}, {1, 0.001f}, {2, -0.001f}, {3, 0.0005f}, {4, 0}});
  EXPECT_EQ(*DouglasPeuckerPointsReduction::DouglasPeuckerReduction(flat, 0.001f), (Vec2List{{0, 0}, {4, 0}}));
  // ... 0.0011 stays.
  auto bump = MakeList({{0, 0}, {1, 0.0005f}, {2, 0.0011f}, {4, 0}});
  EXPECT_EQ(*DouglasPeuckerPointsReduction::DouglasPeuckerReduction(bump, 0.001f),
            (Vec2List{{0, 0}, {2, 0.0011f}, {4, 0}}));
}

TEST(DouglasPeucker, ShortAndMissingLists) {
  auto two = MakeList({{0, 0}, {1, 1}});
  EXPECT_EQ(DouglasPeuckerPointsReduction::DouglasPeuckerReduction(two, 0.001f), two);
  EXPECT_EQ(DouglasPeuckerPointsReduction::DouglasPeuckerReduction(nullptr, 0.001f), nullptr);
}

TEST(DouglasPeucker, RepeatedTailIsIgnoredForTheSearch) {
  // The last two points repeat the first: the chord runs from 0 to index 2, and that chord
  // end stays in the result like any chord end.
  auto list = MakeList({{0, 0}, {1, 1}, {2, 0}, {0, 0}, {0, 0}});
  auto out = DouglasPeuckerPointsReduction::DouglasPeuckerReduction(list, 0.001f);
  EXPECT_EQ(*out, (Vec2List{{0, 0}, {1, 1}, {2, 0}, {0, 0}}));
}

TEST(DouglasPeucker, AllPointsEqualGiveFirstAndLast) {
  auto list = MakeList(std::vector<Vec2>(6, Vec2{1, -1}));
  auto out = DouglasPeuckerPointsReduction::DouglasPeuckerReduction(list, 0.001f);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(*out, (Vec2List{{1, -1}, {1, -1}}));
}

TEST(DouglasPeucker, EqualDistancesKeepTheEarlierPointFirst) {
  // Points 1 and 3 lie equally far from the chord 0-4; the earlier one splits first, and
  // with the chord 1-4 point 3 is then too close to stay.
  auto list = MakeList({{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}});
  auto out = DouglasPeuckerPointsReduction::DouglasPeuckerReduction(list, 0.5f);
  // Chord (0,0)-(4,0): point 1 at distance 1 wins over 2 and 3. Then (1,1)-(4,0): point 3 is
  // 0.632 off, point 2 is 0.316 off; point 3 stays, point 2 goes.
  EXPECT_EQ(*out, (Vec2List{{0, 0}, {1, 1}, {3, 1}, {4, 0}}));
}

TEST(DouglasPeucker, PerpendicularDistance) {
  EXPECT_FLOAT_EQ(DouglasPeuckerPointsReduction::PerpendicularDistance({0, 0}, {4, 0}, {1, 3}), 3);
  EXPECT_FLOAT_EQ(DouglasPeuckerPointsReduction::PerpendicularDistance({0, 0}, {2, 2}, {2, 0}), std::sqrt(2.0f));
  EXPECT_TRUE(std::isnan(DouglasPeuckerPointsReduction::PerpendicularDistance({1, 1}, {1, 1}, {1, 1})));
  EXPECT_TRUE(std::isnan(DouglasPeuckerPointsReduction::PerpendicularDistance({1, 1}, {1, 1}, {2, 5})));
}

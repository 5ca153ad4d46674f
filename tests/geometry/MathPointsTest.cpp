/*
 * Pins the results of the plane geometry helpers in MathPoints with small inputs whose answers can
 * be worked out by hand. The tests share no state and can run in any order. Much of the weight
 * lies on the borders: whether touching counts as crossing, which way an exact tie falls, and what
 * comes back when a segment has no length, a line is vertical or a list is empty. Those answers
 * differ from helper to helper, so a change to one must not be copied blindly to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "geometry/MathPoints.h"

using namespace qh;

TEST(MathPoints, LineIntersectionIncludesEndPointsAndRejectsParallels) {
  struct Case {
    Vec2 p2, p3;
    bool hit;
    Vec2 at;
  };
  const Case cases[] = {
      {{1, -1}, {1, 1}, true, {1, 0}},
      {{2, -1}, {2, 1}, true, {2, 0}},   // touches the end point
      {{0, -1}, {0, 1}, true, {0, 0}},   // touches the start point
      {{3, -1}, {3, 1}, false, {}},
      {{1, 0.5f}, {1, 1}, false, {}},    // would cross the infinite line only
      {{1, 0}, {3, 0}, false, {}},       // collinear overlap
      {{0, 1}, {2, 1}, false, {}},       // parallel
      {{1, 0}, {1, 0}, false, {}},       // degenerate second segment
  };
  for (const Case& c : cases) {
    // The marker lies away from every expected hit, so an untouched P can be told from a written
    // one.
    Vec2 P{99, 99};
    bool hit = MathPoints::get_line_intersection({0, 0}, {2, 0}, c.p2, c.p3, P);
    EXPECT_EQ(hit, c.hit) << c.p2.x << "," << c.p2.y;
    if (c.hit)
      EXPECT_EQ(P, c.at);
    else
      EXPECT_EQ(P, Vec2(99, 99)) << "P is written only on success";
  }
}

TEST(MathPoints, LookAtRightIsStrictlyClockwise) {
  // Up (0,1) to right (1,0) has the cross product 0*0 - 1*1 = -1, a clockwise turn. Swapping the
  // two gives +1, and parallel, opposite or zero-length directions give 0, which does not count as
  // right.
  EXPECT_TRUE(MathPoints::IsVectorLookAtRight({0, 0}, {0, 1}, {0, 0}, {1, 0}));
  EXPECT_FALSE(MathPoints::IsVectorLookAtRight({0, 0}, {1, 0}, {0, 0}, {0, 1}));
  EXPECT_FALSE(MathPoints::IsVectorLookAtRight({0, 0}, {1, 0}, {0, 0}, {1, 0}));
  EXPECT_FALSE(MathPoints::IsVectorLookAtRight({0, 0}, {1, 0}, {0, 0}, {-1, 0}));
  EXPECT_FALSE(MathPoints::IsVectorLookAtRight({0, 0}, {0, 0}, {0, 0}, {1, 0}));
  // Offsets of the start points do not matter, only the directions.
  EXPECT_TRUE(MathPoints::IsVectorLookAtRight({5, 5}, {5, 6}, {-3, 2}, {-2, 2}));
}

TEST(MathPoints, SamePointsToleranceIsStrict) {
  // These values bracket the limit: 0.0009 apart is still the same point, 0.00100001 is not.
  EXPECT_TRUE(MathPoints::IsTheSamePoints({0, 0}, {0.0009f, 0}));
  EXPECT_FALSE(MathPoints::IsTheSamePoints({0, 0}, {0.002f, 0}));
  EXPECT_FALSE(MathPoints::IsTheSamePoints({0, 0}, {0.0f, 0.00100001f}));
}

TEST(MathPoints, ClosestPointOnSegment) {
  // The foot of the perpendicular is held inside the segment: x = 5 becomes the end 2, x = -5
  // becomes the start 0, and 1.5 stays.
  EXPECT_EQ(MathPoints::GetClosestPointOnLineSegment({0, 0}, {2, 0}, {5, 3}), Vec2(2, 0));
  EXPECT_EQ(MathPoints::GetClosestPointOnLineSegment({0, 0}, {2, 0}, {-5, 3}), Vec2(0, 0));
  EXPECT_EQ(MathPoints::GetClosestPointOnLineSegment({0, 0}, {2, 0}, {1.5f, 3}), Vec2(1.5f, 0));
  // A segment without length has no direction to project on, and the result is NaN. It needs
  // isnan, because NaN never compares equal, even to itself.
  Vec2 nan = MathPoints::GetClosestPointOnLineSegment({1, 1}, {1, 1}, {3, 3});
  EXPECT_TRUE(std::isnan(nan.x));
  EXPECT_TRUE(std::isnan(nan.y));
}

TEST(MathPoints, NearestSegmentOfPolyline) {
  const std::vector<Vec2> line{{0, 0}, {1, 0}, {2, 0}};
  // The result is the index where the nearest segment starts: x = 1.5 lies over the segment from
  // point 1 to point 2.
  EXPECT_EQ(MathPoints::GetNearestPointOfLinePoints(line, {1.5f, 1}, false), 1);
  EXPECT_EQ(MathPoints::GetNearestPointOfLinePoints(line, {-1, 0}, false), -1);
  EXPECT_EQ(MathPoints::GetNearestPointOfLinePoints(line, {1, 1}, false), 1);  // tie: later wins
  EXPECT_EQ(MathPoints::GetNearestPointOfLinePoints(line, {3, 0}, false), 2);  // open end: the last point
  // A loop closes back to the first point; below the middle of the closing segment.
  const std::vector<Vec2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  // The closing segment runs from point 3 back to point 0 and is 0.5 away, so its start index 3 is
  // returned.
  EXPECT_EQ(MathPoints::GetNearestPointOfLinePoints(square, {-0.5f, 1}, true), 3);
  EXPECT_EQ(MathPoints::GetNearestPointOfLinePoints(square, {-0.5f, 1}, false), -1);
  // A zero-length segment is passed over (NaN distance).
  const std::vector<Vec2> dup{{0, 0}, {0, 0}, {4, 0}};
  EXPECT_EQ(MathPoints::GetNearestPointOfLinePoints(dup, {2, 1}, false), 1);
  EXPECT_THROW(MathPoints::GetNearestPointOfLinePoints({}, {0, 0}, false), std::out_of_range);
}

TEST(MathPoints, PointOnLine) {
  EXPECT_EQ(MathPoints::GetPointOnLine({0, 0}, {2, 2}, 1), Vec2(1, 1));
  // The third argument is an x and the result is the point of the line there: slope 0.5, so y = 1
  // + 0.5 * (5 - 1) = 3, well past the second point.
  EXPECT_EQ(MathPoints::GetPointOnLine({1, 1}, {3, 2}, 5), Vec2(5, 3));
  // A vertical line divides by a zero x difference: off the line y is infinite, and on its own x
  // it is NaN.
  EXPECT_TRUE(std::isinf(MathPoints::GetPointOnLine({1, 0}, {1, 2}, 3).y));
  EXPECT_TRUE(std::isnan(MathPoints::GetPointOnLine({1, 0}, {1, 2}, 1).y));
}

TEST(MathPoints, CircleRectAndDeterminant) {
  // From the centre there is no direction to the rim, so the centre itself comes back.
  EXPECT_EQ(MathPoints::GetClosestPointOnCircle({1, 1}, 2, {1, 1}), Vec2(1, 1));
  EXPECT_EQ(MathPoints::GetClosestPointOnCircle({1, 1}, 2, {1, 5}), Vec2(1, 3));

  Rect single = MathPoints::GetRectForPointsGroup({{1, 1}});
  EXPECT_EQ(single.min(), Vec2(1, 1));
  EXPECT_FLOAT_EQ(single.xMax(), 1.1f);
  EXPECT_FLOAT_EQ(single.yMax(), 1.1f);
  Rect r = MathPoints::GetRectForPointsGroup({{1, 1}, {-2, 3}, {0, -1}});
  // The 0.1 margin belongs to the first point only. In x, 1 + 0.1 remains the largest value,
  // giving the width 3.1; in y, the later 3 exceeds 1.1, giving the height 4 without a margin.
  EXPECT_EQ(r, Rect(-2, -1, 3.1f, 4));
  EXPECT_THROW(MathPoints::GetRectForPointsGroup({}), std::out_of_range);

  EXPECT_EQ(MathPoints::det_matrix({0, 0}, {1, 0}, {0, 1}), 1);
  EXPECT_EQ(MathPoints::det_matrix({0, 0}, {0, 1}, {1, 0}), -1);
  EXPECT_EQ(MathPoints::Abs(-2.5f), 2.5f);
  EXPECT_EQ(MathPoints::Abs(3), 3);
}

TEST(MathPoints, VectorsCrossingIsProper) {
  EXPECT_TRUE(MathPoints::IsVectorsCrossing({0, 0}, {2, 2}, {0, 2}, {2, 0}));
  // get_line_intersection accepts this same touch at (2,0), so the two tests cannot replace each
  // other.
  EXPECT_FALSE(MathPoints::IsVectorsCrossing({0, 0}, {2, 0}, {2, -1}, {2, 1}));  // touching
  EXPECT_FALSE(MathPoints::IsVectorsCrossing({0, 0}, {2, 0}, {1, 0}, {3, 0}));   // collinear
  EXPECT_FALSE(MathPoints::IsVectorsCrossing({0, 0}, {2, 0}, {3, -1}, {3, 1}));
}

TEST(MathPoints, CrossPointOfInfiniteLines) {
  EXPECT_EQ(MathPoints::GetCrossPointOfTwoVectors({0, 0}, {2, 2}, {0, 2}, {2, 0}), Vec2(1, 1));
  EXPECT_EQ(MathPoints::GetCrossPointOfTwoVectors({1, 5}, {1, 7}, {0, 0}, {2, 2}), Vec2(1, 1));   // a vertical
  EXPECT_EQ(MathPoints::GetCrossPointOfTwoVectors({0, 0}, {2, 2}, {3, 9}, {3, 7}), Vec2(3, 3));   // b vertical
  EXPECT_EQ(MathPoints::GetCrossPointOfTwoVectors({0, 0}, {1, 1}, {0, 1}, {1, 2}), Vec2(0, 0));   // parallel
  // The second line has slope 2 and reaches y = 1 at x = 2 + 4 / 2 = 4, beyond its own two points.
  EXPECT_EQ(MathPoints::GetCrossPointOfTwoVectors({0, 1}, {4, 1}, {2, -3}, {3, -1}), Vec2(4, 1));  // beyond both
}

TEST(MathPoints, ClosestPairSkipsSelfAndFlaggedPoints) {
  const std::vector<Vec2> pts{{0, 0}, {5, 0}, {5.5f, 0}, {0.2f, 0}};
  // The same list is passed twice, so each point also meets itself at distance 0. Without the skip
  // those pairs would win over 0 and 3, which are 0.2 apart.
  auto pair = MathPoints::FindClostestPointsPair(pts, pts);
  EXPECT_EQ(pair[0], 0);
  EXPECT_EQ(pair[1], 3);
  // Flagging points 0 and 3 leaves only 1 and 2, at 0.5.
  auto skipped = MathPoints::FindClostestPointsPair(pts, pts, {true, false, false, true});
  EXPECT_EQ(skipped[0], 1);
  EXPECT_EQ(skipped[1], 2);
  auto none = MathPoints::FindClostestPointsPair({{1, 1}}, {{1, 1}});
  EXPECT_EQ(none[0], 0);
  EXPECT_EQ(none[1], 0);
}

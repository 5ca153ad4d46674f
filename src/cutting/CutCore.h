#pragma once
// The chisel cut on plain positions: where a tool outline crosses a run of the profile, which
// of those crossings are entries and exits, the walk that lays the outline into the run, the
// run's clean-up and the simplification of the whole profile. CuttingByTool's overridable
// steps are thin wrappers over these.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Tuple.h"
#include "engine/core/Vec.h"

namespace qh {

// p1: tool segment index, p2: crossing (profile space), p3: profile segment index,
// p4: the crossing belongs to the new outline (always true).
using CrossPoint = Tuple4<int32_t, Vec2, int32_t, bool>;
using CrossPointList = std::vector<CrossPoint>;

namespace cutcore {

// Every crossing of tool segments with run segments, end points included (within rounding),
// each place once, in run-segment order.
CrossPointList CrossPoints(const std::vector<Vec2>& run, const std::vector<Vec2>& tool);
// Orders crossings along the run: by segment, then by distance from the segment's start.
void SortAlongRun(CrossPointList& crossings, const std::vector<Vec2>& run);
// Alternating entries and exits, starting with an entry, of crossings in run order.
CrossPointList EntriesAndExits(const CrossPointList& sorted, const std::vector<Vec2>& run,
                               const std::vector<Vec2>& tool);
// The run with the outline laid in between each entry and its exit; the run itself where the
// new part would cross it. cutPoints hears of each stretch that lies wholly inside the tool.
std::vector<Vec2> Walk(const std::vector<Vec2>& run, const std::vector<Vec2>& tool,
                       const CrossPointList& entriesAndExits, const std::function<void(int32_t, int32_t)>& cutPoints);
// Whether a segment i of points with laid[i] set clearly crosses (touching and collinear ones
// do not) a segment of points other than its neighbours.
bool LaidPartCrosses(const std::vector<Vec2>& points, const std::vector<uint8_t>& laid);
// Cuts away loops of a run thinner than the clean-up limit; false when crossings keep coming.
bool CutAwaySlivers(std::vector<Vec2>& run);
// Drops repeated and collinear points of a new run.
std::vector<Vec2> CleanUpRun(const std::vector<Vec2>& points);
// What one simplification leaves for the next. The Douglas-Peucker split of a run depends only
// on the positions in it, and splitting what it kept again splits it the same way and keeps
// all of it. A cut changes one stretch of the profile: wherever the next simplification meets
// a chord that this one split, over positions that are still exactly those, it takes every
// point between as kept instead of splitting again. A stale or foreign memo only costs time.
struct SimplifyMemo {
  std::vector<Vec2> kept;  // the positions the split kept, ends included
  // Per point of kept: how far back and ahead lie the ends of the chord it split (0: none);
  // how far ahead lies the point that split the chord from it to ahead's end, and how far back
  // the one that split the chord to it from back's start (0: none split it).
  std::vector<int32_t> back, ahead, rightSplit, leftSplit;
  int32_t rootFirst = -1, rootLast = -1, rootSplit = -1;
  // Room for the next run, kept to save allocations.
  std::vector<int32_t> scratchBack, scratchAhead, scratchDropped, scratchKept, scratchLoose, scratchWritten;
  std::vector<uint8_t> scratchKeep;
  // The chords the next run took whole from this one (indices of the run; of the memo: its
  // first end and the point that split it, -1 for none), and the stretch of this one's arrays
  // that the next writes anew.
  struct WholeChord {
    int32_t first, last, memoFirst, memoSplit;
  };
  std::vector<WholeChord> scratchWholes;
  // A chord of the split as measured: its ends and the point that split it (here indices of
  // the run; in known, of the memo), that point's distance, and the chord's line.
  struct PathChord {
    int32_t first, last, split;
    float distance;
    double ax, ay, dx, dy, length, endReach;
    // Whether no point inside the octagon of knownReach can come out as far as distance.
    bool clear;
  };
  // The chords above the lowest one that holds every change, split as in the memo.
  std::vector<PathChord> scratchPath;
  // Those of the last run, as this memo holds them: the next cut mostly passes them again.
  std::vector<PathChord> known;
  // The octagon around the last run's changed points: the largest x + y, -x - y, x - y, y - x,
  // x, -x, y, -y.
  double knownReach[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<Vec2> earlierKept;
  std::vector<int32_t> earlierBack, earlierAhead, earlierRightSplit, earlierLeftSplit;
};

// Ascending indices into a list of n points: the first head of them, then middle, then the
// last tail of them. A cut keeps most of a long profile where it was, and this says so without
// writing an index per point.
struct KeptRuns {
  size_t n = 0, head = 0, tail = 0;
  std::vector<size_t> middle;
  size_t size() const { return head + middle.size() + tail; }
  size_t operator[](size_t a) const {
    if (a < head) return a;
    const size_t m = a - head;
    return m < middle.size() ? middle[m] : n - (size() - a);
  }
};

// Indices (ascending) of the profile points that the simplification keeps, chords that would
// cross the outline given back their farthest point. memo, where given, is read and updated.
std::vector<size_t> Simplify(const std::vector<Vec2>& positions, SimplifyMemo* memo = nullptr);
// The same as runs (its room reused).
void Simplify(const std::vector<Vec2>& positions, SimplifyMemo* memo, KeptRuns& kept, bool rising = false);
// The same into kept (its room reused).
// rising: the caller knows that x never falls along positions (the outline check then needs
// no pass of its own to find that out).
void Simplify(const std::vector<Vec2>& positions, SimplifyMemo* memo, std::vector<size_t>& kept, bool rising = false);
// Gives a chord of kept (ascending indices into positions) that would cross the outline back
// its farthest point, until none does.
void KeepOutlineSimple(const std::vector<Vec2>& positions, std::vector<size_t>& kept, bool rising = false);
void KeepOutlineSimple(const std::vector<Vec2>& positions, KeptRuns& kept, bool rising = false);

}  // namespace cutcore
}  // namespace qh

#pragma once
// Chisel cutting: removes from the workpiece profile the material inside the tool outline
// (widened by the area swept since the previous frame). Works on OrientatedPoints in profile
// space; the profile runs left to right with the material on its left-hand side.
#include <cstdint>
#include <functional>
#include <vector>

#include "cutting/CutCore.h"
#include "engine/core/Vec.h"
#include "profile/WoodProfilePoint.h"

namespace qh {

class Tool;
class WoodProfile;

class CuttingByTool {
 public:
  CuttingByTool() = default;
  CuttingByTool(const CuttingByTool&) = delete;
  CuttingByTool& operator=(const CuttingByTool&) = delete;

  qh::Tool* Tool = nullptr;
  WoodProfile* Profile = nullptr;

  // Overridable, in this order.
  // One cutting step (once per frame).
  virtual void Cut();
  // The range is found on profilePoints; the points returned are OrientatedPoints
  // fromPoint..toPoint (the same objects), empty when out of reach. The cut passes
  // OrientatedPoints itself; the tool motion probes with Points.
  virtual ProfilePointList GetInterestingPointsOfProfile(const ProfilePointList& profilePoints,
                                                         const std::vector<Vec2>& toolPoints, int32_t& fromPoint,
                                                         int32_t& toPoint);
  // Extends the run by auxiliary points 20 above an end of OrientatedPoints that it includes.
  virtual void AddVirtualPoints(ProfilePointList& points, int32_t fromPoint, int32_t toPoint);
  virtual std::vector<int32_t> GetInterestingPointsIdsOfProfile(const ProfilePointList& profilePoints,
                                                                const std::vector<Vec2>& toolPoints,
                                                                int32_t& fromPoint, int32_t& toPoint);
  virtual CrossPointList GetCrossPoints(const ProfilePointList& profilePoints, const std::vector<Vec2>& toolPoints);
  // Keeps alternating entries and exits (starting with an entry) of sorted crossings.
  virtual CrossPointList DeleteNotImportetCrossPoints(const CrossPointList& crossPoints,
                                                      const ProfilePointList& profilePoints,
                                                      const std::vector<Vec2>& toolPoints);
  virtual std::vector<Vec2> GeneratePointsModifiedByTool(const ProfilePointList& profilePoints,
                                                         const std::vector<Vec2>& toolPoints);
  // Notification hooks; they do nothing here.
  virtual void CutPoints(int32_t firstPoint, int32_t lastPoint);
  virtual void CutBlock(int32_t firstPoint, int32_t count);
  // Parts the piece where it is cut through the axis, keeping the heavier end; true when any
  // point was above the axis. When both ends stick out past the axis the right end is closed
  // on the axis first; a piece with nothing left below the axis becomes its two ends on it.
  virtual bool CheckCutBigBlock();
  virtual float getMaterialWeight(int32_t fromPoint, int32_t toPoint);
  virtual void AddModifiedPointsToProfile(const ProfilePointList& newPoints, int32_t fromPoint, int32_t toPoint);
  // New list of new points, simplified; a chord that would cross the outline keeps its point.
  virtual ProfilePointListPtr DeleteNotNecessaryPoints(const ProfilePointList& points);
  // Drops duplicates and collinear interior points of a new run.
  virtual std::vector<Vec2> ReducePoints(const std::vector<Vec2>& points);
  virtual ~CuttingByTool() = default;

  // Segment from point to its nextPoint against the closed rectangle [min, max].
  static bool IsLineCutRectangle(const WoodProfilePoint& point, Vec2 min, Vec2 max);

 protected:
  // The crossings in the order they lie along the profile (by segment, then by distance from
  // its start), thinned to alternating entries and exits: what every cut's new run starts from.
  CrossPointList OrderedCrossPoints(const ProfilePointList& profilePoints, const std::vector<Vec2>& toolPoints);
  // The positions of points, in a buffer of this cutter's that the next call refills.
  const std::vector<Vec2>& PositionsOf(const ProfilePointList& points);
  void MirrorAfterCut(WoodProfile& profile, const std::function<bool(const WoodProfilePoint&)>& kept);

 private:
  std::vector<Vec2> toolPoints_;  // the outline of the cut under way, in profile space
  // Whole-profile passes trusted to the profile's record of its lists (WoodProfile::Tracked):
  // set by Cut while that record holds, cleared as soon as a step leaves what it describes.
  bool tracked_ = false;
  // Set when the orientation list took the new run in place; shape_ then holds its positions
  // (after the simplification: the positions of what it kept).
  bool spliced_ = false;
  std::vector<Vec2> shape_;
  // Where the new run lies in the orientation list, and where the stretch it replaced ended.
  size_t spliceFirst_ = 0, spliceEnd_ = 0, spliceOldEnd_ = 0;
  // How many points at either end the simplification left as they were.
  size_t simplifiedHead_ = 0, simplifiedTail_ = 0;
  ProfilePointList middle_;
  bool TrackedCutEnds(WoodProfile& profile);
  bool TrackedMirrorEnds(WoodProfile& profile, size_t head, size_t tail);
  ProfilePointListPtr SimplifyInPlace(ProfilePointList& points);
  cutcore::KeptRuns keptRuns_;  // what SimplifyInPlace keeps
  std::vector<Vec2> positions_;
  std::vector<size_t> kept_;
  // Set by Cut right before the step that replaces the profile's orientation list.
  bool handOver_ = false;
  // The last simplification's split, checked against the positions before any use: a speed-up
  // that never changes what is kept.
  cutcore::SimplifyMemo simplifyMemo_;
};

}  // namespace qh

#include "cutting/CuttingByTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <utility>

#include "cutting/Tool.h"
#include "profile/WoodProfile.h"

namespace qh {

namespace {

// Virtual points extend an end face this far up past the axis; anything still this high
// after the parting is dropped when Points is rebuilt.
constexpr float kVirtualRise = 20;
constexpr float kDropAbove = 10;

ProfilePointPtr NewPoint(Vec2 p) { return WoodProfilePoint::Make(p); }

// Where the segment that starts at p meets the axis.
float AxisX(const WoodProfilePoint& p) { return p.isVertical ? p.position.x : -p.b / p.a; }

// v[first, last) becomes at(0) .. at(count - 1); what follows moves once, if at all.
template <class T, class At>
void ReplaceRange(std::vector<T>& v, size_t first, size_t last, size_t count, At at) {
  const size_t removed = last - first, common = std::min(removed, count);
  for (size_t i = 0; i < common; ++i) v[first + i] = at(i);
  if (count < removed) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(first + count), v.begin() + static_cast<std::ptrdiff_t>(last));
  } else if (count > removed) {
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(last), count - removed, T{});
    for (size_t i = common; i < count; ++i) v[first + i] = at(i);
  }
}

template <class At>
void ReplaceRange(ProfilePointList& v, size_t first, size_t last, size_t count, const At& at) {
  v.Replace(first, last, count, at);
}

}  // namespace

void CuttingByTool::Cut() {
  if (!Tool || Tool->points.empty() || !Profile || !Profile->Points || Profile->Points->empty()) return;
  WoodProfile& profile = *Profile;

  Tool->GetToolPointsToProfile(Tool->GetToolPoints(false, true), profile, toolPoints_);
  const std::vector<Vec2>& toolPoints = toolPoints_;

  // While the profile's record of its lists holds, the steps below leave alone what lies
  // outside the stretch the tool changes, rather than pass over the whole profile.
  tracked_ = profile.TrackedListsHold();
  spliced_ = false;
  int32_t fromPoint = -1, toPoint = -1;
  ProfilePointList run = GetInterestingPointsOfProfile(*profile.OrientatedPoints, toolPoints, fromPoint, toPoint);
  if (fromPoint < 0 || toPoint < 0) {
    tracked_ = false;
    return;
  }
  AddVirtualPoints(run, fromPoint, toPoint);

  const std::vector<Vec2> modified = GeneratePointsModifiedByTool(run, toolPoints);
  ProfilePointList newPoints;
  newPoints.reserve(modified.size());
  for (Vec2 p : modified) newPoints.push_back(NewPoint(p));
  handOver_ = true;
  AddModifiedPointsToProfile(newPoints, fromPoint, toPoint);
  tracked_ = tracked_ && spliced_;
  handOver_ = true;
  ProfilePointListPtr simplified = DeleteNotNecessaryPoints(*profile.OrientatedPoints);
  tracked_ = tracked_ && spliced_ && simplified == profile.OrientatedPoints && shape_.size() == simplified->size();
  profile.OrientatedPoints = std::move(simplified);
  handOver_ = false;
  if (tracked_) {
    const bool done = TrackedCutEnds(profile);
    tracked_ = false;
    if (done) return;
  } else {
    WoodProfilePoint::UpdateData(*profile.OrientatedPoints);
    if (CheckCutBigBlock()) WoodProfilePoint::UpdateData(*profile.OrientatedPoints);
  }

  const ProfilePointList& oriented = *profile.OrientatedPoints;
  auto kept = [](const WoodProfilePoint& p) { return !p.isVirtual && p.position.y < kDropAbove; };
  if (profile.Orientation == CuttingOrientation::Left) {
    MirrorAfterCut(profile, kept);
    return;
  } else if (std::all_of(oriented.begin(), oriented.end(), [&](const ProfilePointPtr& p) { return kept(*p); })) {
    // The list just made is nobody else's: it becomes Points as it is, and the orientation
    // list holds the same points again. That is SetOrientationPoints without its SetData,
    // which has just run over these very points.
    profile.Points = profile.OrientatedPoints;
    profile.OrientatedPoints = std::make_shared<ProfilePointList>(*profile.Points);
    profile.UpdateMaxMinPoints();
    profile.TrackLists();
    return;
  } else {
    auto points = std::make_shared<ProfilePointList>();
    points->reserve(oriented.size());
    for (const ProfilePointPtr& p : oriented)
      if (kept(*p)) points->push_back(p);
    profile.Points = std::move(points);
  }
  profile.SetOrientationPoints();
}

// The end of a cut whose steps took the new run in place (shape_: the new positions). Points
// still holds the points from before the cut, which the record says have their lines; what
// differs from it is what the cut changed. Lines are written there, Points takes the same
// points, and the record follows. False, with the lines written everywhere they must be, when
// the rest must go the whole-profile way (a parting, or points to drop from Points).
bool CuttingByTool::TrackedCutEnds(WoodProfile& profile) {
  ProfilePointList& oriented = *profile.OrientatedPoints;
  ProfilePointList& points = *profile.Points;
  const size_t k = oriented.size(), n = points.size(), most = std::min(k, n);
  // What still holds the points of before: up to where the run was replaced or the
  // simplification first changed something, and from where both leave the list as it was
  // (every point in between is new to the list or has moved).
  // The simplification shares what it left alone out between its head and its tail; when it
  // dropped and remade nothing, it left the whole list alone, and only the splice bounds the
  // change (else a head that ran to the end would leave no tail at all).
  const size_t spliced = n - (spliceOldEnd_ - spliceFirst_) + (spliceEnd_ - spliceFirst_);
  const bool alone = k == spliced && simplifiedHead_ + simplifiedTail_ >= k;
  const size_t head = std::min({spliceFirst_, alone ? k : simplifiedHead_, most});
  const size_t tail = std::min({n - spliceOldEnd_, alone ? k : simplifiedTail_, most - head});
  // Before head - 1 and in the tail every point keeps the point after it, and its line.
  WoodProfilePoint::UpdateData(oriented, head > 0 ? head - 1 : 0, k - tail);

  // A record all below the axis leaves only the changed points to look at.
  bool above = false, high = false;
  const bool below = profile.Tracked.belowAxis;
  for (size_t i = below ? head : 0, end = below ? k - tail : k; i < end; ++i) {
    above |= shape_[i].y > 0;
    high |= !(shape_[i].y < kDropAbove);
  }
  if (above) {
    if (CheckCutBigBlock()) WoodProfilePoint::UpdateData(oriented);
    return false;
  }
  // Points made by this cut are no auxiliary ones, and the record holds none.
  if (high) return false;
  if (profile.Orientation == CuttingOrientation::Left) return TrackedMirrorEnds(profile, head, tail);

  const size_t count = k - tail - head;
  ReplaceRange(points, head, n - tail, count, [&](size_t i) { return oriented[head + i]; });
  WoodProfile::TrackedLists& t = profile.Tracked;
  std::swap(t.positions, shape_);
  t.belowAxis = true;  // none above, none to drop: all at or below the axis
  // Only the pairs that take in a changed point can have started to fall.
  for (size_t i = head > 0 ? head - 1 : 0; i + 1 < k && i < k - tail; ++i)
    t.rising = t.rising && t.positions[i].x <= t.positions[i + 1].x;
  for (size_t i = head; i < k - tail; ++i)
    t.noNaN = t.noNaN && !std::isnan(t.positions[i].x) && !std::isnan(t.positions[i].y);
  profile.UpdateMaxMinPointsTracked(head, n - tail, k - tail);
  profile.TrackedListsWritten();
  return true;
}

// MirrorAfterCut after a tracked cut from the left, on the stretch the cut changed: outside it
// Points holds the mirrors of the orientation list's points, and those mirror back onto them
// bit for bit (the record says so), so the walks along Points pass there and the points of
// the orientation list stay. head and tail: how much of the orientation list is as before.
bool CuttingByTool::TrackedMirrorEnds(WoodProfile& profile, size_t head, size_t tail) {
  ProfilePointList& oriented = *profile.OrientatedPoints;
  ProfilePointList& points = *profile.Points;
  const size_t k = oriented.size(), n = points.size(), most = std::min(k, n);
  const float W = profile.Width;
  auto sameBits = [](Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  auto mirror = [W](Vec2 q) { return Vec2{W - q.x, q.y}; };
  auto mirrored = [&](size_t j) { return mirror(shape_[k - 1 - j]); };  // where Points[j] belongs
  // Points' first tail points mirror the orientation list's unchanged tail, its last head ones
  // the unchanged head.
  size_t pHead = tail;
  while (pHead < most && points[pHead]->IsBare() && sameBits(points[pHead]->position, mirrored(pHead))) ++pHead;
  size_t pTail = std::min(head, most - pHead);
  while (pTail < most - pHead && points[n - 1 - pTail]->IsBare() &&
         sameBits(points[n - 1 - pTail]->position, mirrored(k - 1 - pTail)))
    ++pTail;
  const size_t pCount = k - pHead - pTail;
  ReplaceRange(points, pHead, n - pTail, pCount, [&](size_t i) { return NewPoint(mirrored(pHead + i)); });

  // The orientation list as the mirror of Points again: a point stays when its mirror's
  // mirror is itself and so is the next one's, and it still has its line to the next one;
  // the last point never stays. Outside what the cut changed both hold.
  const size_t first = head > 0 ? head - 1 : 0, end = k - tail;
  std::vector<size_t>& anew = kept_;
  anew.clear();
  auto visit = [&](size_t i) {
    const Vec2 q = points[k - 1 - i]->position, p = mirror(q);
    const bool isBack = sameBits(p, oriented[i]->position);
    const bool nextBack = i + 1 < k && sameBits(mirror(points[k - 2 - i]->position), oriented[i + 1]->position);
    if (isBack && nextBack && oriented[i]->HasLineTo(*oriented[i + 1])) return;
    ProfilePointPtr made = WoodProfilePoint::Make(p);
    made->isVertical = points[k - 1 - i]->isVertical;
    oriented.edit(i) = std::move(made);
    anew.push_back(i);
  };
  for (size_t i = first; i < end; ++i) visit(i);
  if (end < k) visit(k - 1);
  WoodProfilePoint::UpdateData(oriented, first > 0 ? first - 1 : 0, end);
  WoodProfilePoint::UpdateData(oriented, k >= 2 ? k - 2 : 0, k);

  // The record follows; what cannot be recorded leaves the next cut the whole profile.
  WoodProfile::TrackedLists& t = profile.Tracked;
  std::swap(t.positions, shape_);
  bool holds = true;
  for (size_t i : anew) t.positions[i] = oriented[i]->position;
  auto check = [&](size_t i) {  // the orientation list's i-th point as the record has them
    const Vec2 q = t.positions[i], m = points[k - 1 - i]->position;
    holds = holds && sameBits(m, mirror(q)) && sameBits(mirror(m), q) && !std::isnan(q.x) && !std::isnan(q.y);
  };
  for (size_t i = first; i < end; ++i) check(i);
  for (size_t j = pHead; j < k - pTail; ++j) check(k - 1 - j);
  check(k - 1);
  for (size_t i = first > 0 ? first - 1 : 0; i + 1 < k && i < end; ++i)
    t.rising = t.rising && t.positions[i].x <= t.positions[i + 1].x;
  if (k >= 2) t.rising = t.rising && t.positions[k - 2].x <= t.positions[k - 1].x;
  t.belowAxis = true;  // none above, none to drop; a mirror keeps y
  profile.UpdateMaxMinPointsTracked(head, n - tail, end);
  profile.TrackedListsWritten();
  if (!holds) profile.TrackLists();
  return true;
}

// Points as the mirror of the orientation list, then the orientation list as the mirror of
// Points again (SetOrientationPoints), without making every point anew. A point of Points
// that is still only a position at the same place stays; so does a point of the orientation
// list that the double mirror gives back bit for bit, with its line, when the point after it
// comes back there too. The rest, the changed stretch, is made anew, as before.
void CuttingByTool::MirrorAfterCut(WoodProfile& profile, const std::function<bool(const WoodProfilePoint&)>& kept) {
  const ProfilePointList& oriented = *profile.OrientatedPoints;
  const float W = profile.Width;
  std::vector<size_t>& from = kept_;  // index in oriented of each point kept, left to right
  from.clear();
  for (size_t i = 0; i < oriented.size(); ++i)
    if (kept(*oriented[i])) from.push_back(i);
  const size_t m = from.size();
  auto mirrored = [&](size_t j) {  // position of Points[j]
    const Vec2 o = oriented[from[m - 1 - j]]->position;
    return Vec2{W - o.x, o.y};
  };
  auto sameBits = [](Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; };

  const ProfilePointList& old = *profile.Points;
  size_t head = 0, tail = 0;
  const size_t most = std::min(m, old.size());
  while (head < most && old[head]->IsBare() && sameBits(old[head]->position, mirrored(head))) ++head;
  while (tail < most - head && old[old.size() - 1 - tail]->IsBare() &&
         sameBits(old[old.size() - 1 - tail]->position, mirrored(m - 1 - tail)))
    ++tail;
  // Lists that only the profile holds are edited where they are: the points kept stay put,
  // rather than be shared into new lists and let go of from the old ones.
  const bool alone = profile.Points.use_count() == 1 && profile.OrientatedPoints.use_count() == 1 &&
                     profile.Points != profile.OrientatedPoints;
  ProfilePointListPtr made;
  if (alone) {
    ReplaceRange(*profile.Points, head, old.size() - tail, m - head - tail,
                 [&](size_t i) { return NewPoint(mirrored(head + i)); });
  } else {
    made = std::make_shared<ProfilePointList>();
    made->reserve(m);
    for (size_t j = 0; j < m; ++j) {
      if (j < head)
        made->push_back(old[j]);
      else if (j >= m - tail)
        made->push_back(old[old.size() - m + j]);
      else
        made->push_back(NewPoint(mirrored(j)));
    }
  }
  const ProfilePointList& points = made ? *made : *profile.Points;

  auto back = [&](size_t i) {  // the mirror of Points[m - 1 - i], and whether it is oriented's own
    const Vec2 q = points[m - 1 - i]->position;
    const Vec2 p{W - q.x, q.y};
    return std::make_pair(p, sameBits(p, oriented[from[i]]->position));
  };
  // Whether the orientation list keeps its i-th point; else the point to take its place.
  auto again = [&](size_t i, ProfilePointPtr& anew) {
    const auto [p, isBack] = back(i);
    const bool nextBack = i + 1 < m && back(i + 1).second;
    const ProfilePointPtr& o = oriented[from[i]];
    if (isBack && i + 1 < m && nextBack && from[i + 1] == from[i] + 1 && o->HasLineTo(*oriented[from[i + 1]]))
      return true;
    anew = WoodProfilePoint::Make(p);
    anew->isVertical = points[m - 1 - i]->isVertical;
    return false;
  };
  ProfilePointPtr anew;
  if (alone && m == oriented.size()) {
    // Every point was kept (from[i] == i): a point replaced is one the loop has passed.
    ProfilePointList& list = *profile.OrientatedPoints;
    for (size_t i = 0; i < m; ++i)
      if (!again(i, anew)) list.edit(i) = std::move(anew);
  } else {
    ProfilePointList refill;
    refill.reserve(m);
    for (size_t i = 0; i < m; ++i) refill.push_back(again(i, anew) ? oriented[from[i]] : std::move(anew));
    if (made) profile.Points = std::move(made);
    // Refilled in place, as SetOrientationPoints does with a list other than Points.
    *profile.OrientatedPoints = std::move(refill);
  }
  WoodProfilePoint::UpdateData(*profile.OrientatedPoints);
  profile.UpdateMaxMinPoints();
  profile.TrackLists();
}

ProfilePointList CuttingByTool::GetInterestingPointsOfProfile(const ProfilePointList& profilePoints,
                                                              const std::vector<Vec2>& toolPoints,
                                                              int32_t& fromPoint, int32_t& toPoint) {
  GetInterestingPointsIdsOfProfile(profilePoints, toolPoints, fromPoint, toPoint);
  if (fromPoint < 0 || toPoint < 0 || toPoint < fromPoint) return {};
  const ProfilePointList& oriented = Profile ? *Profile->OrientatedPoints : profilePoints;
  const auto last = static_cast<int32_t>(oriented.size()) - 1;
  if (toPoint > last) return {};
  return ProfilePointList(oriented.begin() + fromPoint, oriented.begin() + toPoint + 1);
}

void CuttingByTool::AddVirtualPoints(ProfilePointList& points, int32_t fromPoint, int32_t toPoint) {
  if (!Profile || Profile->OrientatedPoints->empty()) return;
  const ProfilePointList& oriented = *Profile->OrientatedPoints;
  if (fromPoint == 0) {
    const ProfilePointPtr& first = oriented.front();
    auto v = NewPoint({first->position.x, first->position.y + kVirtualRise});
    v->isVertical = true;
    v->a = 0;
    v->isVirtual = true;
    v->nextPoint = first;
    points.insert(points.begin(), v);
  }
  if (toPoint == static_cast<int32_t>(oriented.size()) - 1) {
    const ProfilePointPtr& last = oriented.back();
    auto v = NewPoint({last->position.x, last->position.y + kVirtualRise});
    v->isVertical = true;
    v->a = 0;
    v->isVirtual = true;
    points.push_back(v);
  }
}

std::vector<int32_t> CuttingByTool::GetInterestingPointsIdsOfProfile(const ProfilePointList& profilePoints,
                                                                     const std::vector<Vec2>& toolPoints,
                                                                     int32_t& fromPoint, int32_t& toPoint) {
  fromPoint = toPoint = -1;
  std::vector<int32_t> flagged;
  flagged.reserve(16);
  if (profilePoints.empty() || toolPoints.empty()) return flagged;
  Vec2 min = toolPoints.front(), max = min;
  for (Vec2 p : toolPoints) {
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
  }
  const auto count = static_cast<int32_t>(profilePoints.size());
  // With the profile's record holding, every point links to the one after it, so a segment
  // beside the box is told apart from the positions alone, without visiting its point.
  const Vec2* at = tracked_ && Profile && &profilePoints == Profile->OrientatedPoints.get() &&
                           Profile->Tracked.positions.size() == profilePoints.size()
                       ? Profile->Tracked.positions.data()
                       : nullptr;
  int32_t begin = 0, end = count - 1;  // segments begin .. end - 1
  if (at && Profile->Tracked.rising) {
    // x never falls: before begin both ends of a segment lie left of the box, from end on both
    // right of it, and the box test would turn those down.
    int32_t l = 0, h = end;
    while (l < h) {
      const int32_t m = l + (h - l) / 2;
      if (at[m + 1].x < min.x)
        l = m + 1;
      else
        h = m;
    }
    begin = l;
    h = end;
    while (l < h) {
      const int32_t m = l + (h - l) / 2;
      if (!(at[m].x > max.x))
        l = m + 1;
      else
        h = m;
    }
    end = l;
  }
  for (int32_t i = begin; i < end; ++i) {
    if (at) {
      const Vec2 P = at[i], N = at[i + 1];
      if ((P.x < min.x && N.x < min.x) || (P.y < min.y && N.y < min.y) || (P.x > max.x && N.x > max.x) ||
          (P.y > max.y && N.y > max.y))
        continue;
    }
    const WoodProfilePoint& p = *profilePoints[static_cast<size_t>(i)];
    if (!IsLineCutRectangle(p, min, max)) continue;
    if (flagged.empty() || flagged.back() != i) flagged.push_back(i);
    if (p.nextPoint) flagged.push_back(i + 1);
  }
  if (!flagged.empty()) {
    fromPoint = flagged.front();
    toPoint = flagged.back();
  }
  return flagged;
}

bool CuttingByTool::IsLineCutRectangle(const WoodProfilePoint& point, Vec2 min, Vec2 max) {
  const Vec2 P = point.position;
  // A point with no segment of its own is tested as a point.
  const Vec2 N = point.nextPoint ? point.nextPoint->position : P;
  if ((P.x < min.x && N.x < min.x) || (P.y < min.y && N.y < min.y) || (P.x > max.x && N.x > max.x) ||
      (P.y > max.y && N.y > max.y))
    return false;
  auto inside = [&](Vec2 q) { return q.x >= min.x && q.x <= max.x && q.y >= min.y && q.y <= max.y; };
  if (inside(P) || inside(N)) return true;
  if (point.isVertical) return min.x <= P.x && P.x <= max.x;
  const float a = point.a, b = point.b;
  const float yLeft = a * min.x + b, yRight = a * max.x + b;
  if ((min.y <= yLeft && yLeft <= max.y) || (min.y <= yRight && yRight <= max.y)) return true;
  if (a == 0) return false;
  const float xBottom = (min.y - b) / a, xTop = (max.y - b) / a;
  return (min.x <= xBottom && xBottom <= max.x) || (min.x <= xTop && xTop <= max.x);
}

CrossPointList CuttingByTool::GetCrossPoints(const ProfilePointList& profilePoints,
                                             const std::vector<Vec2>& toolPoints) {
  return cutcore::CrossPoints(PositionsOf(profilePoints), toolPoints);
}

CrossPointList CuttingByTool::DeleteNotImportetCrossPoints(const CrossPointList& crossPoints,
                                                           const ProfilePointList& profilePoints,
                                                           const std::vector<Vec2>& toolPoints) {
  return cutcore::EntriesAndExits(crossPoints, PositionsOf(profilePoints), toolPoints);
}

CrossPointList CuttingByTool::OrderedCrossPoints(const ProfilePointList& profilePoints,
                                                 const std::vector<Vec2>& toolPoints) {
  CrossPointList L = GetCrossPoints(profilePoints, toolPoints);
  cutcore::SortAlongRun(L, PositionsOf(profilePoints));
  return DeleteNotImportetCrossPoints(L, profilePoints, toolPoints);
}

std::vector<Vec2> CuttingByTool::GeneratePointsModifiedByTool(const ProfilePointList& profilePoints,
                                                              const std::vector<Vec2>& toolPoints) {
  const CrossPointList L = OrderedCrossPoints(profilePoints, toolPoints);
  const std::vector<Vec2>& positions = PositionsOf(profilePoints);
  std::vector<Vec2> run = ReducePoints(
      cutcore::Walk(positions, toolPoints, L, [this](int32_t first, int32_t last) { CutPoints(first, last); }));
  if (cutcore::CutAwaySlivers(run)) return run;
  return ReducePoints(positions);
}

void CuttingByTool::CutPoints(int32_t /*firstPoint*/, int32_t /*lastPoint*/) {}

void CuttingByTool::CutBlock(int32_t /*firstPoint*/, int32_t /*count*/) {}

bool CuttingByTool::CheckCutBigBlock() {
  if (!Profile) return false;
  ProfilePointList& pts = *Profile->OrientatedPoints;
  const auto count = static_cast<int32_t>(pts.size());
  int32_t toPoint = -1, fromPoint = -1;
  for (int32_t i = 0; i < count; ++i)
    if (pts[static_cast<size_t>(i)]->position.y > 0) {
      if (toPoint < 0) toPoint = i;
      fromPoint = i;
    }
  if (toPoint < 0) return false;

  const float left = getMaterialWeight(0, toPoint);
  const float right = getMaterialWeight(fromPoint, count - 1);
  // The point brought onto the axis may be shared with the lists of the previous frame.
  auto moveAnew = [&pts](int32_t i, Vec2 to) { pts.edit(static_cast<size_t>(i)) = NewPoint(to); };
  if (left > right) {
    moveAnew(toPoint, {AxisX(*pts[static_cast<size_t>(toPoint - 1)]), 0});
    CutBlock(0, toPoint + 1);
    pts.erase(pts.begin() + toPoint + 1, pts.end());
    return true;
  }
  if (fromPoint < count - 1) {
    moveAnew(fromPoint, {AxisX(*pts[static_cast<size_t>(fromPoint)]), 0});
    CutBlock(fromPoint, count - fromPoint);
    pts.erase(pts.begin(), pts.begin() + fromPoint);
    return true;
  }

  // The last point is the last one above the axis and nothing to its left weighs anything:
  // both ends of the profile stick out past the axis (a tool reaching beyond both ends, or a
  // piece worn down to nothing). The lone last point is no part of its own; it is the right
  // end of the one piece there is. Close that end on the axis where the profile last comes up
  // out of the wood, then part the rest by the usual rule.
  int32_t lastWood = -1;
  for (int32_t i = count - 1; i >= 0; --i)
    if (!(pts[static_cast<size_t>(i)]->position.y > 0)) {
      lastWood = i;
      break;
    }
  if (lastWood < 0) {
    // Nothing is left below the axis: the piece is gone. Keep its two ends on the axis, which
    // is how a fully turned-away piece reads (no point below the axis).
    const Vec2 a{pts.front()->position.x, 0}, b{pts.back()->position.x, 0};
    CutBlock(0, count);
    pts = {NewPoint(a), NewPoint(b)};
    return true;
  }
  moveAnew(lastWood + 1, {AxisX(*pts[static_cast<size_t>(lastWood)]), 0});
  CutBlock(lastWood + 2, count - lastWood - 2);
  pts.erase(pts.begin() + lastWood + 2, pts.end());
  WoodProfilePoint::UpdateData(pts);
  CheckCutBigBlock();
  return true;
}

float CuttingByTool::getMaterialWeight(int32_t fromPoint, int32_t toPoint) {
  if (!Profile) return 0;
  const ProfilePointList& pts = *Profile->OrientatedPoints;
  float weight = 0;
  for (int32_t k = fromPoint; k < toPoint; ++k) {
    const Vec2 p = pts[static_cast<size_t>(k)]->position, q = pts[static_cast<size_t>(k + 1)]->position;
    weight += std::fabs(q.x - p.x) * std::fabs((p.y + q.y) / 2);
  }
  return weight;
}

void CuttingByTool::AddModifiedPointsToProfile(const ProfilePointList& newPoints, int32_t fromPoint,
                                               int32_t toPoint) {
  const bool handOver = std::exchange(handOver_, false);
  if (!Profile) return;
  ProfilePointList& old = *Profile->OrientatedPoints;
  const auto count = static_cast<int32_t>(old.size());
  const auto head = old.begin() + std::clamp(fromPoint, 0, count);
  const auto tail = toPoint + 1 < count ? old.begin() + toPoint + 1 : old.end();
  if (handOver && tracked_ && Profile->OrientatedPoints.use_count() == 1 &&
      Profile->Tracked.positions.size() == old.size()) {
    // The record holds: the run is replaced in place, and the positions follow it.
    const size_t first = static_cast<size_t>(head - old.begin()), last = static_cast<size_t>(tail - old.begin());
    ReplaceRange(old, first, last, newPoints.size(), [&](size_t i) { return newPoints[i]; });
    // The record's positions are taken over and edited where they are; the cut writes the
    // record again at its end, or renews it whole should it leave this path.
    shape_.swap(Profile->Tracked.positions);
    ReplaceRange(shape_, first, last, newPoints.size(), [&](size_t i) { return newPoints[i]->position; });
    spliceFirst_ = first;
    spliceEnd_ = first + newPoints.size();
    spliceOldEnd_ = last;
    spliced_ = true;
    return;
  }
  auto list = std::make_shared<ProfilePointList>();
  list->reserve(old.size() + newPoints.size());
  if (handOver && Profile->OrientatedPoints.use_count() == 1) {
    // The old list is the profile's alone and goes with this assignment: its points move.
    const auto first = static_cast<size_t>(head - old.begin()), last = static_cast<size_t>(tail - old.begin());
    for (size_t i = 0; i < first; ++i) list->push_back(std::move(old.edit(i)));
    list->insert(list->end(), newPoints.begin(), newPoints.end());
    for (size_t i = last; i < old.size(); ++i) list->push_back(std::move(old.edit(i)));
  } else {
    list->insert(list->end(), old.begin(), head);
    list->insert(list->end(), newPoints.begin(), newPoints.end());
    list->insert(list->end(), tail, old.end());
  }
  Profile->OrientatedPoints = list;
}

ProfilePointListPtr CuttingByTool::DeleteNotNecessaryPoints(const ProfilePointList& points) {
  // Cut hands over the list it is about to replace when nobody else holds it: the points
  // kept move out of it instead of being shared and let go of one by one.
  const bool handOver = std::exchange(handOver_, false) && Profile && Profile->OrientatedPoints.get() == &points &&
                        Profile->OrientatedPoints.use_count() == 1;
  ProfilePointList& source = const_cast<ProfilePointList&>(points);
  if (handOver && tracked_ && spliced_ && shape_.size() == points.size()) return SimplifyInPlace(source);
  const std::vector<Vec2>& positions = PositionsOf(points);
  std::vector<size_t>& kept = kept_;
  cutcore::Simplify(positions, &simplifyMemo_, kept);
  // A point whose segment is unchanged stays the same object (the lists that share it see
  // the same position and line); a point new in this cut is nobody else's yet. Only a point
  // whose segment now ends elsewhere is made anew, so a cut allocates what it changed.
  auto list = std::make_shared<ProfilePointList>();
  list->reserve(kept.size());
  for (size_t a = 0; a < kept.size(); ++a) {
    const ProfilePointPtr& p = points[kept[a]];
    const WoodProfilePoint* next = p->nextPoint.get();
    const bool same = a + 1 < kept.size() ? !next || next->position == positions[kept[a + 1]] : !next;
    if (!same)
      list->push_back(NewPoint(p->position));
    else if (handOver)
      list->push_back(std::move(source.edit(kept[a])));
    else
      list->push_back(p);
  }
  return list;
}

// DeleteNotNecessaryPoints on the orientation list that took the new run in place: the same
// points kept, the same ones made anew, in the same list; what the simplification left as it
// was is not visited.
ProfilePointListPtr CuttingByTool::SimplifyInPlace(ProfilePointList& points) {
  cutcore::KeptRuns& kept = keptRuns_;
  // x never fell along the record; whether it still does shows where the new run joins it.
  bool rising = Profile->Tracked.rising;
  for (size_t i = spliceFirst_ > 0 ? spliceFirst_ - 1 : 0; rising && i + 1 < shape_.size() && i < spliceEnd_; ++i)
    rising = shape_[i].x <= shape_[i + 1].x;
  cutcore::Simplify(shape_, &simplifyMemo_, kept, rising);
  const size_t n = points.size(), k = kept.size();
  // Outside the new run the record holds: a point links to the one after it.
  auto linkedOn = [&](size_t i) { return i + 1 < spliceFirst_ || (i >= spliceEnd_ && i + 1 < n); };
  auto same = [&](size_t a) {
    const size_t i = kept[a];
    if (a + 1 < k && linkedOn(i)) return shape_[i + 1] == shape_[kept[a + 1]];
    const WoodProfilePoint* next = points[i]->nextPoint.get();
    return a + 1 < k ? !next || next->position == shape_[kept[a + 1]] : !next;
  };
  // kept[a] - a never falls, nor does (n - k) - (kept[a] - a): how far kept runs as the list
  // itself at either end is found by bisection.
  auto identityHead = [&] {
    size_t l = 0, h = k;
    while (l < h) {
      const size_t m = l + (h - l) / 2;
      if (kept[m] == m)
        l = m + 1;
      else
        h = m;
    }
    return l;
  };
  auto identityTail = [&] {
    size_t l = 0, h = k;
    while (l < h) {
      const size_t m = l + (h - l) / 2;
      if (kept[k - 1 - m] == n - 1 - m)
        l = m + 1;
      else
        h = m;
    }
    return l;
  };
  // Where kept runs as the list and the record links each point to the next, same() asks only
  // that a position equals itself: the record says none is NaN outside the new run.
  const bool numbers = Profile->Tracked.noNaN;
  size_t head = 0, tail = 0;
  const size_t identity = numbers ? identityHead() : 0;
  if (numbers) {
    const size_t known = std::min(identity, spliceFirst_);
    head = known > 0 ? known - 1 : 0;
  }
  while (head < k && kept[head] == head && same(head)) {
    ++head;
    // Past the new run, as far as kept runs as the list, the same holds again (a cut that
    // drops nothing keeps it to the end).
    if (head >= spliceEnd_ && head + 1 < identity) head = identity - 1;
  }
  // From the end; past the last point the one after is the one just passed, kept where it was,
  // and same() asks only that its position equals itself.
  const size_t knownTail = numbers ? std::min({identityTail(), n - spliceEnd_, k - head}) : 0;
  for (; tail < k - head && kept[k - 1 - tail] == n - 1 - tail; ++tail) {
    if (tail == 1 && knownTail > 1) {
      tail = knownTail - 1;  // tails 1 .. knownTail - 1 pass
      continue;
    }
    const size_t i = n - 1 - tail;
    if (!(tail > 0 && linkedOn(i) ? shape_[i + 1] == shape_[i + 1] : same(k - 1 - tail))) break;
  }
  simplifiedHead_ = head;
  simplifiedTail_ = tail;
  middle_.clear();
  for (size_t a = head; a < k - tail; ++a) {
    ProfilePointPtr& p = points.edit(kept[a]);
    middle_.push_back(same(a) ? std::move(p) : NewPoint(p->position));
  }
  ReplaceRange(points, head, n - tail, middle_.size(), [&](size_t i) { return std::move(middle_[i]); });
  middle_.clear();
  for (size_t a = head; a < k - tail; ++a) shape_[a] = shape_[kept[a]];
  shape_.erase(shape_.begin() + static_cast<std::ptrdiff_t>(k - tail),
               shape_.begin() + static_cast<std::ptrdiff_t>(n - tail));
  return Profile->OrientatedPoints;
}

const std::vector<Vec2>& CuttingByTool::PositionsOf(const ProfilePointList& points) {
  positions_.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) positions_[i] = points[i]->position;
  return positions_;
}

std::vector<Vec2> CuttingByTool::ReducePoints(const std::vector<Vec2>& points) { return cutcore::CleanUpRun(points); }

}  // namespace qh

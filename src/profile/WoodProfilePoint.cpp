/*
 * Builds the vertices of a profile and keeps, in each one, the line of the segment that leads to
 * its successor. Make takes the memory for new points from a per-thread cache of freed blocks, and
 * the destructor unrolls chains of links in a loop. SetData writes every line of a list, while
 * UpdateData first asks HasLineTo and rewrites only segments whose inputs or results differ from
 * the last write.
 */
#include "profile/WoodProfilePoint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace qh {

WoodProfilePoint::~WoodProfilePoint() {
  // A point that only its predecessor holds would be freed from inside that one's destructor,
  // and so on down the chain: one stack frame per point (a list freed from its last point, as
  // some standard libraries do, or a run of dropped points). Take each link before letting go.
  ProfilePointPtr next = std::move(nextPoint);
  // A use count of 1 means only this local still holds the point. Its link is moved out first, so
  // the point dies with an empty nextPoint and its own destructor has nothing to follow. The walk
  // stops at the first point with another owner.
  while (next && next.use_count() == 1) {
    ProfilePointPtr after = std::move(next->nextPoint);
    next = std::move(after);
  }
}

namespace {

// Freed blocks of one size, kept for the next allocation of that size (per thread, so no lock).
template <size_t Size>
class BlockCache {
 public:
  ~BlockCache() {
    while (head_) ::operator delete(std::exchange(head_, head_->next));
  }
  void* Take() {
    if (!head_) return ::operator new(Size);
    --count_;
    return std::exchange(head_, head_->next);
  }
  void Give(void* p) {
    // Beyond 4096 kept blocks the rest go back to the heap, which bounds what a thread holds on
    // to.
    if (count_ >= kMost) return ::operator delete(p);
    // The list link is written into the freed block itself, hence the assertion that Size can hold
    // a Free.
    head_ = new (p) Free{head_};
    ++count_;
  }
  static BlockCache& Mine() {
    static thread_local BlockCache cache;
    return cache;
  }

 private:
  struct Free {
    Free* next;
  };
  static_assert(Size >= sizeof(Free));
  static constexpr size_t kMost = 4096;
  Free* head_ = nullptr;
  size_t count_ = 0;
};

// allocate_shared rebinds this to its own combined type of control block and point, so sizeof(T)
// here is the size of that whole block.
template <class T>
struct RecycledAllocator {
  using value_type = T;
  RecycledAllocator() = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(BlockCache<sizeof(T)>::Mine().Take());
  }
  void deallocate(T* p, size_t n) {
    if (n != 1) return ::operator delete(p);
    BlockCache<sizeof(T)>::Mine().Give(p);
  }
  template <class U>
  bool operator==(const RecycledAllocator<U>&) const {
    // The allocator has no state of its own, so one instance may release what another allocated.
    return true;
  }
  template <class U>
  bool operator!=(const RecycledAllocator<U>&) const {
    return false;
  }
};

// Comparing bits tells 0 from -0 and lets a NaN equal an identical NaN, which == would not.
bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void WoodProfilePoint::SetLine(const ProfilePointPtr& N) {
  // Equal x would divide by zero below. Otherwise (1, -2) to (3, -1) gives a = 0.5 and b = -2.5.
  isVertical = position.x == N->position.x;
  if (isVertical) {
    a = 0;
    b = 0;
  } else {
    a = (N->position.y - position.y) / (N->position.x - position.x);
    b = position.y - position.x * a;
  }
  nextPoint = N;
  // Remembers inputs and results, so that HasLineTo notices a later change to either end or to the
  // public line fields.
  lineNext_ = N.get();
  lineFrom_ = position;
  lineTo_ = N->position;
  lineA_ = a;
  lineB_ = b;
  lineVertical_ = isVertical;
}

ProfilePointPtr WoodProfilePoint::Make(Vec2 p) {
  return std::allocate_shared<WoodProfilePoint>(RecycledAllocator<WoodProfilePoint>(), p);
}

void WoodProfilePoint::SetData(const ProfilePointList& points) {
  if (points.size() < 2) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) points[i]->SetLine(points[i + 1]);
}

bool WoodProfilePoint::HasLineTo(const WoodProfilePoint& N) const {
  return lineNext_ == &N && nextPoint.get() == &N && SameBits(lineFrom_, position) && SameBits(lineTo_, N.position) &&
         SameBits(lineA_, a) && SameBits(lineB_, b) && lineVertical_ == isVertical;
}

bool WoodProfilePoint::IsBare() const {
  return SameBits(a, 0.0f) && SameBits(b, 0.0f) && !isVertical && !nextPoint && !isVirtual && !lineNext_;
}

void WoodProfilePoint::UpdateData(const ProfilePointList& points) {
  if (points.size() < 2) return;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    if (!points[i]->HasLineTo(*points[i + 1])) points[i]->SetLine(points[i + 1]);
}

void WoodProfilePoint::UpdateData(const ProfilePointList& points, size_t first, size_t last) {
  // Clamps to the last point, which has no successor; an empty list gives 0 and the loop does not
  // run.
  last = std::min(last, points.size() > 0 ? points.size() - 1 : 0);
  for (size_t i = first; i < last; ++i)
    if (!points[i]->HasLineTo(*points[i + 1])) points[i]->SetLine(points[i + 1]);
}

ProfilePointListPtr WoodProfilePoint::GetPointsFromPositions(const std::vector<Vec2>& positions) {
  auto list = std::make_shared<ProfilePointList>();
  list->reserve(positions.size());
  for (Vec2 p : positions) list->push_back(Make(p));
  return list;
}

void WoodProfilePoint::MagnetizeToGrid(const ProfilePointList& points, Vec2 grid) {
  for (const ProfilePointPtr& p : points) {
    // fmod keeps the sign of the coordinate: with a grid of 0.5, 1.3 becomes 1 and -1.3 becomes
    // -1. The stored lines are not recomputed here.
    p->position.x -= std::fmod(p->position.x, grid.x);
    p->position.y -= std::fmod(p->position.y, grid.y);
  }
}

}  // namespace qh

#pragma once
// The points of a profile, in order. It reads as a vector does, but its entries are only
// read through it: every write (the members below that change it, edit() for one entry)
// counts up revision(). A profile's record of its lists so tells in O(1) whether anyone
// changed a list since the record was taken, where comparing every entry would cost a
// pass over the whole profile each cut.
// Room is kept at both ends, and a stretch that grows or shrinks moves whichever side of
// the list is shorter: a cut near either end of a long profile does not move the rest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace qh {

class WoodProfilePoint;
using ProfilePointPtr = std::shared_ptr<WoodProfilePoint>;

class ProfilePointList {
 public:
  using value_type = ProfilePointPtr;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using const_reference = const ProfilePointPtr&;
  using reference = const_reference;
  using const_pointer = const ProfilePointPtr*;
  using pointer = const_pointer;
  using const_iterator = const ProfilePointPtr*;
  using iterator = const_iterator;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;
  using reverse_iterator = const_reverse_iterator;

  ProfilePointList() = default;
  ProfilePointList(std::initializer_list<ProfilePointPtr> points) : ProfilePointList(points.begin(), points.end()) {}
  template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
  ProfilePointList(It first, It last) {
    insert(end(), first, last);
  }
  ProfilePointList(const ProfilePointList& other) : slots_(other.begin(), other.end()), size_(other.size_) {}
  ProfilePointList(ProfilePointList&& other) noexcept
      : slots_(std::move(other.slots_)), offset_(other.offset_), size_(other.size_) {
    other.Forget();
  }
  ProfilePointList& operator=(const ProfilePointList& other) {
    if (this != &other) {
      slots_.assign(other.begin(), other.end());
      offset_ = 0;
      size_ = other.size_;
    }
    ++revision_;
    return *this;
  }
  ProfilePointList& operator=(ProfilePointList&& other) noexcept {
    if (this != &other) {
      slots_ = std::move(other.slots_);
      offset_ = other.offset_;
      size_ = other.size_;
      other.Forget();
    }
    ++revision_;
    return *this;
  }
  ~ProfilePointList() = default;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return slots_.size() - offset_; }
  const ProfilePointPtr* data() const { return slots_.data() + offset_; }
  const ProfilePointPtr& operator[](size_t i) const { return data()[i]; }
  const ProfilePointPtr& front() const { return data()[0]; }
  const ProfilePointPtr& back() const { return data()[size_ - 1]; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  const_reverse_iterator crbegin() const { return rbegin(); }
  const_reverse_iterator crend() const { return rend(); }

  // Counts every change since the list was made (a list moved from counts on too).
  uint64_t revision() const { return revision_; }

  // The i-th entry, to be written.
  ProfilePointPtr& edit(size_t i) {
    ++revision_;
    return slots_[offset_ + i];
  }

  void reserve(size_t count) {
    if (count > capacity()) Regrow(count, 0, size_, 0, 0);
    ++revision_;
  }
  void clear() {
    for (size_t i = 0; i < size_; ++i) slots_[offset_ + i].reset();
    size_ = 0;
    ++revision_;
  }
  void push_back(ProfilePointPtr p) { *Open(size_, 0, 1) = std::move(p); }
  void pop_back() { Open(size_ - 1, 1, 0); }
  void resize(size_t count) {
    if (count < size_)
      Open(count, size_ - count, 0);
    else
      Open(size_, 0, count - size_);
  }
  const_iterator insert(const_iterator at, ProfilePointPtr p) {
    ProfilePointPtr* slot = Open(Index(at), 0, 1);
    *slot = std::move(p);
    return slot;
  }
  const_iterator insert(const_iterator at, size_t count, const ProfilePointPtr& p) {
    ProfilePointPtr* slot = Open(Index(at), 0, count);
    std::fill(slot, slot + count, p);
    return slot;
  }
  template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
  const_iterator insert(const_iterator at, It first, It last) {
    const size_t i = Index(at);
    if constexpr (std::is_base_of_v<std::forward_iterator_tag, typename std::iterator_traits<It>::iterator_category>) {
      std::copy(first, last, Open(i, 0, static_cast<size_t>(std::distance(first, last))));
    } else {
      for (size_t k = i; first != last; ++first, ++k) *Open(k, 0, 1) = *first;
    }
    return data() + i;
  }
  const_iterator erase(const_iterator at) { return Open(Index(at), 1, 0); }
  const_iterator erase(const_iterator first, const_iterator last) {
    return Open(Index(first), static_cast<size_t>(last - first), 0);
  }
  // Entries first .. last - 1 become at(0) .. at(count - 1).
  template <class At>
  void Replace(size_t first, size_t last, size_t count, At at) {
    ProfilePointPtr* slot = Open(first, last - first, count);
    for (size_t i = 0; i < count; ++i) slot[i] = at(i);
  }
  void swap(ProfilePointList& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(offset_, other.offset_);
    std::swap(size_, other.size_);
    ++revision_;
    ++other.revision_;
  }

  friend bool operator==(const ProfilePointList& a, const ProfilePointList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator!=(const ProfilePointList& a, const ProfilePointList& b) { return !(a == b); }

 private:
  size_t Index(const_iterator at) const { return static_cast<size_t>(at - begin()); }
  void Forget() {
    slots_.clear();
    offset_ = size_ = 0;
    ++revision_;
  }
  // Makes entries at .. at + removed - 1 into `added` empty entries, moving the shorter side;
  // returns the first of them.
  ProfilePointPtr* Open(size_t at, size_t removed, size_t added) {
    ++revision_;
    ProfilePointPtr* const b = slots_.data() + offset_;
    const size_t after = size_ - at - removed;
    for (size_t i = at; i < at + removed; ++i) b[i].reset();
    ProfilePointPtr* region = nullptr;  // the `added` entries, as the old b counts
    if (added <= removed) {
      const size_t d = removed - added;
      if (at < after) {
        Relocate(b + d, b, at);
        Vacate(b, d);
        offset_ += d;
        region = b + at + d;
      } else {
        Relocate(b + at + added, b + at + removed, after);
        Vacate(b + size_ - d, d);
        region = b + at;
      }
    } else {
      const size_t d = added - removed;
      if (at < after ? offset_ < d : slots_.size() - offset_ - size_ < d) {
        // No room on the shorter side: all of it moves to a larger store, room at both ends.
        const size_t count = size_ + d + size_ / 2 + 8;
        return Regrow(count, (count - (size_ + d)) / 2, at, removed, added);
      }
      if (at < after) {
        Relocate(b - d, b, at);
        offset_ -= d;
        region = b + at - d;
      } else {
        Relocate(b + at + added, b + at + removed, after);
        region = b + at;
      }
    }
    // What the region held has been let go of or now lies elsewhere.
    Vacate(region, added);
    size_ = size_ - removed + added;
    return region;
  }
  // Entries move as their bytes: a shared pointer is two plain pointers and nothing points
  // back at it (in libstdc++ and libc++ alike), so its bytes elsewhere are the same pointer.
  // The language makes no such promise for a class with a destructor; the layout check below
  // and the list's tests stand for it. A move assignment per entry costs about four times the
  // time, and a shift of half a long profile happens on every cut there.
  static void Relocate(ProfilePointPtr* to, ProfilePointPtr* from, size_t count) {
    static_assert(sizeof(ProfilePointPtr) == 2 * sizeof(void*));
    if (count) std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(ProfilePointPtr));
  }
  // Slots whose bytes were moved away, or that hold nothing, become empty without letting go
  // of anything.
  static void Vacate(ProfilePointPtr* at, size_t count) {
    for (size_t i = 0; i < count; ++i) ::new (static_cast<void*>(at + i)) ProfilePointPtr();
  }
  // Open into a new store of `count` entries, the first `front` of them left as room.
  ProfilePointPtr* Regrow(size_t count, size_t front, size_t at, size_t removed, size_t added) {
    const size_t n = size_ - removed + added;
    std::vector<ProfilePointPtr> grown(count);
    ProfilePointPtr* const b = slots_.data() + offset_;
    std::move(b, b + at, grown.data() + front);
    std::move(b + at + removed, b + size_, grown.data() + front + at + added);
    slots_.swap(grown);
    offset_ = front;
    size_ = n;
    ++revision_;
    return slots_.data() + offset_ + at;
  }

  std::vector<ProfilePointPtr> slots_;  // empty outside offset_ .. offset_ + size_ - 1
  size_t offset_ = 0, size_ = 0;
  uint64_t revision_ = 0;
};

inline void swap(ProfilePointList& a, ProfilePointList& b) noexcept { a.swap(b); }

}  // namespace qh

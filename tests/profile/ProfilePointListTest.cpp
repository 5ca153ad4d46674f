#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "profile/WoodProfilePoint.h"

namespace qh {
namespace {

// Random edits near either end, in the middle, growing and shrinking, done to the list and to
// a plain vector alike: the list must hold what the vector holds after each, every edit
// must count up the revision, and reading must not.
TEST(ProfilePointList, EditsGiveWhatAVectorGivesAndEachCountsUpTheRevision) {
  std::mt19937 rng(7);
  auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); };
  std::vector<std::weak_ptr<WoodProfilePoint>> made;
  auto point = [&] {
    ProfilePointPtr p = WoodProfilePoint::Make({static_cast<float>(pick(0, 1000)), 0});
    made.push_back(p);
    return p;
  };
  for (int round = 0; round < 40; ++round) {
    ProfilePointList list;
    std::vector<ProfilePointPtr> want;
    if (round % 2) {
      list.reserve(64);
      want.reserve(64);
    }
    for (int step = 0; step < 300; ++step) {
      const uint64_t before = list.revision();
      const size_t n = want.size();
      // Where an edit falls: at either end, a few from one, or anywhere.
      auto at = [&](size_t size) {
        switch (pick(0, 3)) {
          case 0: return size_t{0};
          case 1: return size;
          case 2: return std::min(size, pick(0, 3));
          default: return pick(0, size);
        }
      };
      switch (pick(0, 7)) {
        case 0: {
          ProfilePointPtr p = point();
          list.push_back(p);
          want.push_back(p);
          break;
        }
        case 1: {
          const size_t i = at(n), count = pick(0, 9);
          std::vector<ProfilePointPtr> add;
          for (size_t k = 0; k < count; ++k) add.push_back(point());
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), add.begin(), add.end());
          want.insert(want.begin() + static_cast<std::ptrdiff_t>(i), add.begin(), add.end());
          break;
        }
        case 2: {
          const size_t first = at(n), last = pick(first, std::min(n, first + 9));
          const auto it = list.erase(list.begin() + static_cast<std::ptrdiff_t>(first),
                                     list.begin() + static_cast<std::ptrdiff_t>(last));
          want.erase(want.begin() + static_cast<std::ptrdiff_t>(first), want.begin() + static_cast<std::ptrdiff_t>(last));
          ASSERT_EQ(it - list.begin(), static_cast<std::ptrdiff_t>(first));
          break;
        }
        case 3:
        case 4: {
          // A stretch replaced by a longer or shorter one, as a cut does.
          const size_t first = at(n), last = pick(first, std::min(n, first + 12)), count = pick(0, 12);
          std::vector<ProfilePointPtr> add;
          for (size_t k = 0; k < count; ++k) add.push_back(point());
          list.Replace(first, last, count, [&](size_t k) { return add[k]; });
          want.erase(want.begin() + static_cast<std::ptrdiff_t>(first), want.begin() + static_cast<std::ptrdiff_t>(last));
          want.insert(want.begin() + static_cast<std::ptrdiff_t>(first), add.begin(), add.end());
          break;
        }
        case 5:
          if (n) {
            const size_t i = pick(0, n - 1);
            want[i] = point();
            list.edit(i) = want[i];
          } else {
            list.clear();
          }
          break;
        case 6:
          if (n && pick(0, 1)) {
            list.pop_back();
            want.pop_back();
          } else {
            const size_t size = pick(0, n + 4);
            list.resize(size);
            want.resize(size);
          }
          break;
        default: {
          ProfilePointList copy = list;
          EXPECT_EQ(copy, list);
          list = std::move(copy);
          EXPECT_TRUE(copy.empty());
          break;
        }
      }
      ASSERT_GT(list.revision(), before) << "step " << step;
      ASSERT_EQ(list.size(), want.size()) << "step " << step;
      for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(list[i], want[i]) << "step " << step << " entry " << i;
      // Reading, by index, iterator or from the back, leaves the revision as it is.
      const uint64_t now = list.revision();
      size_t seen = 0;
      for (const ProfilePointPtr& p : list) seen += p ? 1 : 0;
      for (auto r = list.rbegin(); r != list.rend(); ++r) seen += *r ? 1 : 0;
      if (!list.empty()) seen += list.front() == list.back();
      EXPECT_EQ(list.revision(), now);
      ASSERT_LE(seen, 2 * want.size() + 1);
    }
    // What the list let go of is let go of (none kept in its spare room): of the points made
    // only those both still hold are alive.
    for (const std::weak_ptr<WoodProfilePoint>& w : made) {
      const long count = w.use_count();
      const ProfilePointPtr p = w.lock();
      const bool held = p && std::find(want.begin(), want.end(), p) != want.end();
      ASSERT_EQ(count, held ? 2 : 0);
    }
    made.clear();
  }
}

}  // namespace
}  // namespace qh

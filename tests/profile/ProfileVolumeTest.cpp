#include "profile/ProfileVolume.h"

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"

namespace qh {
namespace {

TEST(ProfileVolume, SolidsWhoseVolumeIsKnown) {
  const double pi = Mathf::PIDouble;
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    double volume;
  };
  const std::vector<Case> cases{
      {"cylinder r 2, length 5", {{0, 0}, {0, -2}, {5, -2}, {5, 0}}, pi * 4 * 5},
      {"cone r 1, height 3", {{0, 0}, {0, -1}, {3, 0}}, pi * 1 * 3 / 3},
      {"closed back along the axis", {{0, 0}, {0, -2}, {5, -2}, {5, 0}, {0, 0}}, pi * 4 * 5},
      {"a groove of radius 1 over 1..2", {{0, 0}, {0, -2}, {1, -2}, {1, -1}, {2, -1}, {2, -2}, {4, -2}, {4, 0}},
       pi * (4 * 3 + 1 * 1)},
      // A face cut back under an overhang from x 2 (radius 1) to 1.5 (radius 2): over 1.5..2 the wood
      // is the core of radius 1 and the ring outside the slanted face, whose radius falls from 2 to 1.
      {"undercut", {{0, 0}, {0, -1}, {2, -1}, {1.5f, -2}, {3, -2}, {3, 0}},
       pi * (1.5 + (0.5 * (1 + 4) - 0.5 * (4 + 2 + 1) / 3) + 4)},
      {"points above the axis count as on it", {{0, 0}, {0, 1}, {2, 1}, {2, 0}}, 0},
      {"nothing", {}, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(ProfileVolume(c.points), c.volume, 1e-4) << c.what;
}

TEST(ProfileVolume, MirroringAlongTheAxisKeepsTheVolume) {
  const std::vector<Vec2> piece{{0, 0}, {0, -1.2f}, {0.7f, -0.4f}, {2.5f, -1.9f}, {4, -0.3f}, {4, 0}};
  std::vector<Vec2> mirrored;
  for (auto it = piece.rbegin(); it != piece.rend(); ++it) mirrored.push_back({4 - it->x, it->y});
  EXPECT_NEAR(ProfileVolume(piece), ProfileVolume(mirrored), 1e-5);
}

}  // namespace
}  // namespace qh

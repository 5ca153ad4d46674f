#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/scene/FrameStats.h"

namespace {

TEST(FrameStats, PercentileIsTheNearestRankOfTheSortedValues) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> d(0.001, 0.1);
  for (int n : {1, 2, 3, 10, 59, 60, 61, 240}) {
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v) x = d(rng);
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    for (double p : {0.0, 50.0, 95.0, 100.0}) {
      std::vector<double> work = v;
      const double got = qh::Percentile(work, p);
      const size_t below = static_cast<size_t>(std::count_if(sorted.begin(), sorted.end(), [&](double x) { return x <= got; }));
      // At least p % at or below it, and no smaller value has that.
      EXPECT_GE(static_cast<double>(below), p / 100.0 * n - 1e-9) << n << " " << p;
      auto it = std::lower_bound(sorted.begin(), sorted.end(), got);
      ASSERT_NE(it, sorted.end());
      if (it != sorted.begin()) {
        EXPECT_LT(static_cast<double>(it - sorted.begin()), p / 100.0 * n + 1e-9) << n << " " << p;
      }
    }
  }
  std::vector<double> none;
  EXPECT_EQ(qh::Percentile(none, 50), 0);
}

TEST(FrameStats, SummaryOfAWindowAndItsReset) {
  qh::FrameStats s;
  // 19 quick frames and one slow one: the median ignores the hitch, the 95th percentile
  // (the 19th of 20) still does, and the mean split adds up to the frame time.
  for (int i = 0; i < 19; ++i) s.Add({0.010, 0.004, 0.003});
  s.Add({0.100, 0.010, 0.080});
  const qh::FrameSummary r = s.TakeSummary(0.5);
  EXPECT_EQ(r.frames, 20);
  EXPECT_NEAR(r.seconds, 0.29, 1e-12);
  EXPECT_NEAR(r.fps, 20 / 0.29, 1e-9);
  EXPECT_NEAR(r.medianMs, 10, 1e-9);
  EXPECT_NEAR(r.p95Ms, 10, 1e-9);
  EXPECT_NEAR(r.gameMs + r.renderMs + r.presentMs, 290.0 / 20, 1e-9);
  EXPECT_NEAR(r.cpuPercent, 0.5 / 0.29 * 100, 1e-9);
  EXPECT_NE(r.Line().find("fps 69.0"), std::string::npos) << r.Line();
  EXPECT_EQ(s.count(), 0);
  EXPECT_EQ(s.covered(), 0);
  const qh::FrameSummary empty = s.TakeSummary();
  EXPECT_EQ(empty.frames, 0);
  EXPECT_EQ(empty.fps, 0);
  EXPECT_EQ(empty.cpuPercent, -1);
}

}  // namespace

#include "engine/io/InvariantNumber.h"

#include <gtest/gtest.h>

#include "support/ExactFloatFormat.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace qh {
namespace {

struct FloatCase {
  float value;
  const char* text;
};

TEST(InvariantNumber, FormatsFloatsLikeTheStoredFiles) {
  const float inf = std::numeric_limits<float>::infinity();
  const FloatCase cases[] = {
      {5, "5"},
      {3.56f, "3.56"},
      {-0.28f, "-0.28"},
      {0, "0"},
      {-14.01f, "-14.01"},
      {0.6340431f, "0.6340431"},
      {1e-5f, "1E-05"},
      {0.0001f, "0.0001"},
      {1.5e-7f, "1.5E-07"},
      {12345680.0f, "1.234568E+07"},
      {1234567.0f, "1234567"},
      {100, "100"},
      // 7 digits do not read back to the same float: 9 are written.
      {12345678.0f, "12345678"},
      {16777216.0f, "16777216"},
      {0.1f + 0.2f, "0.3"},
      {1.0000001f, "1.00000012"},
      {std::numeric_limits<float>::max(), "3.40282347E+38"},
      {inf, "INF"},
      {-inf, "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(InvariantNumber::FormatFloat(c.value), c.text) << c.text;
}

TEST(InvariantNumber, EveryFloatReadsBackBitIdentical) {
  std::mt19937 rng(7);
  auto roundTrip = [](float v) {
    float back = 0;
    std::string text = InvariantNumber::FormatFloat(v);
    ASSERT_TRUE(InvariantNumber::ParseFloat(text, back)) << text;
    uint32_t a, b;
    std::memcpy(&a, &v, 4);
    std::memcpy(&b, &back, 4);
    ASSERT_EQ(a, b) << text;
  };
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = rng();
    float v;
    std::memcpy(&v, &bits, 4);
    if (std::isnan(v)) continue;
    roundTrip(v);
  }
  // Profile-sized values, where most of the stored numbers live.
  std::uniform_real_distribution<float> near(-30, 30);
  for (int i = 0; i < 100000; ++i) roundTrip(near(rng));
  roundTrip(std::numeric_limits<float>::denorm_min());
  roundTrip(-0.0f);
}

// The fast formatter against the exact one, byte for byte: a stride through every bit
// pattern, the neighbourhoods of every power of ten (where the digit count and the layout
// switch), values whose rounding is an exact tie, and profile-sized values.
TEST(InvariantNumber, FormatsExactlyLikeTheFullDecimalExpansion) {
  long compared = 0;
  auto same = [&](float v) {
    ++compared;
    const std::string fast = InvariantNumber::FormatFloat(v);
    const std::string exact = reference::FormatFloat(v);
    if (fast != exact) {
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      ADD_FAILURE() << "bits " << std::hex << bits << ": " << fast << " vs " << exact;
      return false;
    }
    return true;
  };
  // 2^32 / 1048573 (a prime): about 4,100 patterns apart, every exponent and sign.
  for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 1048573) {
    float v;
    const uint32_t b = static_cast<uint32_t>(bits);
    std::memcpy(&v, &b, 4);
    if (!same(v)) return;
  }
  for (int p = -45; p <= 38; ++p) {
    const float at = static_cast<float>(std::pow(10.0, p));
    float up = at, down = at;
    for (int i = 0; i < 3000; ++i) {
      if (!same(up) || !same(-down)) return;
      up = std::nextafter(up, std::numeric_limits<float>::infinity());
      down = std::nextafter(down, 0.0f);
    }
  }
  // Powers of two, whose step down is half their step up, and their neighbours.
  for (int p = -149; p <= 127; ++p) {
    float v = std::nextafter(std::nextafter(std::ldexp(1.0f, p), 0.0f), 0.0f);
    for (int i = 0; i < 5; ++i, v = std::nextafter(v, std::numeric_limits<float>::infinity()))
      if (!same(v)) return;
  }
  // Ties: the full expansion is exactly 8 (or 10) digits ending in 5, m * 2^-k = m * 5^k / 10^k.
  std::mt19937 rng(11);
  for (int i = 0; i < 300000; ++i) {
    const int digits = i % 2 ? 8 : 10;
    const int k = digits == 8 ? static_cast<int>(rng() % 12) : 3 + static_cast<int>(rng() % 12);
    const double scale = std::pow(5.0, k);
    const double low = std::ceil(std::pow(10.0, digits - 1) / scale);
    const double high = std::min(std::pow(10.0, digits) / scale, 16777216.0);
    double m = std::floor(std::uniform_real_distribution<double>(low, high)(rng));
    if (std::fmod(m, 2) == 0) m += 1;
    if (m >= high) continue;
    const float v = static_cast<float>(std::ldexp(m, -k));
    if (!same(v) || !same(-v)) return;
  }
  std::uniform_real_distribution<float> near(-30, 30);
  for (int i = 0; i < 300000; ++i)
    if (!same(near(rng))) return;
  EXPECT_GT(compared, 1000000);
}

// Every non-negative bit pattern (negatives differ only by their sign); takes minutes, run by
// hand: test_engine --gtest_also_run_disabled_tests --gtest_filter='*EveryBitPattern*'
TEST(InvariantNumber, DISABLED_EveryBitPatternFormatsExactly) {
  constexpr int kThreads = 6;
  std::atomic<long> mismatches{0};
  std::atomic<uint32_t> firstBad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (uint32_t b = static_cast<uint32_t>(t); b < 0x7f800000u; b += kThreads) {
        float v;
        std::memcpy(&v, &b, 4);
        if (InvariantNumber::FormatFloat(v) != reference::FormatFloat(v) && mismatches++ == 0) firstBad = b;
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0) << "first at bits " << std::hex << firstBad.load();
}

TEST(InvariantNumber, RejectsMalformedNumbers) {
  float f = 42;
  for (const char* bad : {"", " ", "abc", "1,5", "0x10", "inf", "nan", "1e", "--1", "1.2.3", "1e99"})
    EXPECT_FALSE(InvariantNumber::ParseFloat(bad, f)) << bad;
  EXPECT_EQ(f, 42);
  EXPECT_TRUE(InvariantNumber::ParseFloat(" \n-2.5E+01\t", f));
  EXPECT_EQ(f, -25);

  int32_t n = 7;
  for (const char* bad : {"", "1.0", "2147483648", "-2147483649", "12a", "+"})
    EXPECT_FALSE(InvariantNumber::ParseInt(bad, n)) << bad;
  EXPECT_EQ(n, 7);
  EXPECT_TRUE(InvariantNumber::ParseInt("-2147483648", n));
  EXPECT_EQ(n, std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace qh

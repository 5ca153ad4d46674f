#include "engine/io/InvariantNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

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

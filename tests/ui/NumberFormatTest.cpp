/*
 * Checks FormatNumber against a table of values, patterns and expected texts run through one
 * parameterized test, so a new case is just a new row. A separate test passes a culture explicitly
 * and checks which separators end up in the text.
 */
#include <gtest/gtest.h>

#include "ui/NumberFormat.h"

namespace qh {
namespace {

struct FormatCase {
  float value;
  const char* format;
  const char* expected;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, Formats) {
  const FormatCase& c = GetParam();
  // gtest has no readable printer for FormatCase, so the message names the value and pattern.
  EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
}

// Values are cut to seven significant digits before the pattern rounds them: 2.675f is really
// about 2.67499995, becomes 2.675 and then 2.68, and 123456789 comes out as 123456800. A negative
// that rounds to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Patterns, NumberFormatTest,
                         ::testing::Values(FormatCase{2.5f, "0.00", "2.50"}, FormatCase{0, "0.00", "0.00"},
                                           FormatCase{-1.005f, "0.00", "-1.01"},  // seven digits, then half up
                                           FormatCase{2.675f, "0.00", "2.68"}, FormatCase{0.125f, "0.00", "0.13"},
                                           FormatCase{-0.001f, "0.00", "0.00"}, FormatCase{9.999f, "0.00", "10.00"},
                                           FormatCase{97.5f, "0", "98"}, FormatCase{7, "00", "07"},
                                           FormatCase{0.5f, "#.##", ".5"}, FormatCase{1.5f, "0.#", "1.5"},
                                           FormatCase{2, "0.#", "2"}, FormatCase{1234567.0f, "#,##0", "1,234,567"},
                                           FormatCase{0.953f, "0%", "95%"}, FormatCase{3.14159f, "F3", "3.142"},
                                           FormatCase{12345.6f, "N1", "12,345.6"},
                                           FormatCase{42, "'Score: '0", "Score: 42"}, FormatCase{5, "0 pts", "5 pts"},
                                           FormatCase{5, "none", "none"}, FormatCase{0.1f, "", "0.1"},
                                           FormatCase{1e-7f, "0.00", "0.00"}, FormatCase{123456789.0f, "0", "123456800"}));

TEST(NumberFormat, UsesTheCultureSeparators) {
  NumberCulture de{',', "."};
  // The first culture field is the decimal separator, the second the group separator.
  EXPECT_EQ(FormatNumber(1234.5f, "#,##0.00", de), "1.234,50");
  NumberCulture user = NumberCulture::Current();
  // Built from the current culture's own separator, so the test holds under any locale.
  EXPECT_EQ(FormatNumber(2.5f, "0.00", user), std::string("2") + user.decimalSeparator + "50");
}

}  // namespace
}  // namespace qh

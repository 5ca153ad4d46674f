#pragma once
// Culture-independent numbers for stored files ('.' as decimal separator, no grouping).
//
// Floats use the round-trip convention of the stored files: the value rounded to 7
// significant digits (half away from zero) when that reads back to the same 32-bit float,
// otherwise to 9, which always does. Trailing zeros are dropped; scientific notation
// ("1E-05", "1.234568E+07", at least two exponent digits) is used when the decimal exponent
// is below -4 or not below the digit count. Non-finite values are "INF", "-INF", "NaN";
// negative zero is "-0" so that it survives a round trip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qh::InvariantNumber {

// Longest text the formatters below write (no terminating NUL is added).
constexpr size_t kMaxFormatted = 32;
// Digits FormatGeneral keeps at most; more are clamped to this.
constexpr int kMaxPrecision = 17;

std::string FormatFloat(float value);
// The same text into `out` (kMaxFormatted bytes); returns its length.
size_t FormatFloat(float value, char* out);
std::string FormatInt(int64_t value);
// The value rounded to `digits` (1 ... kMaxPrecision) significant digits in the general
// format above.
std::string FormatGeneral(float value, int digits);
size_t FormatGeneral(float value, int digits, char* out);

// Accept surrounding XML whitespace, an optional sign, digits with an optional '.', an
// optional exponent, and "INF", "-INF", "NaN". Return false on anything else, and on
// values outside the type's range (tiny floats read as zero or subnormal).
bool ParseFloat(std::string_view text, float& out);
bool ParseInt(std::string_view text, int32_t& out);

}  // namespace qh::InvariantNumber

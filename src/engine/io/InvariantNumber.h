#pragma once
// Culture-independent numbers for stored files ('.' as decimal separator, no grouping).
//
// Floats use the round-trip convention of the stored files: the value rounded to 7
// significant digits (half away from zero) when that reads back to the same 32-bit float,
// otherwise to 9, which always does. Trailing zeros are dropped; scientific notation
// ("1E-05", "1.234568E+07", at least two exponent digits) is used when the decimal exponent
// is below -4 or not below the digit count. Non-finite values are "INF", "-INF", "NaN";
// negative zero is "-0" so that it survives a round trip.
#include <cstdint>
#include <string>
#include <string_view>

namespace qh::InvariantNumber {

std::string FormatFloat(float value);
std::string FormatInt(int64_t value);
// The value rounded to `digits` significant digits in the general format above.
std::string FormatGeneral(float value, int digits);

// Accept surrounding XML whitespace, an optional sign, digits with an optional '.', an
// optional exponent, and "INF", "-INF", "NaN". Return false on anything else, and on
// values outside the type's range (tiny floats read as zero or subnormal).
bool ParseFloat(std::string_view text, float& out);
bool ParseInt(std::string_view text, int32_t& out);

}  // namespace qh::InvariantNumber

#pragma once
// Numbers for labels, written with a custom pattern such as "0.00", "#,##0", "0.#" or "0%"
// ('0' a digit always shown, '#' a digit shown when significant, '.' the decimal point,
// ',' between integer digits groups by thousands, '%' scales by 100, text in quotes or
// other characters as they stand), or "F2" / "N0" (fixed decimals, with groups for N).
// Halves round away from zero; a value that rounds to zero has no minus sign.
#include <string>

namespace qh {

struct NumberCulture {
  char decimalSeparator = '.';
  std::string groupSeparator = ",";
  static NumberCulture Invariant() { return {}; }
  // The separators of the user's locale (LANG / LC_ALL), read once per process.
  static NumberCulture Current();
};

std::string FormatNumber(float value, const std::string& format, const NumberCulture& culture = NumberCulture::Invariant());

}  // namespace qh

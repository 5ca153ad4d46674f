#pragma once
// Rounding done on the decimal digits themselves, so that written numbers do not depend on
// the C library's rounding mode or locale.
#include <string>

namespace qh {

// Adds one in the last place of a string of digits '0'-'9'. True when the carry runs out of
// the first digit: a '1' then leads ("99" becomes "100", "" becomes "1").
inline bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i > 0; --i) {
    char& d = digits[i - 1];
    if (d != '9') {
      ++d;
      return false;
    }
    d = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace qh

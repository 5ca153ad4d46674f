#pragma once
// A slow, obviously exact float formatter kept as the reference for the stored-number
// format: it prints the float's full decimal expansion and rounds those digits half away
// from zero. The real formatter must match it byte for byte.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/DecimalDigits.h"
#include "engine/io/InvariantNumber.h"

namespace qh::reference {

// Exact decimal digits of a positive finite float and its decimal exponent
// (value = d1.d2d3... * 10^exponent). printf prints the exact binary value when asked for
// enough digits: a float M * 2^-k (24-bit M) has k decimal places, so about k + log10(value)
// significant digits; asking for just those keeps the conversion cheap.
inline void ExactDigits(float value, std::string& digits, int& exponent) {
  const double v = static_cast<double>(value);
  int exp2 = 0;
  std::frexp(v, &exp2);
  const int fractionBits = 24 - exp2;
  int precision = 40;  // integers: a float has at most 39 digits
  if (fractionBits > 0)
    precision = fractionBits + static_cast<int>(std::floor(std::log10(v))) + 2;
  if (precision < 12) precision = 12;
  if (precision > 120) precision = 120;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.*e", precision, v);
  digits.clear();
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);  // skips the locale's decimal point
  exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}


inline std::string FormatGeneral(float value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  bool negative = std::signbit(value);
  if (value == 0) return negative ? "-0" : "0";

  std::string all;
  int exponent = 0;
  ExactDigits(std::fabs(value), all, exponent);

  // Round half away from zero to `precision` digits.
  std::string digits = all.substr(0, static_cast<size_t>(precision));
  if (all.size() > static_cast<size_t>(precision) && all[static_cast<size_t>(precision)] >= '5' &&
      IncrementDigits(digits)) {
    digits.pop_back();
    ++exponent;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  int pointPos = exponent + 1;  // digits before the decimal point
  if (pointPos > precision || pointPos < -3) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += e;
  } else if (pointPos <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-pointPos), '0');
    out += digits;
  } else {
    size_t ip = static_cast<size_t>(pointPos);
    if (digits.size() <= ip) {
      out += digits;
      out.append(ip - digits.size(), '0');
    } else {
      out.append(digits, 0, ip);
      out += '.';
      out.append(digits, ip, std::string::npos);
    }
  }
  return out;
}

inline std::string FormatFloat(float value) {
  std::string shortForm = FormatGeneral(value, 7);
  if (!std::isfinite(value)) return shortForm;
  float back;
  if (InvariantNumber::ParseFloat(shortForm, back) && back == value) return shortForm;
  return FormatGeneral(value, 9);
}

}  // namespace qh::reference

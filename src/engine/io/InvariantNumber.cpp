#include "engine/io/InvariantNumber.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/DecimalDigits.h"

namespace qh::InvariantNumber {

namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Exact decimal digits of a positive finite float and its decimal exponent
// (value = d1.d2d3... * 10^exponent). printf prints the exact binary value when asked for
// enough digits: a float M * 2^-k (24-bit M) has k decimal places, so about k + log10(value)
// significant digits; asking for just those keeps the conversion cheap.
void ExactDigits(float value, std::string& digits, int& exponent) {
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

}  // namespace

std::string FormatGeneral(float value, int precision) {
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

std::string FormatFloat(float value) {
  std::string shortForm = FormatGeneral(value, 7);
  if (!std::isfinite(value)) return shortForm;
  float back;
  if (ParseFloat(shortForm, back) && back == value) return shortForm;
  return FormatGeneral(value, 9);
}

std::string FormatInt(int64_t value) { return std::to_string(value); }

bool ParseFloat(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  if (s == "INF" || s == "+INF") {
    out = std::numeric_limits<float>::infinity();
    return true;
  }
  if (s == "-INF") {
    out = -std::numeric_limits<float>::infinity();
    return true;
  }
  if (s == "NaN") {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  // Validate the syntax ourselves: strtof would also take hex, "inf", "nan(...)".
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++intDigits;
  size_t pointAt = std::string_view::npos;
  if (i < s.size() && s[i] == '.') {
    pointAt = i++;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;

  std::string buf(s);
  if (pointAt != std::string_view::npos) {
    // strtof follows the C locale's decimal point; the text always uses '.'.
    const char* dp = std::localeconv()->decimal_point;
    if (dp && dp[0] && dp[0] != '.' && dp[1] == '\0') buf[pointAt] = dp[0];
  }
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(buf.c_str(), &end);
  if (end != buf.c_str() + buf.size()) return false;
  if (errno == ERANGE && std::isinf(v)) return false;
  out = v;
  return true;
}

bool ParseInt(std::string_view text, int32_t& out) {
  std::string_view s = Trim(text);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace qh::InvariantNumber

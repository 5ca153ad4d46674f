#include "engine/io/InvariantNumber.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace qh::InvariantNumber {

namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
  return s;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define QH_FLOAT_TO_CHARS 1
#endif

// The float as m * 2^e with m odd (value positive, finite, non-zero).
void OddMantissa(float value, uint32_t& m, int& e) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int field = static_cast<int>(bits >> 23);
  m = bits & 0x7fffffu;
  if (field == 0) {
    e = -149;  // subnormal
  } else {
    m |= 0x800000u;
    e = field - 150;
  }
  while ((m & 1) == 0) {
    m >>= 1;
    ++e;
  }
}

uint64_t PowerOfTen(int n) {
  uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Rounding to `precision` digits is a tie exactly when the value's full decimal expansion
// has precision + 1 significant digits, the last a 5. Those digits are m * 5^-e for e < 0
// and m itself for e == 0 (for e > 0 the expansion ends in an even digit before its zeros).
// The C library and to_chars round ties to even; the stored files round them away from
// zero, so ties are settled here. Gives the rounded-up digits and their exponent.
bool TieDigits(uint32_t m, int e, int precision, uint64_t& digits, int& exponent) {
  if (e > 0 || e < -3 * precision) return false;  // 5^k alone would have too many digits
  const uint64_t limit = PowerOfTen(precision + 1), low = limit / 10;
  uint64_t d = m;
  for (int i = 0; i < -e; ++i) {
    d *= 5;
    if (d >= limit) return false;
  }
  if (d < low) return false;
  digits = d / 10 + 1;
  exponent = precision + e;
  if (digits == low) {  // 99..95 rounded up to 100..0
    digits /= 10;
    ++exponent;
  }
  return true;
}

// A decimal of up to kMaxPrecision digits: value = 0.d1d2d3... * 10^(exponent + 1).
struct Digits {
  char d[kMaxPrecision + 8];
  int count = 0;
  int exponent = 0;
};

void FromInteger(uint64_t v, Digits& out) {
  out.count = static_cast<int>(std::to_chars(out.d, out.d + sizeof out.d, v).ptr - out.d);
}

// Reads "d.ddde+XX" as printed by to_chars or printf (any decimal point).
void FromScientific(const char* text, Digits& out) {
  out.count = 0;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') out.d[out.count++] = *p;
  int exponent = 0;
  if (*p == 'e') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  out.exponent = exponent;
}

#ifdef __SIZEOF_INT128__
// value = m * 2^e rounded half away from zero to `precision` digits, in 128-bit integers,
// starting from a guess of the decimal exponent that may be one off either way. False
// where the numbers would not fit (the far ends of the float range).
bool ExactRounding(uint32_t m, int e, int precision, int exponentGuess, Digits& out, uint64_t* digitsValue = nullptr) {
  __extension__ typedef unsigned __int128 u128;
  static const struct Powers {
    u128 p[38];
    Powers() {
      p[0] = 1;
      for (int i = 1; i < 38; ++i) p[i] = p[i - 1] * 10;
    }
  } powers;
  const uint64_t low = PowerOfTen(precision - 1), high = low * 10;
  int exponent = exponentGuess;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = precision - 1 - exponent;  // q = value * 10^s, truncated, and whether to round up
    u128 q = 0;
    bool up = false;
    if (s >= 0) {
      if (s > 30 || e > 20 || e < -126) return false;
      const u128 num = m * powers.p[s];
      if (e >= 0) {
        q = num << e;
      } else {
        const int k = -e;
        q = num >> k;
        up = (num & ((u128{1} << k) - 1)) >= (u128{1} << (k - 1));
      }
    } else {
      const int t = -s;
      if (t > 37 || e > 100 || (e < 0 && 4 * t - e > 124)) return false;
      u128 den = powers.p[t];
      u128 num = m;
      if (e >= 0)
        num <<= e;
      else
        den <<= -e;
      q = num / den;
      up = 2 * (num % den) >= den;
    }
    if (q < low) {
      --exponent;  // the guess was one too high
    } else if (q >= high) {
      ++exponent;  // one too low
    } else {
      if (up && ++q == high) {  // 99..9|5 and up: the next power of ten
        q = low;
        ++exponent;
      }
      FromInteger(static_cast<uint64_t>(q), out);
      out.exponent = exponent;
      if (digitsValue) *digitsValue = static_cast<uint64_t>(q);
      return true;
    }
  }
  return false;
}
#endif

// The value (positive, finite, non-zero) rounded to `precision` significant digits, half
// away from zero. exponentGuess, when known, is within one of the decimal exponent.
void RoundedDigits(float value, uint32_t m, int e, int precision, Digits& out, const int* exponentGuess = nullptr) {
#ifdef __SIZEOF_INT128__
  if (exponentGuess && ExactRounding(m, e, precision, *exponentGuess, out)) return;
#else
  (void)exponentGuess;
#endif
  uint64_t tie = 0;
  if (TieDigits(m, e, precision, tie, out.exponent)) {
    FromInteger(tie, out);
    return;
  }
  char buf[48];
#ifdef QH_FLOAT_TO_CHARS
  *std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, precision - 1).ptr = '\0';
#else
  // The library has no floating-point to_chars: printf's %e is just as exact.
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
#endif
  FromScientific(buf, out);
}

// Writes the general layout of the rounded digits: plain up to `precision` digits before
// the point and down to 0.000d, scientific beyond.
size_t Layout(bool negative, Digits& digits, int precision, char* out) {
  char* o = out;
  if (negative) *o++ = '-';
  int count = digits.count;
  while (count > 1 && digits.d[count - 1] == '0') --count;
  const int exponent = digits.exponent;
  const int pointPos = exponent + 1;  // digits before the decimal point
  if (pointPos > precision || pointPos < -3) {
    *o++ = digits.d[0];
    if (count > 1) {
      *o++ = '.';
      for (int i = 1; i < count; ++i) *o++ = digits.d[i];
    }
    *o++ = 'E';
    *o++ = exponent < 0 ? '-' : '+';
    const int a = std::abs(exponent);
    if (a >= 100) *o++ = static_cast<char>('0' + a / 100);
    *o++ = static_cast<char>('0' + a / 10 % 10);
    *o++ = static_cast<char>('0' + a % 10);
  } else if (pointPos <= 0) {
    *o++ = '0';
    *o++ = '.';
    for (int i = 0; i < -pointPos; ++i) *o++ = '0';
    for (int i = 0; i < count; ++i) *o++ = digits.d[i];
  } else {
    for (int i = 0; i < count; ++i) {
      if (i == pointPos) *o++ = '.';
      *o++ = digits.d[i];
    }
    for (int i = count; i < pointPos; ++i) *o++ = '0';
  }
  return static_cast<size_t>(o - out);
}

// "NaN", "INF", "-INF", "0", "-0"; 0 when the value is none of these.
size_t FormatSpecial(float value, char* out) {
  const char* text = nullptr;
  if (std::isnan(value))
    text = "NaN";
  else if (std::isinf(value))
    text = value < 0 ? "-INF" : "INF";
  else if (value == 0)
    text = std::signbit(value) ? "-0" : "0";
  if (!text) return 0;
  size_t n = 0;
  for (; text[n]; ++n) out[n] = text[n];
  return n;
}

bool ReadsBack(const char* text, size_t size, float value) {
#ifdef QH_FLOAT_TO_CHARS
  float back = 0;
  const auto r = std::from_chars(text, text + size, back);
  if (r.ec == std::errc() && r.ptr == text + size) return back == value;
#endif
  float parsed = 0;
  return ParseFloat(std::string_view(text, size), parsed) && parsed == value;
}

#ifdef __SIZEOF_INT128__
// Most stored numbers (2^-100 < value < 10^7, normal floats): both roundings and the test
// whether the 7-digit one reads back, all in 128-bit integers. value = M * 2^-k; at the
// 7-digit scale 10^s it is M * 10^s / 2^k, the candidate q * 10^-s reads back when it lies
// within half a float step (10^s / 2 at that scale; a quarter below a power of two, where
// the step down is half as wide), or on the edge with an even mantissa. False elsewhere.
bool FormatCommon(float a, bool negative, char* out, size_t& length) {
  __extension__ typedef unsigned __int128 u128;
  uint32_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int field = static_cast<int>(bits >> 23);
  const uint32_t fraction = bits & 0x7fffffu, mantissa = fraction | 0x800000u;
  const int e = field - 150;
  if (field == 0 || e >= 0 || e < -100) return false;
  const int guess = ((field - 127) * 1233) >> 12;  // about log10(2) * binary exponent
  Digits digits;
  uint64_t q = 0;
  if (!ExactRounding(mantissa, e, 7, guess, digits, &q) || digits.exponent > 6) return false;
  const int s = 6 - digits.exponent;
  u128 scale = 1;
  for (int i = 0; i < s; ++i) scale *= 10;
  const u128 exact = static_cast<u128>(mantissa) * scale, candidate = static_cast<u128>(q) << -e;
  const u128 diff = candidate > exact ? candidate - exact : exact - candidate;
  const bool lopsided = fraction == 0 && field > 1 && candidate < exact;
  const u128 off = diff * (lopsided ? 4 : 2);
  const bool even = (mantissa & 1) == 0;
  if (off < scale || (off == scale && even)) {
    length = Layout(negative, digits, 7, out);
    return true;
  }
  const int guess9 = digits.exponent;
  if (!ExactRounding(mantissa, e, 9, guess9, digits)) return false;
  length = Layout(negative, digits, 9, out);
  return true;
}
#endif

}  // namespace

size_t FormatGeneral(float value, int precision, char* out) {
  if (size_t n = FormatSpecial(value, out)) return n;
  precision = std::clamp(precision, 1, kMaxPrecision);
  const float a = std::fabs(value);
  uint32_t m = 0;
  int e = 0;
  OddMantissa(a, m, e);
  Digits digits;
  RoundedDigits(a, m, e, precision, digits);
  return Layout(std::signbit(value), digits, precision, out);
}

std::string FormatGeneral(float value, int precision) {
  char buf[kMaxFormatted];
  return std::string(buf, FormatGeneral(value, precision, buf));
}

size_t FormatFloat(float value, char* out) {
  if (size_t n = FormatSpecial(value, out)) return n;
  const bool negative = std::signbit(value);
  const float a = std::fabs(value);
  uint32_t m = 0;
  int e = 0;
  OddMantissa(a, m, e);
  Digits digits;
#ifdef __SIZEOF_INT128__
  size_t common = 0;
  if (FormatCommon(a, negative, out, common)) return common;
#endif
#ifdef QH_FLOAT_TO_CHARS
  // Elsewhere the shortest text that reads back decides: 8 or 9 digits mean no 7-digit text reads
  // back; 9 are the 9-digit rounding itself. Ties and powers of two (whose rounding
  // interval is lopsided) take the general road below.
  uint64_t tie = 0;
  int tieExponent = 0;
  const bool powerOfTwo = m == 1;
  if (!powerOfTwo && !TieDigits(m, e, 7, tie, tieExponent) && !TieDigits(m, e, 9, tie, tieExponent)) {
    char buf[48];
    *std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific).ptr = '\0';
    FromScientific(buf, digits);
    if (digits.count >= 9) return Layout(negative, digits, 9, out);
    const int precision = digits.count == 8 ? 9 : 7;
    const int guess = digits.exponent;
    RoundedDigits(a, m, e, precision, digits, &guess);
    return Layout(negative, digits, precision, out);
  }
#endif
  RoundedDigits(a, m, e, 7, digits);
  const size_t n = Layout(negative, digits, 7, out);
  if (ReadsBack(out, n, value)) return n;
  RoundedDigits(a, m, e, 9, digits);
  return Layout(negative, digits, 9, out);
}

std::string FormatFloat(float value) {
  char buf[kMaxFormatted];
  return std::string(buf, FormatFloat(value, buf));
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

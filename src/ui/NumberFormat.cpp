/*
 * Turns a float into text by a format string, with the separators of a culture. Parse reads the
 * format into a Pattern, either from a short standard form such as F2 or N0 or from 0 and #
 * placeholders with text around them. FormatNumber then rounds a string of decimal digits, splits
 * it at the point, fits both halves to the pattern and adds grouping, sign and texts. An empty
 * format goes to General instead.
 */
#include "ui/NumberFormat.h"

#include <exception>
#include <locale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/DecimalDigits.h"

namespace qh {

NumberCulture NumberCulture::Current() {
  // The user's locale from the environment, read without touching the process's C locale
  // (files keep their invariant numbers); a locale the system lacks means invariant.
  static const NumberCulture culture = [] {
    NumberCulture c;
    try {
      std::locale user("");  // holds the facet alive
      const auto& np = std::use_facet<std::numpunct<char>>(user);
      c.decimalSeparator = np.decimal_point();
      char sep = np.thousands_sep();
      // If the locale has no group separator, or one equal to its decimal mark, a point is used
      // beside a decimal comma and a comma otherwise.
      c.groupSeparator = sep && sep != c.decimalSeparator ? std::string(1, sep) : (c.decimalSeparator == ',' ? "." : ",");
    } catch (const std::exception&) {
      c = NumberCulture::Invariant();
    }
    return c;
  }();
  return culture;
}

namespace {

struct Pattern {
  std::string prefix, suffix;
  int intMin = 0;    // integer digits always shown
  int fracMin = 0;   // decimals always shown
  int fracMax = 0;   // decimals shown at most
  bool group = false;
  bool percent = false;
  bool hasDigits = true;  // false: the pattern is text only
};

bool IsStandard(const std::string& f, char& kind, int& digits) {
  // One letter and at most two digits: F100 is too long and is read as a custom pattern.
  if (f.empty() || f.size() > 3) return false;
  char k = static_cast<char>(f[0] & ~0x20);
  if (k != 'F' && k != 'N') return false;
  for (size_t i = 1; i < f.size(); ++i)
    if (f[i] < '0' || f[i] > '9') return false;
  kind = k;
  digits = f.size() > 1 ? std::atoi(f.c_str() + 1) : 2;
  return true;
}

Pattern Parse(const std::string& f) {
  Pattern p;
  char kind;
  int digits;
  if (IsStandard(f, kind, digits)) {
    p.intMin = 1;
    p.fracMin = p.fracMax = digits;
    p.group = kind == 'N';
    return p;
  }
  bool inNumber = false, seenNumber = false, afterPoint = false, seenZero = false;
  int intPlaceholders = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    bool placeholder = c == '0' || c == '#';
    bool numberChar = placeholder || (c == '.' && !afterPoint) || (c == ',' && inNumber && !afterPoint);
    // Only the first run of placeholders is the number; once other text has ended it, a later 0 or
    // # is plain text.
    if (numberChar && !(seenNumber && !inNumber)) {
      inNumber = seenNumber = true;
      if (c == '.') afterPoint = true;
      else if (c == ',') p.group = true;
      else if (afterPoint) {
        ++p.fracMax;
        // A 0 also fixes the decimals before it: .#0 always shows two, .0# only one.
        if (c == '0') p.fracMin = p.fracMax;
      } else {
        ++intPlaceholders;
        if (c == '0') seenZero = true;
        if (seenZero) ++p.intMin;
      }
      continue;
    }
    if (inNumber) inNumber = false;
    std::string& out = seenNumber ? p.suffix : p.prefix;
    if (c == '\'' || c == '"') {
      size_t end = f.find(c, i + 1);
      if (end == std::string::npos) end = f.size();
      out += f.substr(i + 1, end - i - 1);
      // Continues after the closing quote; an unclosed quote takes the rest of the format.
      i = end;
    } else if (c == '\\' && i + 1 < f.size()) {
      out += f[++i];
    } else {
      if (c == '%') p.percent = true;
      out += c;
    }
  }
  p.hasDigits = intPlaceholders > 0 || p.fracMax > 0;
  return p;
}

// Shortest text that reads back as the same float.
std::string General(float v, char dec) {
  char buf[32];
  // Nine significant digits tell any two floats apart, so a finite value finds its match by then;
  // 0.1f already does at one digit.
  for (int prec = 1; prec <= 9; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  std::string s = buf;
  for (char& c : s)
    if (c == '.') c = dec;
  return s;
}

}  // namespace

std::string FormatNumber(float value, const std::string& format, const NumberCulture& culture) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (format.empty()) return General(value, culture.decimalSeparator);
  Pattern p = Parse(format);
  if (!p.hasDigits) return p.prefix + p.suffix;
  double v = value;
  if (p.percent) v *= 100;
  bool negative = v < 0;
  // Seven significant digits, as much as a float holds, then decimal rounding.
  char buf[40];
  // The text has the form d.dddddde+XX, which fixes the offsets below: 1234.56 gives the digits
  // 1234560 and exponent 3, so point is 4. With N1, keep is 5, the next digit 6 rounds up, and the
  // result is 1,234.6 with a comma as separator.
  std::snprintf(buf, sizeof buf, "%.6e", std::fabs(v));
  std::string digits;
  digits += buf[0];
  digits += std::string(buf + 2, 6);
  int exp10 = std::atoi(buf + 9);
  int point = exp10 + 1;  // digits before the decimal point
  if (v == 0) point = 1;
  int keep = point + p.fracMax;
  // The value lies wholly below the rounding digit: 0.001 with F1 has point -2 and keep -1, and
  // becomes 0.0.
  if (keep < 0) {
    digits = "0";
    point = 1;
  } else {
    if (keep < static_cast<int>(digits.size())) {
      bool up = digits[static_cast<size_t>(keep)] >= '5';
      digits.resize(static_cast<size_t>(keep));
      // A carry out of the first digit moves the point: 9.96 with F1 keeps 99, which rounds up to
      // give 10.0.
      if (up && IncrementDigits(digits)) ++point;
    }
  }
  // Split into integer and fraction digits.
  std::string ip, fp;
  for (int i = 0; i < point; ++i) ip += i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
  for (int i = 0; i < p.fracMax; ++i) {
    int at = point + i;
    fp += at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(at)] : '0';
  }
  size_t nz = ip.find_first_not_of('0');
  // Leading zeros go first and return only up to intMin, so #.## writes 0.5 as .5.
  ip = nz == std::string::npos ? "" : ip.substr(nz);
  while (static_cast<int>(ip.size()) < p.intMin) ip.insert(ip.begin(), '0');
  while (static_cast<int>(fp.size()) > p.fracMin && fp.back() == '0') fp.pop_back();
  if (p.group && ip.size() > 3) {
    std::string g;
    for (size_t i = 0; i < ip.size(); ++i) {
      if (i > 0 && (ip.size() - i) % 3 == 0) g += culture.groupSeparator;
      g += ip[i];
    }
    ip = g;
  }
  // Tested on the rounded digits, so that -0.04 with F1 gives 0.0 without a minus sign.
  bool zero = ip.find_first_not_of("0") == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
  std::string out = p.prefix;
  // The sign goes before the prefix, not between it and the digits.
  if (negative && !zero) out.insert(0, "-");
  out += ip;
  if (!fp.empty()) out += culture.decimalSeparator + fp;
  out += p.suffix;
  return out;
}

}  // namespace qh

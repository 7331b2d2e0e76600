#include "real/real_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace traccia {
namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr int kExpandedDigits = 12;

struct Expansion {
  std::array<char, kExpandedDigits> digits{};  // d.ddddddddddd of |x| = d * 10^exponent
  int exponent = 0;
};

// The first twelve significant decimal digits of |x|, cut (not rounded). glibc prints the exact
// decimal digits of a long double, which holds every Real exactly; thirty digits are rounded
// at the thirtieth, which reaches the twelfth only through a carry that leaves digits 13 to 30
// all zero: then the full exact expansion (at most about 130 digits) is printed instead.
Expansion Expand(Real x) {
  Expansion result;
  if (x.IsZero()) {
    result.digits.fill('0');
    return result;
  }
  const long double magnitude = std::fabs(x.ToLongDouble());
  char text[200];
  std::snprintf(text, sizeof text, "%.29Le", magnitude);
  if (std::all_of(text + kExpandedDigits + 1, text + 31, [](char c) { return c == '0'; })) {
    std::snprintf(text, sizeof text, "%.150Le", magnitude);
  }
  result.digits[0] = text[0];
  std::copy(text + 2, text + 2 + kExpandedDigits - 1, result.digits.begin() + 1);
  result.exponent = std::atoi(std::strchr(text, 'e') + 1);
  return result;
}

// The correctly rounded Real of the exact integer 10^k, 0 <= k <= 38 (10^38 < 2^127). Only
// the first 41 bits matter to a rounding to nearest with ties away, so the top 64 suffice.
Real PowerOfTen(int k) {
  static const std::array<Real, 39> powers = [] {
    std::array<Real, 39> table;
    Uint128 power = 1;
    for (int i = 0; i <= 38; ++i) {
      int drop = 0;
      while ((power >> drop) >> 64 != 0) ++drop;
      table[i] = Real::FromParts(false, static_cast<uint64_t>(power >> drop), drop);
      power *= 10;
    }
    return table;
  }();
  return powers[k];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

ParsedReal Failure(int position) { return ParsedReal{Real(), position}; }

}  // namespace

std::string FormatScientific(Real x, int width) {
  const int n = std::clamp(width - 6, 2, 11);
  Expansion e = Expand(x);
  if (e.digits[n] >= '5') {
    int i = n - 1;
    while (i >= 0 && e.digits[i] == '9') e.digits[i--] = '0';
    if (i >= 0) {
      ++e.digits[i];
    } else {
      e.digits[0] = '1';
      ++e.exponent;
    }
  }
  std::string text;
  text.reserve(static_cast<size_t>(std::max(width, n + 6)));
  text += x.IsNegative() ? '-' : ' ';
  text += e.digits[0];
  text += '.';
  text.append(e.digits.begin() + 1, e.digits.begin() + n);
  text += 'E';
  text += e.exponent >= 0 ? '+' : '-';
  const int magnitude = std::abs(e.exponent);
  text += static_cast<char>('0' + magnitude / 10);
  text += static_cast<char>('0' + magnitude % 10);
  if (width > static_cast<int>(text.size())) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

std::string FormatInteger(long long i, int width) {
  std::string text = std::to_string(i);
  if (width > static_cast<int>(text.size())) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

ParsedReal ParseReal(std::string_view text) {
  const size_t length = text.size();
  const int outOfRange = static_cast<int>(length) + 1;
  size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t mantissaStart = i;
  while (i < length && IsDigit(text[i])) ++i;
  const size_t integerEnd = i;
  size_t fractionStart = i;
  if (i < length && text[i] == '.') {
    fractionStart = ++i;
    while (i < length && IsDigit(text[i])) ++i;
  }
  const size_t mantissaEnd = i;
  if (mantissaEnd == mantissaStart) return Failure(static_cast<int>(i) + 1);
  int exponent = 0;
  bool exponentInRange = true;
  if (i < length && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    if (i == length || !IsDigit(text[i])) return Failure(static_cast<int>(i) + 1);
    while (i < length && IsDigit(text[i])) {
      exponent = std::min(exponent * 10 + (text[i++] - '0'), 1000);  // capped: only the range matters
    }
    exponentInRange = exponent <= 63;
    if (exponentNegative) exponent = -exponent;
  }
  if (i < length) return Failure(static_cast<int>(i) + 1);
  if (!exponentInRange) return Failure(outOfRange);

  // Every digit string here may be long; the fraction's length only matters through the scale.
  const long long fractionDigits = static_cast<long long>(mantissaEnd - fractionStart);
  const long long scale = exponent - fractionDigits;
  if (scale > 38 || scale < -74) return Failure(outOfRange);

  // Overflow is reported through the position; the caller's fault status is left as it was.
  const RealFaultScope faults;
  // value * 10 + digit, rounded at every digit. While the value stays below 2^40 every step
  // is exact, so those digits are gathered as an integer first: the same result, sooner.
  const Real ten = Real::FromInt(10);
  int64_t exactDigits = 0;
  size_t k = mantissaStart;
  for (; k < mantissaEnd && exactDigits < (int64_t{1} << 36); ++k) {
    if (k != integerEnd) exactDigits = exactDigits * 10 + (text[k] - '0');
  }
  Real value = Real::FromInt(exactDigits);
  for (; k < mantissaEnd; ++k) {
    if (k == integerEnd) continue;  // the point
    value = value * ten + Real::FromInt(text[k] - '0');
  }
  if (scale > 0) {
    value = value * PowerOfTen(static_cast<int>(scale));
  } else if (scale < -36) {
    value = value / PowerOfTen(36) / PowerOfTen(static_cast<int>(-scale - 36));
  } else if (scale < 0) {
    value = value / PowerOfTen(static_cast<int>(-scale));
  }
  if (faults.Overflowed()) return Failure(outOfRange);
  return ParsedReal{negative ? -value : value, 0};
}

}  // namespace traccia

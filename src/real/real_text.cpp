// SPDX-License-Identifier: GPL-2.0-or-later
#include "real/real_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "real/decimal_digits.h"

namespace traccia {
namespace {

__extension__ typedef unsigned __int128 Uint128;

// 10^k for 0 <= k <= 12.
constexpr std::array<uint64_t, 13> kDecimalPowers = [] {
  std::array<uint64_t, 13> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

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
  const DecimalDigits expansion = LeadingDecimalDigits(x);
  // The twelve digits cut to n, rounded half up on digit n + 1; a carry out of the first digit
  // leaves 1 and zeros, one decade up.
  uint64_t digits = expansion.digits / kDecimalPowers[12 - n];
  int exponent = expansion.exponent;
  if (expansion.digits / kDecimalPowers[11 - n] % 10 >= 5 && ++digits == kDecimalPowers[n]) {
    digits = kDecimalPowers[n - 1];
    ++exponent;
  }
  // sign, d, '.', n - 1 digits, 'E', sign, two digits: n + 6 characters.
  char text[17];
  const int length = n + 6;
  text[0] = x.IsNegative() ? '-' : ' ';
  for (int i = n; i >= 2; --i, digits /= 10) text[i + 1] = char('0' + digits % 10);
  text[1] = char('0' + digits);
  text[2] = '.';
  text[n + 2] = 'E';
  text[n + 3] = exponent >= 0 ? '+' : '-';
  const int magnitude = std::abs(exponent);
  text[n + 4] = char('0' + magnitude / 10);
  text[n + 5] = char('0' + magnitude % 10);
  std::string result;
  if (width > length) result.assign(static_cast<size_t>(width - length), ' ');
  result.append(text, static_cast<size_t>(length));
  return result;
}

std::string ScientificWord(Real x) {
  std::string text = FormatScientific(x, 10);
  text.erase(0, text.find_first_not_of(' '));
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

#include "engine/numeric.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/js_text.h"

namespace varnello {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t digitsFrom(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - pos;
}

// Whether the whole text is digits with an optional fraction and exponent (no sign).
bool isUnsignedDecimal(std::string_view text) {
  std::size_t pos = digitsFrom(text, 0);
  std::size_t digits = pos;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fraction = digitsFrom(text, pos + 1);
    digits += fraction;
    pos += 1 + fraction;
  }
  if (digits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t exponent = digitsFrom(text, pos);
    if (exponent == 0) return false;
    pos += exponent;
  }
  return pos == text.size();
}

int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// An unsigned integer in base 2^bitsPerDigit, rounded to 53 significant bits, ties to even.
std::optional<double> radixInteger(std::string_view digits, int bitsPerDigit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t mantissa = 0;  // the leading 54 significant bits at most
  int bits = 0;                // significant bits seen so far
  bool sticky = false;         // a set bit beyond those kept
  for (char c : digits) {
    const int value = digitValue(c);
    if (value >= (1 << bitsPerDigit)) return std::nullopt;
    for (int b = bitsPerDigit - 1; b >= 0; --b) {
      const unsigned bit = (value >> b) & 1;
      if (bits == 0 && bit == 0) continue;
      if (bits < 54) {
        mantissa = (mantissa << 1) | bit;
      } else {
        sticky = sticky || bit != 0;
      }
      ++bits;
    }
  }
  if (bits <= 53) return static_cast<double>(mantissa);
  const int keptBits = bits < 54 ? bits : 54;
  const bool half = (mantissa & 1) != 0;
  mantissa >>= 1;
  if (half && (sticky || (mantissa & 1) != 0)) ++mantissa;
  return std::ldexp(static_cast<double>(mantissa), bits - keptBits + 1);
}

std::optional<double> signedDecimal(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  if (body == "Infinity") {
    const double infinity = std::numeric_limits<double>::infinity();
    return text[0] == '-' ? -infinity : infinity;
  }
  if (!isUnsignedDecimal(body)) return std::nullopt;
  // The grammar is checked above, so strtod sees only what it reads the same way; it rounds
  // correctly and gives infinity or zero beyond the range of a double.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

std::optional<double> numericValue(std::string_view text) {
  const std::string_view number = jsTrim(text);
  if (number.empty()) return 0.0;
  if (number.size() > 2 && number[0] == '0') {
    const char prefix = number[1];
    if (prefix == 'x' || prefix == 'X') return radixInteger(number.substr(2), 4);
    if (prefix == 'o' || prefix == 'O') return radixInteger(number.substr(2), 3);
    if (prefix == 'b' || prefix == 'B') return radixInteger(number.substr(2), 1);
  }
  return signedDecimal(number);
}

std::uint32_t toUint32(double number) {
  if (!std::isfinite(number)) return 0;
  double wrapped = std::fmod(std::trunc(number), 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<std::uint32_t>(wrapped);
}

}  // namespace varnello

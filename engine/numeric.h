// The reading of a value text as a number, as the page's script reads it with Number().
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnello {

// The number the text stands for, or nothing when it is not a number. White space at both ends
// is ignored and a blank text reads as 0; otherwise the text is a decimal number, a signed
// Infinity, or an unsigned 0x, 0o or 0b integer, correctly rounded to the nearest double.
std::optional<double> numericValue(std::string_view text);

// The number as a 32-bit pattern: 0 when not finite, else truncated and taken modulo 2^32.
std::uint32_t toUint32(double number);

}  // namespace varnello

// The display form of a device document: long tags broken into one attribute a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnello {

// A trimmed line longer than this many UTF-16 code units may be wrapped.
inline constexpr std::size_t WRAP_LIMIT = 44;

// Every line that is one start or empty-element tag longer than WRAP_LIMIT with at least two
// double-quoted attributes becomes one line an attribute, aligned under the first one.
std::string formatXml(std::string_view text);

}  // namespace varnello

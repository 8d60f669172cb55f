// UTF-8 text read the way the page's script reads it: JavaScript white space and UTF-16 lengths.
#pragma once

#include <cstddef>
#include <string_view>

namespace varnello {

// Bytes of the JavaScript white space or line terminator that starts at `pos`, or 0.
std::size_t jsSpaceAt(std::string_view text, std::size_t pos);
// Bytes of the JavaScript white space or line terminator that ends just before `end`, or 0.
std::size_t jsSpaceBefore(std::string_view text, std::size_t end);

// The text without JavaScript white space and line terminators at both ends.
std::string_view jsTrim(std::string_view text);
// Position of the first byte at or after `pos` that starts no white space.
std::size_t skipJsSpace(std::string_view text, std::size_t pos);

// Length in UTF-16 code units: two for a character beyond the Basic Multilingual Plane.
std::size_t utf16Length(std::string_view text);

}  // namespace varnello

// The ASCII character classes of tag names and attribute names in device documents.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnello {

namespace xml_names_detail {

enum : std::uint8_t { letter = 1, digit = 2, underscore = 4, dotOrDash = 8 };

constexpr std::array<std::uint8_t, 256> classes = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = table[c + 'a' - 'A'] = letter;
  for (int c = '0'; c <= '9'; ++c) table[c] = digit;
  table['_'] = underscore;
  table['.'] = table['-'] = dotOrDash;
  return table;
}();

constexpr bool is(char c, std::uint8_t mask) {
  return (classes[static_cast<unsigned char>(c)] & mask) != 0;
}

}  // namespace xml_names_detail

// A character of an attribute name: a letter, a digit or an underscore.
constexpr bool isWordChar(char c) {
  using namespace xml_names_detail;
  return is(c, letter | digit | underscore);
}
// The first character of a tag name, and the characters that may follow it.
constexpr bool isNameStart(char c) {
  using namespace xml_names_detail;
  return is(c, letter | underscore);
}
constexpr bool isNameChar(char c) {
  using namespace xml_names_detail;
  return is(c, letter | digit | underscore | dotOrDash);
}

// The first position at or after `pos` that holds no attribute-name character, or the end.
inline std::size_t wordCharsEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isWordChar(text[pos])) ++pos;
  return pos;
}
// The first position at or after `pos` that holds no tag-name character, or the end.
inline std::size_t nameCharsEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isNameChar(text[pos])) ++pos;
  return pos;
}

}  // namespace varnello

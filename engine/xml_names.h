// The ASCII character classes of tag names and attribute names in device documents.
#pragma once

namespace varnello {

constexpr bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// A character of an attribute name: a letter, a digit or an underscore.
constexpr bool isWordChar(char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}
// The first character of a tag name, and the characters that may follow it.
constexpr bool isNameStart(char c) {
  return isAsciiLetter(c) || c == '_';
}
constexpr bool isNameChar(char c) {
  return isWordChar(c) || c == '.' || c == '-';
}

}  // namespace varnello

#include "engine/js_text.h"

namespace varnello {

namespace {

// WhiteSpace and LineTerminator of ECMAScript: the code points that String.prototype.trim
// and the regular expression class \s take.
bool isJsSpace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The code point of a well-formed sequence of `length` bytes at `pos`, or 0 when it is not one.
char32_t decodeAt(std::string_view text, std::size_t pos, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (length == 1) return lead < 0x80 ? lead : 0;
  static constexpr unsigned char leadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t c = lead & leadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!isContinuation(byte)) return 0;
    c = (c << 6) | (byte & 0x3F);
  }
  return c;
}

std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 0;
}

}  // namespace

std::size_t jsSpaceAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  const std::size_t length = sequenceLength(static_cast<unsigned char>(text[pos]));
  if (length == 0 || pos + length > text.size()) return 0;
  return isJsSpace(decodeAt(text, pos, length)) ? length : 0;
}

std::size_t jsSpaceBefore(std::string_view text, std::size_t end) {
  // Every white space character is at most three bytes long in UTF-8.
  for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
    const std::size_t start = end - length;
    if (sequenceLength(static_cast<unsigned char>(text[start])) == length) {
      return isJsSpace(decodeAt(text, start, length)) ? length : 0;
    }
  }
  return 0;
}

std::string_view jsTrim(std::string_view text) {
  std::size_t begin = skipJsSpace(text, 0);
  std::size_t end = text.size();
  while (end > begin) {
    const std::size_t length = jsSpaceBefore(text, end);
    if (length == 0) break;
    end -= length;
  }
  return text.substr(begin, end - begin);
}

std::size_t skipJsSpace(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    // ASCII, the common case, needs no decoding.
    if (byte < 0x80) {
      if (byte != 0x20 && (byte < 0x09 || byte > 0x0D)) return pos;
      ++pos;
      continue;
    }
    const std::size_t length = jsSpaceAt(text, pos);
    if (length == 0) return pos;
    pos += length;
  }
  return pos;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (!isContinuation(byte)) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

}  // namespace varnello

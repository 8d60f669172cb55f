#include "engine/js_text.h"

#include "text/utf8.h"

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

}  // namespace

std::size_t jsSpaceAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  const int length = utf8SequenceLength(text.substr(pos));
  if (length < 0) return 0;
  return isJsSpace(utf8CodePoint(text.substr(pos, length))) ? length : 0;
}

std::size_t jsSpaceBefore(std::string_view text, std::size_t end) {
  // Every white space character is at most three bytes long in UTF-8.
  for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
    const std::string_view sequence = text.substr(end - length, length);
    if (utf8SequenceLength(sequence) == static_cast<int>(length)) {
      return isJsSpace(utf8CodePoint(sequence)) ? length : 0;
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
  while (const std::size_t length = jsSpaceAt(text, pos)) pos += length;
  return pos;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  while (!text.empty()) {
    const int length = utf8SequenceLength(text);
    // Beyond the Basic Multilingual Plane, two units; an ill-formed run, one U+FFFD.
    units += length == 4 ? 2 : 1;
    text.remove_prefix(static_cast<std::size_t>(length < 0 ? -length : length));
  }
  return units;
}

}  // namespace varnello

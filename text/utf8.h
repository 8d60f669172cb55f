// The one UTF-8 rule of the native builds: a sequence is well-formed as Unicode defines it (no
// overlong form, no surrogate, nothing past U+10FFFF), and each maximal ill-formed subsequence
// stands for one U+FFFD, as the page's decoder and Unicode's recommended practice read it.
#pragma once

#include <string_view>

namespace varnello {

// The length of the well-formed sequence at the start of `bytes` (1 to 4), or the length of
// its maximal ill-formed prefix as a negative number (-1 to -3). `bytes` is not empty.
constexpr int utf8SequenceLength(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  int length = 0;
  // The range of the byte after the lead; every later one is 0x80 to 0xBF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= bytes.size()) return -i;
    const unsigned char next = byte(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return -i;
  }
  return length;
}

// The code point of one well-formed sequence, the whole of `sequence`.
constexpr char32_t utf8CodePoint(std::string_view sequence) {
  constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(sequence[0]) & leadBits[sequence.size()];
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return c;
}

constexpr bool isWellFormedUtf8(std::string_view text) {
  while (!text.empty()) {
    const int length = utf8SequenceLength(text);
    if (length < 0) return false;
    text.remove_prefix(static_cast<std::size_t>(length));
  }
  return true;
}

}  // namespace varnello

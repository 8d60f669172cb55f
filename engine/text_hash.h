// The engine's hash and equality of texts, eight bytes a step: its tables are keyed by names
// of a few dozen bytes, where the standard library's calls cost more than the work (in
// WebAssembly the library compares byte by byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace varnello {

struct FastTextHash {
  std::size_t operator()(std::string_view text) const noexcept {
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    std::uint64_t word = 0;
    if (n < 8) {
      for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t(std::uint8_t(p[i])) << (8 * i);
      return static_cast<std::size_t>(mix(h ^ word));
    }
    for (; n > 8; p += 8, n -= 8) {
      std::memcpy(&word, p, 8);
      h = mix(h ^ word);
    }
    // The last eight bytes, overlapping the words before them where the length is no multiple
    // of eight: one fixed-size load instead of a copy of the remainder.
    std::memcpy(&word, p + n - 8, 8);
    return static_cast<std::size_t>(mix(h ^ word));
  }

 private:
  // The tables take their slot from the low bits. A product's low bits depend only on the low
  // bits of what was multiplied, so the high half is folded in before the multiplication as well
  // as after: every bit of `h` then reaches the low bits.
  static std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 32;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 32);
  }
};

// Equality of two texts eight bytes a step, the last eight overlapping like the hash's.
inline bool sameText(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n < 8) return a == b;
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  for (std::size_t at = 0; at + 8 < n; at += 8) {
    std::memcpy(&x, a.data() + at, 8);
    std::memcpy(&y, b.data() + at, 8);
    if (x != y) return false;
  }
  std::memcpy(&x, a.data() + n - 8, 8);
  std::memcpy(&y, b.data() + n - 8, 8);
  return x == y;
}

}  // namespace varnello

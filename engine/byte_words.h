// Bytes of a text tested eight at a time, in one 64-bit word loaded little-endian: each test
// gives a mask with the high bit of every byte that passes, exact for the lowest such byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace varnello::byte_words {

static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");

inline constexpr std::uint64_t ones = 0x0101010101010101ull;
inline constexpr std::uint64_t highs = 0x8080808080808080ull;

inline std::uint64_t load(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The bytes equal to `c`; higher bits may be set above the lowest match.
constexpr std::uint64_t equalTo(std::uint64_t word, char c) {
  const std::uint64_t v = word ^ (ones * static_cast<std::uint8_t>(c));
  return (v - ones) & ~v & highs;
}

// The bytes from `low` to `high` (both below 0x80) among bytes that are below 0x80
// themselves (`ascii` is the word with each byte's high bit cleared); exact for every byte.
constexpr std::uint64_t within(std::uint64_t ascii, std::uint8_t low, std::uint8_t high) {
  const std::uint64_t atLeastLow = ascii + ones * (0x80 - low);
  const std::uint64_t aboveHigh = ascii + ones * (0x7F - high);
  return atLeastLow & ~aboveHigh & highs;
}

// The position of the lowest byte that a nonzero mask marks.
constexpr unsigned firstMarked(std::uint64_t mask) {
  return static_cast<unsigned>(std::countr_zero(mask)) / 8;
}

}  // namespace varnello::byte_words

#include "wasm/texts.h"

#include <cstdlib>
#include <optional>

namespace varnello {

using emscripten::EM_VAL;
using emscripten::val;

// wasm/texts.js
extern "C" {
char* pageTextUtf8(EM_VAL value, char* local, std::size_t room, std::size_t* size);
std::uint32_t* pagePairsUtf8(EM_VAL pairs);
EM_VAL utf8Text(const char* bytes, std::size_t size);
EM_VAL utf8Texts(const char* bytes, const std::uint32_t* sizes, std::size_t count, bool wellFormed,
                 unsigned width);
}

namespace {

// The length in UTF-16 units of well-formed UTF-8, the sequences that the page's decoder reads
// without a U+FFFD; nothing for any other bytes. The rule of text/utf8.h, counted here in the
// same pass as the units, which the texts' crossing into the page needs.
std::optional<std::size_t> wellFormedUnits(std::string_view text) {
  const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = byte + text.size();
  std::size_t units = 0;
  while (byte != end) {
    const unsigned lead = *byte++;
    ++units;
    if (lead < 0x80) continue;
    // The range of the first continuation byte, and how many follow it.
    unsigned low = 0x80, high = 0xBF, more = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 0;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 1;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 2;
      ++units;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return std::nullopt;
    }
    if (byte == end || *byte < low || *byte > high) return std::nullopt;
    for (++byte; more > 0; --more, ++byte) {
      if (byte == end || *byte < 0x80 || *byte > 0xBF) return std::nullopt;
    }
  }
  return units;
}

}  // namespace

PageText::PageText(const val& value) {
  bytes_ = pageTextUtf8(value.as_handle(), local_, sizeof local_, &size_);
}

PageText::~PageText() {
  if (bytes_ != local_) std::free(bytes_);
}

ValueMap pageValues(const val& pairs) {
  std::uint32_t* block = pagePairsUtf8(pairs.as_handle());
  const std::uint32_t count = block[0];
  const std::uint32_t* sizes = block + 1;
  const char* bytes = reinterpret_cast<const char*>(sizes + 2 * count);
  ValueMap map;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string_view key(bytes, sizes[2 * i]);
    const std::string_view value(bytes + key.size(), sizes[2 * i + 1]);
    map.set(key, value);
    bytes += key.size() + value.size();
  }
  std::free(block);
  return map;
}

val textOf(std::string_view utf8) {
  return val::take_ownership(utf8Text(utf8.data(), utf8.size()));
}

void TextList::add(std::string_view text) {
  const std::optional<std::size_t> units = wellFormedUnits(text);
  wellFormed_ = wellFormed_ && units.has_value();
  bytes_.append(text);
  sizes_.push_back(static_cast<std::uint32_t>(text.size()));
  sizes_.push_back(static_cast<std::uint32_t>(units.value_or(0)));
}

val TextList::cross(unsigned width) const {
  return val::take_ownership(
      utf8Texts(bytes_.data(), sizes_.data(), sizes_.size() / 2, wellFormed_, width));
}

}  // namespace varnello

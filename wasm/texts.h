// How texts cross between the page and the core: each text, and each list of texts, in one call
// of script (wasm/texts.js) on the core's memory, not in calls per byte or per property. A text
// of the page reaches the core as the page's TextEncoder writes it (a lone surrogate becomes
// U+FFFD); a text of the core reaches the page as its TextDecoder reads it (a leading byte order
// mark kept, a malformed sequence becoming U+FFFD).
#pragma once

#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value_map.h"

namespace varnello {

// The UTF-8 of String() of a value of the page, held for one call of the core. A short text
// takes no block of memory of its own.
class PageText {
 public:
  explicit PageText(const emscripten::val& value);
  ~PageText();
  PageText(const PageText&) = delete;
  PageText& operator=(const PageText&) = delete;

  std::string_view view() const { return {bytes_, size_}; }

 private:
  char local_[192];  // three bytes for each of up to 64 units
  char* bytes_;
  std::size_t size_;
};

// The [key, value] pairs of strings in a value of the page, in order; anything but an array,
// and every entry that is not an array whose first two items are strings, is passed over.
ValueMap pageValues(const emscripten::val& pairs);

// The UTF-8 text as a string of the page.
emscripten::val textOf(std::string_view utf8);

// Texts of the core gathered to cross to the page together.
class TextList {
 public:
  void add(std::string_view text);
  // An array of the texts.
  emscripten::val strings() const { return cross(1); }
  // An array of [key, value] pairs of the texts taken two by two.
  emscripten::val pairs() const { return cross(2); }

 private:
  emscripten::val cross(unsigned width) const;

  std::string bytes_;
  std::vector<std::uint32_t> sizes_;  // per text: its bytes, then its UTF-16 units
  bool wellFormed_ = true;
};

}  // namespace varnello

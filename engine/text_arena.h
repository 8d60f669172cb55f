// Texts copied into blocks that never move, so that views of them stay valid for the arena's
// life; moving the arena keeps them valid too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace varnello {

class TextArena {
 public:
  std::string_view copy(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > size_ - used_) return copyBeyondBlock(text);
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    return {at, text.size()};
  }
  void clear() {
    blocks_.clear();
    size_ = 0;
    used_ = 0;
  }

 private:
  static constexpr std::size_t minBlockSize = 128;
  static constexpr std::size_t maxBlockSize = 4096;

  // A text that the block being filled has no room for; out of line, so that `copy` is
  // inlined.
  [[gnu::noinline]] std::string_view copyBeyondBlock(std::string_view text) {
    if (text.size() > maxBlockSize / 4) return ownBlock(text);
    // Blocks double from a small first one, so that a map of a few short keys stays small.
    std::size_t size = size_ == 0 ? minBlockSize : std::min(size_ * 2, maxBlockSize);
    while (size < text.size()) size *= 2;
    blocks_.push_back(std::unique_ptr<char[]>(new char[size]));
    size_ = size;
    used_ = 0;
    return copy(text);
  }
  // A long text gets a block of its own, placed before the block being filled.
  std::string_view ownBlock(std::string_view text) {
    auto block = std::unique_ptr<char[]>(new char[text.size()]);
    std::memcpy(block.get(), text.data(), text.size());
    const std::string_view view{block.get(), text.size()};
    blocks_.insert(blocks_.empty() ? blocks_.end() : std::prev(blocks_.end()), std::move(block));
    return view;
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t size_ = 0;  // of the last block
  std::size_t used_ = 0;  // bytes taken of the last block
};

}  // namespace varnello

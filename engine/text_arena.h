// Texts copied into blocks that never move, so that views of them stay valid for the arena's
// life; moving the arena keeps them valid too.
#pragma once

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
    if (text.size() > blockSize - used_) {
      if (text.size() > blockSize / 4) return ownBlock(text);
      blocks_.push_back(std::make_unique<char[]>(blockSize));
      used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    return {at, text.size()};
  }
  void clear() {
    blocks_.clear();
    used_ = blockSize;
  }

 private:
  static constexpr std::size_t blockSize = 4096;

  // A long text gets a block of its own, placed before the block being filled.
  std::string_view ownBlock(std::string_view text) {
    auto block = std::make_unique<char[]>(text.size());
    std::memcpy(block.get(), text.data(), text.size());
    const std::string_view view{block.get(), text.size()};
    blocks_.insert(blocks_.empty() ? blocks_.end() : std::prev(blocks_.end()), std::move(block));
    return view;
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = blockSize;  // bytes taken of the last block
};

}  // namespace varnello

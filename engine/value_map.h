// The store's ordered map from key to value text. Values, like keys, are copied into an arena,
// so that storing a value costs no allocation of its own; a value no longer than the one it
// replaces takes its place, and the text of replaced and removed values is reclaimed when
// such texts outweigh the live ones.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/ordered_map.h"
#include "engine/text_arena.h"

namespace varnello {

class ValueMap {
 public:
  using Entry = OrderedEntry<std::string_view>;
  using const_iterator = OrderedMap<std::string_view>::const_iterator;

  ValueMap() = default;
  ValueMap(const ValueMap& other) {
    for (const Entry& entry : other) set(entry.first, entry.second);
  }
  ValueMap(ValueMap&&) noexcept = default;
  ValueMap& operator=(const ValueMap& other) {
    if (this != &other) *this = ValueMap(other);
    return *this;
  }
  ValueMap& operator=(ValueMap&&) noexcept = default;

  const std::string_view* find(std::string_view key) const { return map_.find(key); }
  bool contains(std::string_view key) const { return map_.contains(key); }

  // A stored key keeps its place and takes the value; a new key goes last.
  void set(std::string_view key, std::string_view value) { store(map_.findOrAdd(key), value); }

  void erase(std::string_view key) {
    const std::string_view* stored = map_.find(key);
    if (stored == nullptr) return;
    unused_ += stored->size();
    map_.erase(key);
    reclaim();
  }
  void clear() {
    map_.clear();
    texts_.clear();
    used_ = 0;
    unused_ = 0;
  }

  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }

 private:
  void store(std::string_view& stored, std::string_view value) {
    if (value.size() <= stored.size()) {
      // The arena's own bytes, written again: the old text has room for the new one.
      if (!value.empty())
        std::memmove(const_cast<char*>(stored.data()), value.data(), value.size());
      unused_ += stored.size() - value.size();
      stored = stored.substr(0, value.size());
      return;
    }
    unused_ += stored.size();
    stored = texts_.copy(value);
    used_ += value.size();
    reclaim();
  }
  // The live texts copied into a new arena, the entries left in place; below a few blocks'
  // worth, dead texts are kept.
  void reclaim() {
    if (unused_ > minReclaimed && unused_ * 2 > used_) copyLiveTexts();
  }
  // Out of line, so that storing a value is inlined.
  [[gnu::noinline]] void copyLiveTexts() {
    TextArena texts;
    used_ = 0;
    map_.forEachValue([&](std::string_view& value) {
      value = texts.copy(value);
      used_ += value.size();
    });
    texts_ = std::move(texts);
    unused_ = 0;
  }
  static constexpr std::size_t minReclaimed = 16384;

  OrderedMap<std::string_view> map_;
  TextArena texts_;
  std::size_t used_ = 0;    // bytes of value texts copied into the arena
  std::size_t unused_ = 0;  // of those, the bytes of replaced and removed values
};

}  // namespace varnello

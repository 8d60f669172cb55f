// Values by a number and a name, in one open-addressing table (linear probing, a power of two
// in size, at most half full). The caller hashes a name once with `hashOf` and can then try it
// under several numbers. The names are views, of texts that must outlive the table.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text_hash.h"

namespace varnello {

template <class Value>
class NumberNameTable {
 public:
  static std::size_t hashOf(std::string_view name) { return FastTextHash()(name); }

  // The value under the name and number, added default-constructed when they are new.
  Value& add(std::string_view name, std::uint32_t number = 0) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t hash = mixed(number, hashOf(name));
    Slot& slot = slots_[slotOf(number, name, hash)];
    if (!slot.used) {
      ++count_;
      slot = {name, hash, number, true, Value()};
    }
    return slot.value;
  }
  // The value under the name, whose hashOf is `nameHash`, and the number; or nullptr.
  const Value* find(std::string_view name, std::size_t nameHash, std::uint32_t number) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[slotOf(number, name, mixed(number, nameHash))];
    return slot.used ? &slot.value : nullptr;
  }
  const Value* find(std::string_view name, std::uint32_t number = 0) const {
    return find(name, hashOf(name), number);
  }
  std::size_t size() const { return count_; }

 private:
  struct Slot {
    std::string_view name;
    std::size_t hash = 0;
    std::uint32_t number = 0;
    bool used = false;
    Value value{};
  };
  static std::size_t mixed(std::uint32_t number, std::size_t nameHash) {
    return nameHash ^ (number + 1) * 0x9E3779B97F4A7C15ull;
  }
  // The slot holding the number and name, else the free slot where they would go.
  std::size_t slotOf(std::uint32_t number, std::string_view name, std::size_t hash) const {
    assert(count_ * 2 <= slots_.size());  // at most half full: a free slot ends every search
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (!slot.used || (slot.hash == hash && slot.number == number && sameText(slot.name, name)))
        return i;
    }
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot());
    for (Slot& slot : old) {
      if (slot.used) slots_[slotOf(slot.number, slot.name, slot.hash)] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace varnello

// Values by a number and a name, in one open-addressing table (linear probing, a power of two
// in size, at most half full). The caller hashes the name once with FastTextHash and can then
// try it under several numbers; the names are views that must outlive the table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text_hash.h"

namespace varnello {

template <class Value>
class NumberNameTable {
 public:
  // A later value under the same number and name replaces the earlier one.
  void set(std::uint32_t number, std::string_view name, Value value) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t hash = hashOf(number, FastTextHash()(name));
    Slot& slot = slots_[indexOf(number, name, hash)];
    if (!slot.used) ++count_;
    slot = {hash, name, number, true, std::move(value)};
  }
  const Value* find(std::uint32_t number, std::string_view name, std::size_t nameHash) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[indexOf(number, name, hashOf(number, nameHash))];
    return slot.used ? &slot.value : nullptr;
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::string_view name;
    std::uint32_t number = 0;
    bool used = false;
    Value value{};
  };
  static std::size_t hashOf(std::uint32_t number, std::size_t nameHash) {
    return nameHash ^ (number + 1) * 0x9E3779B97F4A7C15ull;
  }
  // The slot holding the number and name, else the free slot where they would go.
  std::size_t indexOf(std::uint32_t number, std::string_view name, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (!slot.used || (slot.hash == hash && slot.number == number && sameText(slot.name, name))) {
        return i;
      }
    }
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot());
    for (Slot& slot : old) {
      if (slot.used) slots_[indexOf(slot.number, slot.name, slot.hash)] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace varnello

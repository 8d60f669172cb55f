// Values by a number and a name, in one open-addressing table (linear probing, a power of two
// in size, at most half full). The caller hashes the name once with FastTextHash and can then
// try it under several numbers. The table keeps its names side by side in an arena of its own,
// so that the comparisons of a search stay near each other in memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text_arena.h"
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
    if (slot.length == free) {
      ++count_;
      slot = {names_.copy(name).data(), static_cast<std::uint32_t>(name.size()),
              static_cast<std::uint32_t>(hash), number, Value()};
    }
    slot.value = std::move(value);
  }
  const Value* find(std::uint32_t number, std::string_view name, std::size_t nameHash) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[indexOf(number, name, hashOf(number, nameHash))];
    return slot.length != free ? &slot.value : nullptr;
  }

 private:
  static constexpr std::uint32_t free = static_cast<std::uint32_t>(-1);
  struct Slot {
    const char* name = nullptr;
    std::uint32_t length = free;  // of the name; `free` marks an unused slot
    std::uint32_t hash = 0;       // the low half of the slot's hash
    std::uint32_t number = 0;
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
      if (slot.length == free ||
          (slot.hash == static_cast<std::uint32_t>(hash) && slot.number == number &&
           sameText({slot.name, slot.length}, name))) {
        return i;
      }
    }
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot());
    for (Slot& slot : old) {
      if (slot.length != free) {
        slots_[indexOf(slot.number, {slot.name, slot.length}, slot.hash)] = std::move(slot);
      }
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  TextArena names_;
};

}  // namespace varnello

// A map from text that keeps insertion order: setting an existing key keeps its place, a new
// key goes last, and lookup, setting and removal take constant time on average.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text_hash.h"

namespace varnello {

template <class Value>
class OrderedMap {
 public:
  using Entry = std::pair<const std::string, Value>;
  using const_iterator = typename std::list<Entry>::const_iterator;

  OrderedMap() = default;
  OrderedMap(const OrderedMap& other) : entries_(other.entries_) { reindex(); }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) *this = OrderedMap(other);
    return *this;
  }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  const Value* find(std::string_view key) const { return const_cast<OrderedMap*>(this)->find(key); }
  Value* find(std::string_view key) {
    if (slots_.empty()) {
      const auto it = scan(key);
      return it == entries_.end() ? nullptr : &it->second;
    }
    const std::size_t at = slotOf(key, FastTextHash()(key));
    return at == npos ? nullptr : &slots_[at].entry->second;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // The value under the key, appended default-constructed when the key is new.
  Value& at(std::string_view key) {
    if (slots_.empty()) {
      const auto it = scan(key);
      if (it != entries_.end()) return it->second;
      entries_.emplace_back(std::string(key), Value());
      if (entries_.size() > scanned) reindex();
      return entries_.back().second;
    }
    const std::size_t hash = FastTextHash()(key);
    const std::size_t found = slotOf(key, hash);
    if (found != npos) return slots_[found].entry->second;
    entries_.emplace_back(std::string(key), Value());
    if ((entries_.size() + 1) * 2 > slots_.size()) resize(slots_.size() * 2);
    place({hash, std::prev(entries_.end()), true});
    return entries_.back().second;
  }
  void set(std::string_view key, Value value) { at(key) = std::move(value); }

  void erase(std::string_view key) {
    if (slots_.empty()) {
      const auto it = scan(key);
      if (it != entries_.end()) entries_.erase(it);
      return;
    }
    std::size_t hole = slotOf(key, FastTextHash()(key));
    if (hole == npos) return;
    entries_.erase(slots_[hole].entry);
    slots_[hole].used = false;
    // Later slots of the same probe run move back, so that no search stops at the hole.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (hole + 1) & mask; slots_[next].used; next = (next + 1) & mask) {
      const std::size_t home = slots_[next].hash & mask;
      const bool staysReachable =
          hole <= next ? hole < home && home <= next : hole < home || home <= next;
      if (staysReachable) continue;
      slots_[hole] = slots_[next];
      slots_[next].used = false;
      hole = next;
    }
  }
  void clear() {
    slots_.clear();
    entries_.clear();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  using EntryRef = typename std::list<Entry>::iterator;
  // Up to this many entries are found by walking them, and no table is kept; once there are
  // more, a table (open addressing, linear probing, a power of two in size, at most half full)
  // indexes them until the map is cleared.
  struct Slot {
    std::size_t hash = 0;
    EntryRef entry{};
    bool used = false;
  };
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static constexpr std::size_t minSlots = 32;
  static constexpr std::size_t scanned = 8;

  EntryRef scan(std::string_view key) {
    auto it = entries_.begin();
    while (it != entries_.end() && it->first != key) ++it;
    return it;
  }

  std::size_t slotOf(std::string_view key, std::size_t hash) const {
    if (slots_.empty()) return npos;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask; slots_[i].used; i = (i + 1) & mask) {
      if (slots_[i].hash == hash && slots_[i].entry->first == key) return i;
    }
    return npos;
  }
  void place(const Slot& slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot.hash & mask;
    while (slots_[i].used) i = (i + 1) & mask;
    slots_[i] = slot;
  }
  void resize(std::size_t count) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(count, Slot());
    for (const Slot& slot : old) {
      if (slot.used) place(slot);
    }
  }
  void reindex() {
    slots_.clear();
    if (entries_.size() <= scanned) return;
    std::size_t count = minSlots;
    while (count < entries_.size() * 2 + 2) count *= 2;
    slots_.assign(count, Slot());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      place({FastTextHash()(it->first), it, true});
    }
  }

  std::list<Entry> entries_;
  std::vector<Slot> slots_;
};

}  // namespace varnello

// A map from text that keeps insertion order: setting an existing key keeps its place, a new
// key goes last, and lookup, setting and removal take constant time on average. Entries live
// in one vector and their keys in an arena, so a new key costs no allocation of its own; a
// key whose text outlives the map may be kept as the caller's view instead.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text_arena.h"
#include "engine/text_hash.h"

namespace varnello {

// A key and its value. An aggregate rather than std::pair, so that a map may hold values of a
// type that contains such maps itself.
template <class Value>
struct OrderedEntry {
  std::string_view first;
  Value second;
};

template <class Value>
class OrderedMap {
 public:
  using Entry = OrderedEntry<Value>;

  // Visits the live entries in order.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    const_iterator() = default;
    reference operator*() const { return map_->entries_[at_]; }
    pointer operator->() const { return &map_->entries_[at_]; }
    const_iterator& operator++() {
      ++at_;
      skipRemoved();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    friend class OrderedMap;
    const_iterator(const OrderedMap* map, std::size_t at) : map_(map), at_(at) { skipRemoved(); }
    void skipRemoved() {
      while (at_ < map_->entries_.size() && removed(map_->entries_[at_])) ++at_;
    }
    const OrderedMap* map_ = nullptr;
    std::size_t at_ = 0;
  };

  OrderedMap() = default;
  OrderedMap(const OrderedMap& other) {
    for (const Entry& entry : other) findOrAdd(entry.first) = entry.second;
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) *this = OrderedMap(other);
    return *this;
  }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  const Value* find(std::string_view key) const {
    const std::size_t at = indexOf(key);
    return at == npos ? nullptr : &entries_[at].second;
  }
  Value* find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
  bool contains(std::string_view key) const { return indexOf(key) != npos; }

  // The value under the key, appended default-constructed when the key is new.
  Value& findOrAdd(std::string_view key) {
    const auto [hash, found] = locate(key);
    return entries_[found != npos ? found : append(key, hash)].second;
  }
  void set(std::string_view key, Value value) { findOrAdd(key) = std::move(value); }

  // Visits every stored value, which the visitor may change.
  template <class Visit>
  void forEachValue(const Visit& visit) {
    for (Entry& entry : entries_) {
      if (!removed(entry)) visit(entry.second);
    }
  }

  void erase(std::string_view key) {
    const auto [hash, at] = locate(key);
    if (at == npos) return;
    entries_[at] = {std::string_view(&removedMark, 0), Value()};
    --liveCount_;
    if (!slots_.empty()) unplace(hash, at);
    // Removed entries are dropped once they outnumber the live ones.
    if (entries_.size() > 2 * liveCount_ + scanned) compact();
  }
  void clear() {
    entries_.clear();
    slots_.clear();
    keys_.clear();
    liveCount_ = 0;
  }

  std::size_t size() const { return liveCount_; }
  bool empty() const { return liveCount_ == 0; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, entries_.size()}; }

 private:
  // The low half of a key's hash, and one more than its entry's index; 0 when free.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;
  };
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static constexpr std::size_t minSlots = 32;
  // Up to this many entries are found by walking them, and no table is kept; once there are
  // more, a table (open addressing, linear probing, a power of two in size, at most half full)
  // indexes the live ones.
  static constexpr std::size_t scanned = 8;

  // The key's hash (0 while no table is kept) and its entry's index, or npos.
  std::pair<std::size_t, std::size_t> locate(std::string_view key) const {
    if (slots_.empty()) return {0, scan(key)};
    const std::size_t hash = FastTextHash()(key);
    return {hash, entryOf(key, hash)};
  }
  std::size_t indexOf(std::string_view key) const { return locate(key).second; }
  std::size_t scan(std::string_view key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!removed(entries_[i]) && sameText(entries_[i].first, key)) return i;
    }
    return npos;
  }
  // The key's entry index in the table, or npos.
  std::size_t entryOf(std::string_view key, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask; slots_[i].entry != 0; i = (i + 1) & mask) {
      if (slots_[i].hash == static_cast<std::uint32_t>(hash) &&
          sameText(entries_[slots_[i].entry - 1].first, key)) {
        return slots_[i].entry - 1;
      }
    }
    return npos;
  }
  // A removed entry's key views this mark, which no stored key does.
  static constexpr char removedMark = 0;
  static bool removed(const Entry& entry) { return entry.first.data() == &removedMark; }

  // Appends a new key's entry; `hash` is its hash where a table is kept. Out of line, so that
  // finding a key is inlined.
  [[gnu::noinline]] std::size_t append(std::string_view key, std::size_t hash) {
    entries_.push_back({keys_.copy(key), Value()});
    ++liveCount_;
    const std::size_t index = entries_.size() - 1;
    if ((liveCount_ + 1) * 2 <= slots_.size()) {
      place(hash, index);
    } else if (!slots_.empty()) {
      grow();
      place(hash, index);
    } else if (liveCount_ > scanned) {
      reindex(liveCount_);
    }
    return index;
  }
  void place(std::size_t hash, std::size_t index) {
    assert(liveCount_ * 2 <= slots_.size());  // a free slot ends every search
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = {static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(index + 1)};
  }
  // Frees the entry's slot; later slots of its probe run move back, so that no search stops
  // at the hole.
  void unplace(std::size_t hash, std::size_t index) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = hash & mask;
    while (slots_[hole].entry != index + 1) hole = (hole + 1) & mask;
    slots_[hole] = Slot();
    for (std::size_t next = (hole + 1) & mask; slots_[next].entry != 0; next = (next + 1) & mask) {
      const std::size_t home = slots_[next].hash & mask;
      const bool staysReachable =
          hole <= next ? hole < home && home <= next : hole < home || home <= next;
      if (staysReachable) continue;
      slots_[hole] = slots_[next];
      slots_[next] = Slot();
      hole = next;
    }
  }
  // Twice the slots, each entry placed again by the hash its slot keeps.
  [[gnu::noinline]] void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot());
    for (const Slot& slot : old) {
      if (slot.entry != 0) place(slot.hash, slot.entry - 1);
    }
  }
  // The table's size for `count` live entries: a power of two, at most half full.
  static std::size_t slotsFor(std::size_t count) {
    std::size_t size = minSlots;
    while (size < count * 2 + 2) size *= 2;
    return size;
  }
  // A table for `capacity` entries, holding the live ones.
  [[gnu::noinline]] void reindex(std::size_t capacity) {
    slots_.assign(slotsFor(capacity), Slot());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!removed(entries_[i])) place(FastTextHash()(entries_[i].first), i);
    }
  }
  void compact() { *this = OrderedMap(*this); }

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
  TextArena keys_;
  std::size_t liveCount_ = 0;
};

}  // namespace varnello

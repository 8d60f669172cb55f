// A map from text that keeps insertion order: setting an existing key keeps its place, a new
// key goes last, and lookup, setting and removal take constant time on average.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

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

  const Value* find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  Value* find(std::string_view key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  bool contains(std::string_view key) const { return index_.contains(key); }

  // The value under the key, appended default-constructed when the key is new.
  Value& at(std::string_view key) {
    if (Value* value = find(key)) return *value;
    entries_.emplace_back(std::string(key), Value());
    auto last = std::prev(entries_.end());
    index_.emplace(std::string_view(last->first), last);
    return last->second;
  }
  void set(std::string_view key, Value value) { at(key) = std::move(value); }

  void erase(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    auto entry = it->second;
    index_.erase(it);
    entries_.erase(entry);
  }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  void reindex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      index_.emplace(std::string_view(it->first), it);
    }
  }

  std::list<Entry> entries_;
  // Keys view the strings of the list's nodes, which never move.
  std::unordered_map<std::string_view, typename std::list<Entry>::iterator> index_;
};

}  // namespace varnello

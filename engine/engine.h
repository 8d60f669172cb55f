// The configuration engine: the ordered store of changed values over the merged schema, its
// three schema indexes, and the device document written from and read into the store.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ordered_map.h"
#include "schema/model.h"

namespace varnello {

using ValueMap = OrderedMap<std::string>;
// Control by the text of its element path, a vertical bar and its attribute name.
using PathIndex = std::unordered_map<std::string, const ControlDef*, TextHash, std::equal_to<>>;

class ConfigEngine {
 public:
  // The schema must outlive the engine: the indexes point into it.
  explicit ConfigEngine(const ParamSchema& schema);

  // The stored value, or an empty text when the key is not stored.
  const std::string& get(std::string_view key) const;
  bool has(std::string_view key) const { return values_.contains(key); }
  // A stored key keeps its place and takes the value; a new key goes last.
  void set(std::string_view key, std::string value) { values_.set(key, std::move(value)); }
  void unset(std::string_view key) { values_.erase(key); }
  std::vector<std::string> keys() const;
  void clear() { values_.clear(); }
  ValueMap snapshot() const { return values_; }
  void restore(const ValueMap& map) { values_ = map; }
  std::size_t dirtyCount() const { return values_.size(); }

  // The element table's path for exactly that name, else "stBaseInfo".
  const std::string& nodeOfValue(std::string_view name) const;
  const std::string& nodeOf(std::string_view name) const { return nodeOfValue(name); }

  // The device document of the store, or an empty text when nothing is stored.
  std::string buildXml() const;
  std::string buildCommand() const { return buildXml(); }
  std::string buildQrPayload() const { return buildXml(); }

  // Reads every attribute of the document into the store; returns the number of assignments.
  std::size_t parseXml(std::string_view text);
  // The control claiming the attribute at the element path or the longest tail of it that one
  // claims, or nullptr.
  const ControlDef* findVirtual(std::string_view path, std::string_view attr) const;

  const ValueMap& values() const { return values_; }
  const std::unordered_map<std::string_view, const ControlDef*>& ctrlByKey() const {
    return ctrlByKey_;
  }
  const PathIndex& byPathAttr() const { return byPathAttr_; }
  const std::unordered_map<std::string_view, std::vector<const ControlDef*>>& byMaskField() const {
    return byMaskField_;
  }

 private:
  const ControlDef* control(std::string_view key) const;
  const std::vector<const ControlDef*>* maskControls(std::string_view name) const;
  const ControlDef* pathControl(std::string_view path, std::string_view attr,
                                std::string& key) const;
  std::size_t readAttribute(std::string_view path, std::string_view name, std::string value);

  const ParamSchema& schema_;
  ValueMap values_;
  std::unordered_map<std::string_view, const ControlDef*> ctrlByKey_;
  PathIndex byPathAttr_;
  std::unordered_map<std::string_view, std::vector<const ControlDef*>> byMaskField_;
  // No tail longer than the longest claimed path, and no attribute name longer than the
  // longest claimed one, can be found in byPathAttr.
  std::size_t longestPath_ = 0;
  std::size_t longestAttr_ = 0;
};

}  // namespace varnello

// The configuration engine: the ordered store of changed values over the merged schema, its
// three schema indexes, and the device document written from and read into the store.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schema_index.h"
#include "engine/value_map.h"
#include "schema/model.h"

namespace varnello {

class ConfigEngine {
 public:
  // The schema must outlive the engine: the indexes point into it.
  explicit ConfigEngine(const ParamSchema& schema);

  // The stored value, or an empty text when the key is not stored.
  std::string_view get(std::string_view key) const;
  bool has(std::string_view key) const { return values_.contains(key); }
  // A stored key keeps its place and takes the value; a new key goes last.
  void set(std::string_view key, std::string_view value) { values_.set(key, value); }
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
  const NumberNameTable<const ControlDef*>& ctrlByKey() const { return index_->ctrlByKey; }
  // The control claiming the attribute at exactly this element path, or nullptr.
  const ControlDef* byPathAttr(std::string_view path, std::string_view attr) const {
    return index_->byPathAttr(path, attr);
  }
  const NumberNameTable<std::vector<const ControlDef*>>& byMaskField() const {
    return index_->byMaskField;
  }

 private:
  const ControlDef* control(std::string_view key) const;
  const std::vector<const ControlDef*>* maskControls(std::string_view name) const;

  const ParamSchema& schema_;
  ValueMap values_;
  std::shared_ptr<const SchemaIndex> index_;
};

}  // namespace varnello

/*
 * Implements the engine's lookups over the value store, the schema's field map and the shared
 * index built at construction.
 */
#include "engine/engine.h"

namespace varnello {

namespace {

// The function-local static keeps the returned reference valid for the whole program, as
// nodeOfValue returns by reference.
const std::string& baseInfo() {
  static const std::string path = "stBaseInfo";
  return path;
}

}  // namespace

ConfigEngine::ConfigEngine(const ParamSchema& schema)
    : schema_(schema), index_(SchemaIndex::of(schema)) {}

std::string_view ConfigEngine::get(std::string_view key) const {
  const std::string_view* value = values_.find(key);
  return value != nullptr ? *value : std::string_view();
}

std::vector<std::string> ConfigEngine::keys() const {
  std::vector<std::string> result;
  result.reserve(values_.size());
  // Each key is copied into an owned string in insertion order.
  for (const auto& entry : values_) result.emplace_back(entry.first);
  return result;
}

const std::string& ConfigEngine::nodeOfValue(std::string_view name) const {
  const std::string* path = schema_.fieldMap.find(name);
  return path != nullptr ? *path : baseInfo();
}

const ControlDef* ConfigEngine::control(std::string_view key) const {
  const ControlDef* const* c = index_->ctrlByKey.find(key);
  return c != nullptr ? *c : nullptr;
}

const std::vector<const ControlDef*>* ConfigEngine::maskControls(std::string_view name) const {
  return index_->byMaskField.find(name);
}

}  // namespace varnello

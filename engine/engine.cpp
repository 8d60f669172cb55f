#include "engine/engine.h"

namespace varnello {

namespace {

const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

const std::string& baseInfo() {
  static const std::string path = "stBaseInfo";
  return path;
}

}  // namespace

ConfigEngine::ConfigEngine(const ParamSchema& schema) : schema_(schema) {
  for (const PageDef& page : schema.pageFields) {
    for (const ControlDef& c : page.controls) {
      ctrlByKey_[c.key] = &c;
      if (c.xmlPath && c.xmlAttr) {
        byPathAttr_[*c.xmlPath + '|' + *c.xmlAttr] = &c;
        longestPath_ = std::max(longestPath_, c.xmlPath->size());
        longestAttr_ = std::max(longestAttr_, c.xmlAttr->size());
      }
      if (c.maskField) byMaskField_[*c.maskField].push_back(&c);
    }
  }
}

const std::string& ConfigEngine::get(std::string_view key) const {
  const std::string* value = values_.find(key);
  return value != nullptr ? *value : emptyText();
}

std::vector<std::string> ConfigEngine::keys() const {
  std::vector<std::string> result;
  result.reserve(values_.size());
  for (const auto& entry : values_) result.push_back(entry.first);
  return result;
}

const std::string& ConfigEngine::nodeOfValue(std::string_view name) const {
  const std::string* path = schema_.fieldMap.find(name);
  return path != nullptr ? *path : baseInfo();
}

const ControlDef* ConfigEngine::control(std::string_view key) const {
  auto it = ctrlByKey_.find(key);
  return it == ctrlByKey_.end() ? nullptr : it->second;
}

const std::vector<const ControlDef*>* ConfigEngine::maskControls(std::string_view name) const {
  auto it = byMaskField_.find(name);
  return it == byMaskField_.end() ? nullptr : &it->second;
}

}  // namespace varnello

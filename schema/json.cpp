#include "schema/json.h"

#include <nlohmann/json.hpp>

namespace varnello {

namespace {

using Json = nlohmann::ordered_json;

Json optionsJson(const std::vector<OptionDef>& options) {
  Json list = Json::array();
  for (const OptionDef& option : options) list.push_back({{"v", option.v}, {"l", option.l}});
  return list;
}

// Every field the control has, the optional ones only when present.
Json controlJson(const ControlDef& c) {
  Json json = {{"key", c.key},
               {"label", c.label},
               {"labelEn", c.labelEn},
               {"kind", kindName(c.kind)},
               {"options", optionsJson(c.options)},
               {"dv", c.dv},
               {"group", c.group},
               {"groupEn", c.groupEn}};
  if (c.channel) json["channel"] = *c.channel;
  if (c.xmlPath) json["xmlPath"] = *c.xmlPath;
  if (c.xmlAttr) json["xmlAttr"] = *c.xmlAttr;
  if (c.maskField) json["maskField"] = *c.maskField;
  if (c.maskShift) json["maskShift"] = *c.maskShift;
  if (c.maskBits) json["maskBits"] = *c.maskBits;
  if (c.invert) json["invert"] = *c.invert;
  if (c.optionsEn) json["optionsEn"] = optionsJson(*c.optionsEn);
  if (c.noXml) json["noXml"] = true;
  return json;
}

Json moduleJson(const ModuleDef& module) {
  Json subs = Json::array();
  for (const PageRef& ref : module.subs) {
    subs.push_back({{"id", ref.id}, {"label", ref.label}, {"labelEn", ref.labelEn}});
  }
  return {
      {"key", module.key}, {"label", module.label}, {"labelEn", module.labelEn}, {"subs", subs}};
}

Json pageJson(const PageDef& page) {
  Json controls = Json::array();
  for (const ControlDef& c : page.controls) controls.push_back(controlJson(c));
  return {{"id", page.id}, {"desc", page.desc}, {"controls", controls}};
}

Json entryJson(const PageEntry& entry) {
  Json controls = Json::array();
  for (const ControlDef* c : entry.controls) controls.push_back(controlJson(*c));
  return {{"moduleKey", entry.moduleKey},
          {"moduleLabel", entry.moduleLabel},
          {"moduleLabelEn", entry.moduleLabelEn},
          {"id", entry.id},
          {"title", entry.title},
          {"titleEn", entry.titleEn},
          {"desc", entry.desc},
          {"controls", controls}};
}

// Invalid UTF-8 cannot stop the text: it is replaced, never thrown about.
std::string text(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string schemaJson(const ParamSchema& schema) {
  Json modules = Json::array();
  for (const ModuleDef& module : schema.modules) modules.push_back(moduleJson(module));
  Json pages = Json::array();
  for (const PageDef& page : schema.pageFields) pages.push_back(pageJson(page));
  Json fieldMap = Json::object();
  for (const auto& [name, path] : schema.fieldMap.rows()) fieldMap[name] = path;
  return text({{"source", schema.source},
               {"generatedAt", schema.generatedAt},
               {"modules", modules},
               {"pageFields", pages},
               {"fieldMap", fieldMap}});
}

std::string pageListJson(const std::vector<PageEntry>& list) {
  Json entries = Json::array();
  for (const PageEntry& entry : list) entries.push_back(entryJson(entry));
  return text(entries);
}

}  // namespace varnello

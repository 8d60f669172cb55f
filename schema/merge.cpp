/*
 * Turns the constant base layer into the merged schema and then into the page list. mergeSchema
 * copies each module's navigation labels and collects every module's override rows into tables
 * keyed by control key. It then visits each page id in the schema order, converts each control
 * with baseControl and passes it through mergeControl, and finally splits the element rows into
 * the field map. buildPageList walks the modules' page references and points at the merged
 * controls. Both results live in function-local statics, and the page list is built from the
 * schema's static, so its pointers stay valid for the rest of the program.
 */
#include "schema/merge.h"

#include <string>

namespace varnello {

// Each enumerator has its own case; the return after the switch is reached only by a value outside
// the four enumerators, such as one made by a cast, and names it "text".
std::string_view kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Toggle:
      return "toggle";
    case ControlKind::Select:
      return "select";
    case ControlKind::Number:
      return "number";
    case ControlKind::Text:
      return "text";
  }
  return "text";
}

// emplace keeps the first index for a repeated name, so find returns the earlier row's path while
// rows() still holds both rows.
ElementTable::ElementTable(std::vector<std::pair<std::string, std::string>> rows)
    : rows_(std::move(rows)) {
  index_.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) index_.emplace(rows_[i].first, i);
}

// TextHash and std::equal_to<> make this a heterogeneous lookup, so the view is looked up without
// building a std::string.
const std::string* ElementTable::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &rows_[it->second].second;
}

// emplace keeps the first row for a key, so when two modules name the same control key, the
// earlier module in the span wins. The tables hold views and pointers into the modules' own rows,
// so they are valid only as long as those modules are. Only presence is tested in noXmlKeys; the
// stored true is never read.
OverrideTables collectOverrides(std::span<const base::Module* const> modules) {
  OverrideTables tables;
  for (const base::Module* module : modules) {
    for (const auto& row : module->xmlTargets) tables.xmlTargets.emplace(row.key, &row);
    for (const auto& row : module->maskTargets) tables.maskTargets.emplace(row.key, &row);
    for (std::string_view key : module->noXmlKeys) tables.noXmlKeys.emplace(key, true);
    for (const auto& row : module->labelOverrides) tables.labelOverrides.emplace(row.key, &row);
  }
  return tables;
}

namespace {

// The value-initialised OptionDef puts an empty value and label first, so a select with two base
// options gets three entries. `english` only chooses which label is copied; the values are the
// same in both lists.
std::vector<OptionDef> withEmptyChoice(base::OptionList options, bool english) {
  std::vector<OptionDef> result;
  result.reserve(options.size() + 1);
  result.push_back({});
  for (const auto& option : options) {
    result.push_back({std::string(option.v), std::string(english ? option.lEn : option.l)});
  }
  return result;
}

// A bit field wins over an attribute target. On that path xmlPath is set only when it is
// non-empty, so it can stay absent. On the attribute path the path is copied even if empty. invert
// is set only when true, so false leaves it absent and the JSON leaves the member out. With
// neither a mask field nor an attribute, nothing is set.
void applyOwnTarget(const base::OwnTarget& target, ControlDef& control) {
  if (!target.maskField.empty()) {
    if (!target.xmlPath.empty()) control.xmlPath = std::string(target.xmlPath);
    control.maskField = std::string(target.maskField);
    control.maskShift = target.maskShift;
    control.maskBits = target.maskBits;
  } else if (!target.xmlAttr.empty()) {
    control.xmlPath = std::string(target.xmlPath);
    control.xmlAttr = std::string(target.xmlAttr);
    if (target.invert) control.invert = true;
  }
}

}  // namespace

// Only selects get options and optionsEn, so every other kind keeps an empty option list and no
// optionsEn. A control whose channel equals base::noChannel keeps channel absent.
ControlDef baseControl(const base::Control& control) {
  ControlDef result;
  result.key = control.key;
  result.label = control.label;
  result.labelEn = control.labelEn;
  result.kind = control.kind;
  result.dv = control.dv;
  result.group = control.group;
  result.groupEn = control.groupEn;
  if (control.kind == ControlKind::Select) {
    result.options = withEmptyChoice(control.options, false);
    result.optionsEn = withEmptyChoice(control.options, true);
  }
  if (control.channel != base::noChannel) result.channel = control.channel;
  applyOwnTarget(control.target, result);
  return result;
}

// The label override never returns, so it combines with any target. A mask row returns at once, so
// a key with both a mask row and a path row gets only the mask row. noXml is set only for a key
// with neither row.
ControlDef mergeControl(ControlDef control, const OverrideTables& overrides) {
  if (auto it = overrides.labelOverrides.find(control.key); it != overrides.labelOverrides.end()) {
    control.label = it->second->label;
    control.labelEn = it->second->labelEn;
  }
  if (auto it = overrides.maskTargets.find(control.key); it != overrides.maskTargets.end()) {
    const base::MaskTarget& row = *it->second;
    control.xmlPath = std::string(row.xmlPath);
    control.maskField = std::string(row.maskField);
    control.maskShift = row.maskShift;
    control.maskBits = row.maskBits;
    return control;
  }
  if (auto it = overrides.xmlTargets.find(control.key); it != overrides.xmlTargets.end()) {
    const base::XmlTarget& row = *it->second;
    control.xmlPath = std::string(row.xmlPath);
    control.xmlAttr = std::string(row.xmlAttr);
    if (row.invert) control.invert = true;
    return control;
  }
  if (overrides.noXmlKeys.contains(control.key)) control.noXml = true;
  return control;
}

namespace {

// Linear search in module order; the first page with the id wins, and nullptr means no module
// defines it.
const base::Page* findPage(std::span<const base::Module* const> modules, std::string_view id) {
  for (const base::Module* module : modules) {
    for (const auto& page : module->pages) {
      if (page.id == id) return &page;
    }
  }
  return nullptr;
}

// Each group's names are split at single spaces and each name gets the group's path: names "a b"
// with path "p" give ("a","p") and ("b","p"). A trailing space ends the loop without a row, but a
// leading or doubled space yields a row with an empty name.
ElementTable buildElementTable(std::span<const base::ElementRows> groups) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& group : groups) {
    std::string_view names = group.names;
    while (!names.empty()) {
      std::size_t end = names.find(' ');
      rows.emplace_back(std::string(names.substr(0, end)), std::string(group.path));
      names = end == std::string_view::npos ? std::string_view() : names.substr(end + 1);
    }
  }
  return ElementTable(std::move(rows));
}

ModuleDef moduleDef(const base::Module& module) {
  // Braced in field order, so labelEn comes after the empty subs list.
  ModuleDef result{std::string(module.key), std::string(module.label), {},
                   std::string(module.labelEn)};
  for (const auto& ref : module.subs) {
    result.subs.push_back({std::string(ref.id), std::string(ref.label), std::string(ref.labelEn)});
  }
  return result;
}

}  // namespace

// Overrides must be collected before the pages are visited, since mergeControl reads them. Pages
// that no id of pageFieldsOrder names never reach the schema.
ParamSchema mergeSchema(const BaseLayer& layer) {
  ParamSchema schema;
  schema.source = base::source;
  schema.generatedAt = base::generatedAt;
  for (const base::Module* module : layer.modules) schema.modules.push_back(moduleDef(*module));
  const OverrideTables overrides = collectOverrides(layer.modules);
  for (std::string_view id : layer.pageFieldsOrder) {
    const base::Page* page = findPage(layer.modules, id);
    if (page == nullptr) continue;
    PageDef merged{std::string(page->id), std::string(page->desc), {}};
    merged.controls.reserve(page->controls.size());
    for (const auto& control : page->controls) {
      merged.controls.push_back(mergeControl(baseControl(control), overrides));
    }
    schema.pageFields.push_back(std::move(merged));
  }
  schema.fieldMap = buildElementTable(layer.elementTable);
  return schema;
}

namespace {

// Linear search over the merged pages; nullptr when no page has the id.
const PageDef* findPageDef(const ParamSchema& schema, std::string_view id) {
  for (const auto& page : schema.pageFields) {
    if (page.id == id) return &page;
  }
  return nullptr;
}

}  // namespace

std::vector<PageEntry> buildPageList(const ParamSchema& schema) {
  std::vector<PageEntry> list;
  for (const auto& module : schema.modules) {
    for (const auto& ref : module.subs) {
      // An empty English label falls back to the Chinese one for both the module and the page
      // title.
      PageEntry entry{module.key,
                      module.label,
                      module.labelEn.empty() ? module.label : module.labelEn,
                      ref.id,
                      ref.label,
                      ref.labelEn.empty() ? ref.label : ref.labelEn,
                      {},
                      {}};
      if (const PageDef* page = findPageDef(schema, ref.id)) {
        entry.desc = page->desc;
        for (const auto& control : page->controls) {
          // The pointers refer into schema.pageFields, so that vector must not grow, shrink or
          // move while the list is in use.
          if (!control.noXml) entry.controls.push_back(&control);
        }
      }
      list.push_back(std::move(entry));
    }
  }
  return list;
}

const ParamSchema& mergedSchema() {
  // Built on the first call; a function-local static is initialised exactly once, even when
  // several threads call at the same time.
  static const ParamSchema schema = mergeSchema(
      {base::modules(), base::pageFieldsOrder(), base::elementTable()});
  return schema;
}

const std::vector<PageEntry>& pageList() {
  // The list points into the schema static above, which lives until program exit, so the pointers
  // never dangle during normal use.
  static const std::vector<PageEntry> list = buildPageList(mergedSchema());
  return list;
}

}  // namespace varnello

// The schema merge: base layer and override tables to the merged schema, then the page list.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schema/base.h"
#include "schema/model.h"

namespace varnello {

// The four override tables of a set of modules, keyed by control key.
struct OverrideTables {
  std::unordered_map<std::string_view, const base::XmlTarget*> xmlTargets;
  std::unordered_map<std::string_view, const base::MaskTarget*> maskTargets;
  std::unordered_map<std::string_view, bool> noXmlKeys;
  std::unordered_map<std::string_view, const base::LabelOverride*> labelOverrides;
};

// The base layer's input for one merge: modules in navigation order, page ids in schema order.
struct BaseLayer {
  std::span<const base::Module* const> modules;
  std::span<const std::string_view> pageFieldsOrder;
  std::span<const base::ElementRows> elementTable;
};

OverrideTables collectOverrides(std::span<const base::Module* const> modules);

// The control as the base layer holds it, before any override.
ControlDef baseControl(const base::Control& control);

// Applies the first override that holds for the control's key: label override (always), then
// mask target, else path target, else not written.
ControlDef mergeControl(ControlDef control, const OverrideTables& overrides);

// Every page of the base layer in schema order, each control merged. A page id of the order
// that no module defines is skipped.
ParamSchema mergeSchema(const BaseLayer& layer);

// One entry per page reference in navigation order; a reference without a page gives an entry
// with no description and no controls. The entries point into `schema`.
std::vector<PageEntry> buildPageList(const ParamSchema& schema);

// The program's one schema and page list, built on first use.
const ParamSchema& mergedSchema();
const std::vector<PageEntry>& pageList();

}  // namespace varnello

// Controls and pages of the program's merged schema for the schema tests: found by id or key,
// listed by module, and where each control's value is written.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "schema/merge.h"

namespace varnello::testing {

inline const PageDef& pageDef(std::string_view id) {
  for (const auto& page : mergedSchema().pageFields) {
    if (page.id == id) return page;
  }
  throw std::out_of_range(std::string(id));
}

inline const PageEntry& pageEntry(std::string_view id) {
  for (const auto& entry : pageList()) {
    if (entry.id == id) return entry;
  }
  throw std::out_of_range(std::string(id));
}

inline const ModuleDef& moduleDef(std::string_view key) {
  for (const auto& module : mergedSchema().modules) {
    if (module.key == key) return module;
  }
  throw std::out_of_range(std::string(key));
}

// Every stored control, pages in schema order.
inline std::vector<const ControlDef*> allControls() {
  std::vector<const ControlDef*> result;
  for (const auto& page : mergedSchema().pageFields) {
    for (const auto& c : page.controls) result.push_back(&c);
  }
  return result;
}

// The stored controls of the module's pages, pages in navigation order.
inline std::vector<const ControlDef*> moduleControls(std::string_view key) {
  std::vector<const ControlDef*> result;
  for (const auto& ref : moduleDef(key).subs) {
    for (const auto& c : pageDef(ref.id).controls) result.push_back(&c);
  }
  return result;
}

inline const ControlDef& control(std::string_view key) {
  for (const ControlDef* c : allControls()) {
    if (c->key == key) return *c;
  }
  throw std::out_of_range(std::string(key));
}

enum class Target { NotWritten, BitField, Path, Plain };

inline Target targetOf(const ControlDef& c) {
  if (c.noXml) return Target::NotWritten;
  if (c.maskField) return Target::BitField;
  if (c.xmlPath && c.xmlAttr) return Target::Path;
  return Target::Plain;
}

// The element that the element table gives the name, else the base information.
inline std::string elementOf(const std::string& name) {
  const std::string* row = mergedSchema().fieldMap.find(name);
  return row ? *row : std::string("stBaseInfo");
}

// The element and attribute that receive a written control's value; the bit fields of one mask
// attribute share it.
struct Place {
  std::string element, attribute;
  auto operator<=>(const Place&) const = default;
};

inline Place placeOf(const ControlDef& c) {
  switch (targetOf(c)) {
    case Target::BitField:
      return {c.xmlPath ? *c.xmlPath : elementOf(*c.maskField), *c.maskField};
    case Target::Path:
      return {*c.xmlPath, *c.xmlAttr};
    case Target::Plain:
      return {elementOf(c.key), c.key};
    case Target::NotWritten:
      break;
  }
  return {};
}

// The target in the words of the control tables: "element @ attribute[, inverted]",
// "plain, element", "bits shift of field in element (mask bits)" or "not written".
inline std::string targetText(const ControlDef& c) {
  const Place place = placeOf(c);
  switch (targetOf(c)) {
    case Target::BitField:
      return "bits " + std::to_string(c.maskShift.value_or(0)) + " of " + place.attribute + " in " +
             place.element + " (mask " + std::to_string(c.maskBits.value_or(1)) + ")";
    case Target::Path:
      return place.element + " @ " + place.attribute +
             (c.invert.value_or(false) ? ", inverted" : "");
    case Target::Plain:
      return "plain, " + place.element;
    case Target::NotWritten:
      break;
  }
  return "not written";
}

// A control as a row of a test's table shows it: its kind, texts, default and target.
template <typename Row>
void expectShown(const ControlDef& c, const Row& row) {
  EXPECT_EQ(c.kind, row.kind);
  EXPECT_EQ(c.label, row.label);
  EXPECT_EQ(c.labelEn, row.labelEn);
  EXPECT_EQ(c.group, row.group);
  EXPECT_EQ(c.groupEn, row.groupEn);
  EXPECT_EQ(c.dv, row.dv);
  EXPECT_EQ(targetText(c), row.target);
}

}  // namespace varnello::testing

// Finding pages of the program's merged schema by id, for the schema tests.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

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

}  // namespace varnello::testing

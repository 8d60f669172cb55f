// The merged schema and the page list as JSON text, in the field names and order the page reads.
#pragma once

#include <string>
#include <vector>

#include "schema/model.h"

namespace varnello {

// source, generatedAt, modules, pageFields and fieldMap (in table order).
std::string schemaJson(const ParamSchema& schema);
// One object per page entry, in navigation order.
std::string pageListJson(const std::vector<PageEntry>& list);

}  // namespace varnello

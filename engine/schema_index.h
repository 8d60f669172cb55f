// The engine's indexes of a schema's controls. They depend on the schema alone, so the merged
// schema's are built once and shared by every engine on it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text_hash.h"
#include "schema/model.h"

namespace varnello {

// Control by the text of its element path, a vertical bar and its attribute name.
using PathIndex = std::unordered_map<std::string, const ControlDef*, TextHash, std::equal_to<>>;
// A table keyed by names of the schema, which the tables' keys view.
template <class Value>
using NameTable = std::unordered_map<std::string_view, Value, FastTextHash>;
// Control by attribute name, on one element path.
using AttrClaims = NameTable<const ControlDef*>;
// The claims of an element path and of its tails, longest first, where a control claims any.
using ClaimChain = std::vector<const AttrClaims*>;

struct SchemaIndex {
  NameTable<const ControlDef*> ctrlByKey;
  PathIndex byPathAttr;
  NameTable<std::vector<const ControlDef*>> byMaskField;
  // byPathAttr split at the vertical bar: the same control for every path and attribute.
  NameTable<AttrClaims> claimsByPath;
  // No tail longer than the longest claimed path can be found in claimsByPath.
  std::size_t longestPath = 0;

  // The schema's indexes; those of the merged schema are built once.
  static std::shared_ptr<const SchemaIndex> of(const ParamSchema& schema);
  ClaimChain chainOf(std::string_view path) const;
  // The end of the path that alone decides its claim chain: the path when it is short, else
  // its last longestPath + 1 characters.
  std::string_view decidingTail(std::string_view path) const {
    return path.size() > longestPath + 1 ? path.substr(path.size() - longestPath - 1) : path;
  }
};

// The claim of the first table in the chain that names the attribute, or nullptr.
const ControlDef* firstClaim(const ClaimChain& chain, std::string_view attr);

}  // namespace varnello

// The engine's indexes of a schema's controls. They depend on the schema alone, so the merged
// schema's are built once and shared by every engine on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/number_name_table.h"
#include "engine/text_hash.h"
#include "schema/model.h"

namespace varnello {

// Control by the text of its element path, a vertical bar and its attribute name.
using PathIndex = std::unordered_map<std::string, const ControlDef*, TextHash, std::equal_to<>>;
// A table keyed by names of the schema, which the tables' keys view.
template <class Value>
using NameTable = std::unordered_map<std::string_view, Value, FastTextHash>;

// An element name of a document path with its FastTextHash.
struct ElementName {
  std::string_view name;
  std::size_t hash;
};

// The names of an element path written with "/" between them, outermost first.
std::vector<ElementName> elementNames(std::string_view path);

// The claimed element paths that are tails of one element path, longest first, as nodes of
// the index's path trie.
using ClaimChain = std::vector<std::uint32_t>;

// A control of the schema with what the reader takes from it, side by side.
struct IndexedControl {
  const ControlDef* def;
  std::string_view key;
  std::size_t keyHash;  // FastTextHash of the key
  bool unwritten;
  bool inverted;
  std::uint8_t maskShift;  // of a bit-field control, below 32
  std::uint32_t maskBits;
};

struct SchemaIndex {
  NameTable<const ControlDef*> ctrlByKey;
  PathIndex byPathAttr;
  NameTable<std::vector<const ControlDef*>> byMaskField;
  // Every control in schema order; the tables below name a control by its place here.
  std::vector<IndexedControl> controls;
  std::size_t writtenControls = 0;  // of those, the ones that are not unwritten
  // The claimed paths as a trie of their element names, outermost first: node 0 is the empty
  // path, and a step by a name goes to the path one element longer.
  NumberNameTable<std::uint32_t> pathSteps;
  std::vector<bool> claimedPath;  // by node: some control claims exactly that path
  // byPathAttr by claimed node and attribute: the same control for every path and attribute.
  NumberNameTable<std::uint32_t> claims;
  // byMaskField as lists of controls, and a list's place by its name under the number 0, for
  // a name hashed once already.
  std::vector<std::vector<std::uint32_t>> maskMembers;
  NumberNameTable<std::uint32_t> maskOf;

  // The schema's indexes; those of the merged schema are built once.
  static std::shared_ptr<const SchemaIndex> of(const ParamSchema& schema);
  // The matches of an element: the trie nodes of its path's tails that begin a claimed path,
  // longest first. Appends to `matches` those of an element named `name` inside the element
  // whose matches are matches[from, size), and sets `chain` to the claimed ones among them.
  void stepMatches(std::vector<std::uint32_t>& matches, std::size_t from, const ElementName& name,
                   ClaimChain& chain) const;
  // The claimed tails of the path whose element names are given outermost first.
  void chainOf(const std::vector<ElementName>& path, ClaimChain& chain) const;
  // The claim of the first path in the chain that claims the attribute, or nullptr.
  const std::uint32_t* firstClaim(const ClaimChain& chain, std::string_view attr,
                                  std::size_t attrHash) const;
};

}  // namespace varnello

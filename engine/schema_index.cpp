#include "engine/schema_index.h"

#include <algorithm>

#include "schema/merge.h"

namespace varnello {

namespace {

// The trie node of the path, added with the nodes of its tails where they are new.
std::uint32_t addTail(SchemaIndex& index, std::string_view path) {
  std::uint32_t node = 0;
  const std::vector<ElementName> names = elementNames(path);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (const std::uint32_t* next = index.tailSteps.find(node, it->name, it->hash)) {
      node = *next;
      continue;
    }
    const auto added = static_cast<std::uint32_t>(index.claimedTail.size());
    index.tailSteps.set(node, it->name, added);
    index.claimedTail.push_back(false);
    node = added;
  }
  return node;
}

std::shared_ptr<const SchemaIndex> build(const ParamSchema& schema) {
  auto index = std::make_shared<SchemaIndex>();
  index->claimedTail.push_back(false);
  NameTable<std::uint32_t> maskOf;
  for (const PageDef& page : schema.pageFields) {
    for (const ControlDef& c : page.controls) {
      const auto number = static_cast<std::uint32_t>(index->controls.size());
      index->controls.push_back({&c, c.key, FastTextHash()(c.key), c.noXml,
                                 c.invert.value_or(false),
                                 static_cast<std::uint8_t>(c.maskShift.value_or(0) & 31),
                                 static_cast<std::uint32_t>(c.maskBits.value_or(1))});
      index->writtenControls += c.noXml ? 0 : 1;
      index->ctrlByKey[c.key] = &c;
      if (c.xmlPath && c.xmlAttr) {
        index->byPathAttr[*c.xmlPath + '|' + *c.xmlAttr] = &c;
        const std::uint32_t node = addTail(*index, *c.xmlPath);
        index->claimedTail[node] = true;
        index->claims.set(node, *c.xmlAttr, number);
      }
      if (c.maskField) {
        index->byMaskField[*c.maskField].push_back(&c);
        const auto [list, added] =
            maskOf.try_emplace(*c.maskField, static_cast<std::uint32_t>(index->maskMembers.size()));
        if (added) {
          index->maskMembers.emplace_back();
          index->maskOf.set(0, *c.maskField, list->second);
        }
        index->maskMembers[list->second].push_back(number);
      }
    }
  }
  return index;
}

}  // namespace

std::vector<ElementName> elementNames(std::string_view path) {
  std::vector<ElementName> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view name = path.substr(start, slash - start);
    names.push_back({name, FastTextHash()(name)});
    if (slash == std::string_view::npos) return names;
    start = slash + 1;
  }
}

std::shared_ptr<const SchemaIndex> SchemaIndex::of(const ParamSchema& schema) {
  static const std::shared_ptr<const SchemaIndex> merged = build(mergedSchema());
  return &schema == &mergedSchema() ? merged : build(schema);
}

void SchemaIndex::chainOf(const std::vector<ElementName>& path, ClaimChain& chain) const {
  chain.clear();
  std::uint32_t node = 0;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const std::uint32_t* next = tailSteps.find(node, it->name, it->hash);
    if (next == nullptr) break;
    node = *next;
    if (claimedTail[node]) chain.push_back(node);
  }
  std::reverse(chain.begin(), chain.end());
}

const std::uint32_t* SchemaIndex::firstClaim(const ClaimChain& chain, std::string_view attr,
                                             std::size_t attrHash) const {
  for (const std::uint32_t node : chain) {
    if (const std::uint32_t* number = claims.find(node, attr, attrHash)) return number;
  }
  return nullptr;
}

}  // namespace varnello

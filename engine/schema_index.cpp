#include "engine/schema_index.h"

#include "schema/merge.h"

namespace varnello {

namespace {

// The trie node of the path, added with the nodes of its beginnings where they are new.
std::uint32_t addPath(SchemaIndex& index, std::string_view path) {
  std::uint32_t node = 0;
  for (const ElementName& name : elementNames(path)) {
    if (const std::uint32_t* next = index.pathSteps.find(node, name.name, name.hash)) {
      node = *next;
      continue;
    }
    const auto added = static_cast<std::uint32_t>(index.claimedPath.size());
    index.pathSteps.set(node, name.name, added);
    index.claimedPath.push_back(false);
    node = added;
  }
  return node;
}

std::shared_ptr<const SchemaIndex> build(const ParamSchema& schema) {
  auto index = std::make_shared<SchemaIndex>();
  index->claimedPath.push_back(false);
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
        const std::uint32_t node = addPath(*index, *c.xmlPath);
        index->claimedPath[node] = true;
        index->claims.set(node, *c.xmlAttr, number);
      }
      if (c.maskField) {
        index->byMaskField[*c.maskField].push_back(&c);
        const std::uint32_t* found =
            index->maskOf.find(0, *c.maskField, FastTextHash()(*c.maskField));
        const auto list =
            found != nullptr ? *found : static_cast<std::uint32_t>(index->maskMembers.size());
        if (found == nullptr) {
          index->maskOf.set(0, *c.maskField, list);
          index->maskMembers.emplace_back();
        }
        index->maskMembers[list].push_back(number);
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

void SchemaIndex::stepMatches(std::vector<std::uint32_t>& matches, std::size_t from,
                              const ElementName& name, ClaimChain& chain) const {
  chain.clear();
  // The outer element's matches are longest first; the root's step, the shortest, comes last.
  const std::size_t end = matches.size();
  for (std::size_t i = from; i <= end; ++i) {
    const std::uint32_t node = i < end ? matches[i] : 0;
    const std::uint32_t* next = pathSteps.find(node, name.name, name.hash);
    if (next == nullptr) continue;
    matches.push_back(*next);
    if (claimedPath[*next]) chain.push_back(*next);
  }
}

void SchemaIndex::chainOf(const std::vector<ElementName>& path, ClaimChain& chain) const {
  std::vector<std::uint32_t> matches;
  std::size_t from = 0;
  for (const ElementName& name : path) {
    const std::size_t next = matches.size();
    stepMatches(matches, from, name, chain);
    from = next;
  }
}

const std::uint32_t* SchemaIndex::firstClaim(const ClaimChain& chain, std::string_view attr,
                                             std::size_t attrHash) const {
  for (const std::uint32_t node : chain) {
    if (const std::uint32_t* number = claims.find(node, attr, attrHash)) return number;
  }
  return nullptr;
}

}  // namespace varnello

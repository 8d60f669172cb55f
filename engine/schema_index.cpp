#include "engine/schema_index.h"

#include <cassert>

#include "schema/merge.h"

namespace varnello {

namespace {

// Calls `visit` with each name of an element path written with "/" between them, in order.
template <class Visit>
void forEachName(std::string_view path, const Visit& visit) {
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    visit(path.substr(start, slash - start));
    if (slash == std::string_view::npos) return;
    start = slash + 1;
  }
}

// The trie node of the path, added with the nodes of its beginnings where they are new.
std::uint32_t addPath(SchemaIndex& index, std::string_view path) {
  std::uint32_t node = 0;
  forEachName(path, [&](std::string_view name) {
    std::uint32_t& next = index.steps.add(name, node);
    // No step leads back to the root, node 0: a new step reads 0.
    if (next == 0) {
      next = static_cast<std::uint32_t>(index.paths.size());
      index.paths.push_back({index.paths[node].depth + 1, false});
    }
    node = next;
  });
  return node;
}

std::shared_ptr<const SchemaIndex> build(const ParamSchema& schema) {
  auto index = std::make_shared<SchemaIndex>();
  for (const PageDef& page : schema.pageFields) {
    for (const ControlDef& c : page.controls) {
      index->ctrlByKey.add(c.key) = &c;
      if (c.xmlPath && c.xmlAttr) {
        const std::uint32_t node = addPath(*index, *c.xmlPath);
        index->paths[node].claimed = true;
        index->claims.add(*c.xmlAttr, node) = &c;
      }
      if (c.maskField) index->byMaskField.add(*c.maskField).push_back(&c);
    }
  }
  return index;
}

}  // namespace

std::shared_ptr<const SchemaIndex> SchemaIndex::of(const ParamSchema& schema) {
  static const std::shared_ptr<const SchemaIndex> merged = build(mergedSchema());
  return &schema == &mergedSchema() ? merged : build(schema);
}

const ControlDef* SchemaIndex::byPathAttr(std::string_view path, std::string_view attr) const {
  std::uint32_t node = 0;
  bool found = true;
  forEachName(path, [&](std::string_view name) {
    const std::uint32_t* next = found ? steps.find(name, node) : nullptr;
    found = next != nullptr;
    if (found) node = *next;
  });
  const ControlDef* const* claim = found ? claims.find(attr, node) : nullptr;
  return claim != nullptr ? *claim : nullptr;
}

void SchemaIndex::stepMatches(PathMatches& matches, std::size_t from, std::string_view name,
                              PathMatches& chain) const {
  chain.clear();
  const std::size_t hash = steps.hashOf(name);
  // The outer element's matches are longest first; the root's step, the shortest, comes last.
  const std::size_t end = matches.size();
  for (std::size_t i = from; i <= end; ++i) {
    const std::uint32_t* next = steps.find(name, hash, i < end ? matches[i] : 0);
    if (next == nullptr) continue;
    matches.push_back(*next);
    if (paths[*next].claimed) chain.push_back(*next);
  }
  // At most one match for each length of tail, longest first.
  for (std::size_t i = end + 1; i < matches.size(); ++i) {
    assert(paths[matches[i - 1]].depth > paths[matches[i]].depth);
  }
}

PathMatches SchemaIndex::chainOf(std::string_view path) const {
  PathMatches matches;
  PathMatches chain;
  std::size_t from = 0;
  forEachName(path, [&](std::string_view name) {
    const std::size_t next = matches.size();
    stepMatches(matches, from, name, chain);
    from = next;
  });
  return chain;
}

const ControlDef* SchemaIndex::firstClaim(const PathMatches& chain, std::string_view attr,
                                          std::size_t attrHash) const {
  for (const std::uint32_t node : chain) {
    if (const ControlDef* const* claim = claims.find(attr, attrHash, node)) return *claim;
  }
  return nullptr;
}

}  // namespace varnello

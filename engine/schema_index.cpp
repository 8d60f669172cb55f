#include "engine/schema_index.h"

#include <algorithm>

#include "schema/merge.h"

namespace varnello {

namespace {

std::shared_ptr<const SchemaIndex> build(const ParamSchema& schema) {
  auto index = std::make_shared<SchemaIndex>();
  for (const PageDef& page : schema.pageFields) {
    for (const ControlDef& c : page.controls) {
      index->ctrlByKey[c.key] = &c;
      if (c.xmlPath && c.xmlAttr) {
        index->byPathAttr[*c.xmlPath + '|' + *c.xmlAttr] = &c;
        index->claimsByPath[*c.xmlPath][*c.xmlAttr] = &c;
        index->longestPath = std::max(index->longestPath, c.xmlPath->size());
      }
      if (c.maskField) index->byMaskField[*c.maskField].push_back(&c);
    }
  }
  return index;
}

}  // namespace

std::shared_ptr<const SchemaIndex> SchemaIndex::of(const ParamSchema& schema) {
  static const std::shared_ptr<const SchemaIndex> merged = build(mergedSchema());
  return &schema == &mergedSchema() ? merged : build(schema);
}

ClaimChain SchemaIndex::chainOf(std::string_view path) const {
  ClaimChain chain;
  const auto add = [&](std::string_view tail) {
    if (tail.size() > longestPath) return;
    auto it = claimsByPath.find(tail);
    if (it != claimsByPath.end()) chain.push_back(&it->second);
  };
  add(path);
  // Tails longer than every claimed path are passed over: none of them can be found.
  const std::size_t first = path.size() > longestPath + 1 ? path.size() - longestPath - 1 : 0;
  for (std::size_t slash = path.find('/', first); slash != std::string_view::npos;
       slash = path.find('/', slash + 1)) {
    add(path.substr(slash + 1));
  }
  return chain;
}

const ControlDef* firstClaim(const ClaimChain& chain, std::string_view attr) {
  for (const AttrClaims* claims : chain) {
    auto it = claims->find(attr);
    if (it != claims->end()) return it->second;
  }
  return nullptr;
}

}  // namespace varnello

// The engine's indexes of a schema's controls. They depend on the schema alone, so the merged
// schema's are built once and shared by every engine on it.
//
// Words the reader relies on:
// - A control *claims* an attribute at an element path: its `xmlPath` and `xmlAttr`
//   (byPathAttr). A *claimed path* is the `xmlPath` of some control.
// - A *tail* of an element path is the path itself or what follows one of its "/"; the reader
//   looks an attribute up at the path's tails, longest first, and the first claim wins.
// - A *match* of an element is a node of the path trie (the claimed paths by their element
//   names, outermost first) that a tail of the element's path reaches: the tail begins a
//   claimed path. An element's matches are its parent's matches and the trie's root, each
//   stepped by the element's name where the trie has that step.
// - The *chain* of an element is its matches that are claimed paths themselves, longest first:
//   the tails at which its attributes are looked up.
//
// For example, with the claimed path stMainStream/stVideoPara/VChn_0 (attribute
// uiFD_DisableVideo, control __vid_0), the document
//   <Config><stMainStream><stVideoPara><VChn_0 uiFD_DisableVideo="0"/>
// gives Config no match; stMainStream the match stMainStream (root stepped); stVideoPara the
// match stMainStream/stVideoPara (its parent's stepped; the root has no step stVideoPara); VChn_0
// the match stMainStream/stVideoPara/VChn_0, a claimed path, so its chain is that one node and
// uiFD_DisableVideo is claimed there by __vid_0.
//
// An element has at most as many matches as the trie is deep (one per length of tail), so
// each tag costs a bounded number of steps and each attribute a bounded number of lookups,
// whatever the nesting: the reader's time stays linear in the document's length.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/number_name_table.h"
#include "schema/model.h"

namespace varnello {

// The nodes of the path trie, by their numbers.
using PathMatches = std::vector<std::uint32_t>;

struct SchemaIndex {
  // Tables keyed by names alone use the number 0.
  NumberNameTable<const ControlDef*> ctrlByKey;
  NumberNameTable<std::vector<const ControlDef*>> byMaskField;  // each list in schema order
  // byPathAttr as a trie of the claimed paths and their beginnings: node 0 is the empty path;
  // `steps` gives the node one element longer by node and element name, `claims` the control
  // by node and attribute name.
  NumberNameTable<std::uint32_t> steps;
  NumberNameTable<const ControlDef*> claims;
  struct PathNode {
    std::uint32_t depth;  // the number of names in the path
    bool claimed;         // some control claims an attribute at exactly this path
  };
  std::vector<PathNode> paths{{0, false}};

  // The schema's indexes; those of the merged schema are built once.
  static std::shared_ptr<const SchemaIndex> of(const ParamSchema& schema);

  // The control claiming the attribute at exactly this path, or nullptr.
  const ControlDef* byPathAttr(std::string_view path, std::string_view attr) const;
  // Appends the matches of an element named `name` inside the element whose matches are
  // matches[from, size), and sets `chain` to its chain.
  void stepMatches(PathMatches& matches, std::size_t from, std::string_view name,
                   PathMatches& chain) const;
  // The chain of the element path.
  PathMatches chainOf(std::string_view path) const;
  // The control that claims the attribute (of hashOf `attrHash`) at the first path of the
  // chain that has a claim for it, or nullptr.
  const ControlDef* firstClaim(const PathMatches& chain, std::string_view attr,
                               std::size_t attrHash) const;
};

}  // namespace varnello

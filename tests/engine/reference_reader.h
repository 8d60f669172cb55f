// A plain reading of device documents into an ordered store, kept beside the engine's reader
// as the answer it must give: the same rules in the most direct form, with standard
// containers and whole-text searches. Fast enough for fuzzing, and no faster.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schema/model.h"

namespace varnello::testing {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The path controls and the mask lists of a schema, which must outlive it.
struct ReferenceIndex {
  explicit ReferenceIndex(const ParamSchema& schema);

  std::map<std::string, const ControlDef*> byPathAttr;  // "path|attr", the later one kept
  std::map<std::string, std::vector<const ControlDef*>> byMaskField;
  std::size_t longestPath = 0;  // no longer tail can name a claimed path
};

class ReferenceReader {
 public:
  // The index must outlive the reader.
  explicit ReferenceReader(const ReferenceIndex& index) : index_(index) {}

  // Reads every attribute of the document into the store; returns the number of assignments.
  std::size_t parseXml(std::string_view text);
  // The stored keys and values in the store's order.
  const Pairs& values() const { return values_; }

 private:
  void readTag(std::string_view path, std::string_view attrText, std::size_t& count);
  std::size_t readAttribute(std::string_view path, std::string_view name, std::string value);
  const ControlDef* findVirtual(std::string_view path, std::string_view attr) const;
  void set(const std::string& key, std::string value);

  const ReferenceIndex& index_;
  Pairs values_;
  std::map<std::string, std::size_t> placeOf_;  // key to its index in values_
};

}  // namespace varnello::testing

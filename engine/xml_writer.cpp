// buildXml: the store written as the device document.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/numeric.h"
#include "engine/text_arena.h"
#include "engine/xml_element.h"

namespace varnello {

namespace {

// Mask attribute name to its 32-bit pattern, in the order the patterns were first used.
using Accumulators = std::vector<std::pair<std::string_view, std::uint32_t>>;

std::uint32_t& accumulator(Accumulators& accumulators, std::string_view name) {
  for (auto& [field, pattern] : accumulators) {
    if (field == name) return pattern;
  }
  return accumulators.emplace_back(name, 0).second;
}

void packBits(std::uint32_t& pattern, const ControlDef& c, std::string_view value) {
  const std::optional<double> number = numericValue(value);
  const std::uint32_t bits = number ? toUint32(*number) : 0;
  const std::uint32_t shift = static_cast<std::uint32_t>(c.maskShift.value_or(0)) & 31;
  const std::uint32_t mask = static_cast<std::uint32_t>(c.maskBits.value_or(1));
  pattern = (pattern & ~(mask << shift)) | ((bits & mask) << shift);
}

std::string_view invertedOut(std::string_view value) {
  return value == "1" ? "0" : "1";
}

}  // namespace

std::string ConfigEngine::buildXml() const {
  if (values_.empty()) return {};
  XmlElement root{"VariCfgSec", {}, {}};
  root.attrs.set("Action", "DEVICE_SET");
  Accumulators accumulators;
  TextArena patterns;  // the packed patterns' decimal texts
  for (const auto& [key, value] : values_) {
    const ControlDef* c = control(key);
    if (c != nullptr && c->noXml) continue;
    if (c != nullptr && c->maskField) {
      packBits(accumulator(accumulators, *c->maskField), *c, value);
    } else if (c != nullptr && c->xmlPath && c->xmlAttr) {
      childOf(root, *c->xmlPath)
          .attrs.set(*c->xmlAttr, c->invert.value_or(false) ? invertedOut(value) : value);
    } else if (maskControls(key) == nullptr) {
      childOf(root, nodeOfValue(key)).attrs.set(key, value);
    }
  }
  for (const auto& [field, pattern] : accumulators) {
    const std::string* path = nullptr;
    for (const ControlDef* c : *maskControls(field)) {
      if (c->xmlPath) {
        path = &*c->xmlPath;
        break;
      }
    }
    childOf(root, path != nullptr ? *path : nodeOfValue(field))
        .attrs.set(field, patterns.copy(std::to_string(pattern)));
  }
  return serialize(root, 0);
}

}  // namespace varnello

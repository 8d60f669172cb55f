// The element tree that the writer builds and the text it serializes to.
#pragma once

#include <string>
#include <string_view>

#include "engine/ordered_map.h"

namespace varnello {

// Names and values are views: of the schema, of the store and of texts the writer keeps for
// the element's life.
struct XmlElement {
  std::string_view name;
  OrderedMap<std::string_view> attrs;  // unescaped values; setting again keeps the place
  OrderedMap<XmlElement> children;     // at most one child per name, in insertion order
};

// "&" to "&amp;" first, then the double quote and the angle brackets to their references.
std::string escapeAttr(std::string_view text);
// Two spaces per level.
std::string indentOf(int depth);

// The element at the "/"-separated path below `element`; missing elements are appended.
XmlElement& childOf(XmlElement& element, std::string_view path);

// One element a line, two spaces a level, " />" for an element without children, a line feed
// after every line.
std::string serialize(const XmlElement& element, int depth);

}  // namespace varnello

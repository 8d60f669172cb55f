// The lenient reading of device documents: tags, attributes and the four references.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnello {

// "&quot;", "&lt;", "&gt;" and "&amp;" resolved in one pass; every other reference stays.
std::string unescapeAttr(std::string_view raw);

// A "<", an optional "/", a name and everything up to the first ">" after it.
struct Tag {
  bool closing;
  std::string_view name;
  std::string_view attrText;
};
using TagVisitor = std::function<void(const Tag&)>;
// Visits the tags of the text from left to right; a "<" not followed by a name starts none.
void forEachTag(std::string_view text, const TagVisitor& visit);

using AttributeVisitor = std::function<void(std::string_view name, std::string_view raw)>;
// Visits every `name = "value"` or `name = 'value'` of a tag's attribute text, left to right.
void forEachAttribute(std::string_view text, const AttributeVisitor& visit);

}  // namespace varnello

#include "engine/xml_element.h"

#include <array>

namespace varnello {

namespace {

// The reference for "&", the double quote, "<" or ">".
std::string_view referenceFor(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '"':
      return "&quot;";
    case '<':
      return "&lt;";
    default:
      return "&gt;";
  }
}

// Runs of characters that stand for themselves are appended whole.
void appendEscaped(std::string& out, std::string_view text) {
  static constexpr auto plain = [] {
    std::array<bool, 256> table{};
    table.fill(true);
    for (const char c : {'&', '"', '<', '>'}) table[static_cast<unsigned char>(c)] = false;
    return table;
  }();
  std::size_t run = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (plain[static_cast<unsigned char>(text[at])]) continue;
    out.append(text, run, at - run);
    out += referenceFor(text[at]);
    run = at + 1;
  }
  out.append(text, run);
}

void serializeInto(std::string& out, const XmlElement& element, int depth) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += '<';
  out += element.name;
  for (const auto& [name, value] : element.attrs) {
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
  }
  if (element.children.empty()) {
    out += " />\n";
    return;
  }
  out += ">\n";
  for (const auto& [name, child] : element.children) serializeInto(out, child, depth + 1);
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += "</";
  out += element.name;
  out += ">\n";
}

}  // namespace

std::string escapeAttr(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

std::string indentOf(int depth) {
  return std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

XmlElement& childOf(XmlElement& element, std::string_view path) {
  XmlElement* current = &element;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    XmlElement& child = current->children.findOrAdd(segment);
    if (child.name.empty()) child.name = segment;
    current = &child;
    if (slash == std::string_view::npos) return *current;
    path.remove_prefix(slash + 1);
  }
}

std::string serialize(const XmlElement& element, int depth) {
  std::string out;
  serializeInto(out, element, depth);
  return out;
}

}  // namespace varnello

#include "engine/xml_element.h"

namespace varnello {

namespace {

void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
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
    XmlElement& child = current->children.at(segment);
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

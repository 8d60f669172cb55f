/*
 * Reformats a device document for display one line at a time. A line is wrapped only when its
 * trimmed form is longer than WRAP_LIMIT UTF-16 units, splits as a single start or empty-element
 * tag, and has at least two double-quoted attributes. Such a line is written again with one
 * attribute per line, aligned under the first. Every other line, including closing tags, is copied
 * unchanged, and the line breaks stay where they were.
 */
#include "engine/format.h"

#include <vector>

#include "engine/js_text.h"
#include "engine/xml_names.h"

namespace varnello {

namespace {

// A tag line split into its parts: the name, the inside and whether it closes itself.
struct TagLine {
  std::string_view name;
  std::string_view inside;
  bool selfClosing = false;
};

// "<", a name, white space, the inside, optional white space, an optional "/", and ">" last.
bool splitTag(std::string_view line, TagLine& tag) {
  if (line.size() < 2 || line.front() != '<' || line.back() != '>') return false;
  if (!isNameStart(line[1])) return false;
  std::size_t nameEnd = 2;
  while (nameEnd < line.size() && isNameChar(line[nameEnd])) ++nameEnd;
  const std::size_t insideStart = skipJsSpace(line, nameEnd);
  // A name not followed by white space is rejected, so "<a>" and "<a/>" are never wrapped.
  if (insideStart == nameEnd) return false;
  std::string_view body = line.substr(0, line.size() - 1);
  if (insideStart > body.size()) return false;
  // For "<a />" the slash lies at or after insideStart, so the tag closes itself and the inside is
  // empty.
  tag.selfClosing = body.back() == '/' && body.size() > insideStart;
  if (tag.selfClosing) body.remove_suffix(1);
  while (body.size() > insideStart) {
    const std::size_t length = jsSpaceBefore(body, body.size());
    if (length == 0) break;
    body.remove_suffix(length);
  }
  tag.name = line.substr(1, nameEnd - 1);
  tag.inside = body.substr(insideStart);
  return true;
}

// Every `name="value"` of the inside, left to right.
std::vector<std::string_view> quotedAttributes(std::string_view inside) {
  std::vector<std::string_view> attrs;
  std::size_t pos = 0;
  // Once a closing quote is not found, none lies further on, so no later attribute is searched
  // for.
  bool noQuoteLeft = false;
  while (pos < inside.size()) {
    if (!isWordChar(inside[pos])) {
      ++pos;
      continue;
    }
    std::size_t nameEnd = pos;
    while (nameEnd < inside.size() && isWordChar(inside[nameEnd])) ++nameEnd;
    if (!noQuoteLeft && inside.substr(nameEnd, 2) == "=\"") {
      const std::size_t close = inside.find('"', nameEnd + 2);
      noQuoteLeft = close == std::string_view::npos;
      if (!noQuoteLeft) {
        attrs.push_back(inside.substr(pos, close + 1 - pos));
        pos = close + 1;
        continue;
      }
    }
    // A word without a directly following =" is skipped whole, so its letters are never taken as
    // an attribute name.
    pos = nameEnd;
  }
  return attrs;
}

void appendLine(std::string& out, std::string_view line) {
  const std::string_view trimmed = jsTrim(line);
  TagLine tag;
  std::vector<std::string_view> attrs;
  // A closing tag fails splitTag: its name does not follow the "<".
  const bool wrap = utf16Length(trimmed) > WRAP_LIMIT && trimmed.find("=\"", 1) != trimmed.npos &&
                    splitTag(trimmed, tag) && (attrs = quotedAttributes(tag.inside)).size() >= 2;
  if (!wrap) {
    out += line;
    return;
  }
  // The indent is the leading white space that jsTrim dropped, since trimmed views into line.
  const std::string_view indent = line.substr(0, trimmed.data() - line.data());
  out += indent;
  out += '<';
  out += tag.name;
  out += ' ';
  out += attrs.front();
  for (std::size_t i = 1; i < attrs.size(); ++i) {
    out += '\n';
    out += indent;
    // The extra two columns cover "<" and the space after the name: for "<node" the next
    // attributes start six columns past the indent.
    out.append(tag.name.size() + 2, ' ');
    out += attrs[i];
  }
  out += tag.selfClosing ? " />" : ">";
}

}  // namespace

std::string formatXml(std::string_view text) {
  std::string out;
  // The extra quarter leaves room for the added breaks and indentation.
  out.reserve(text.size() + text.size() / 4);
  std::size_t pos = 0;
  while (true) {
    const std::size_t end = text.find('\n', pos);
    // A text ending in a newline produces a final empty line, which is appended as is.
    appendLine(out, text.substr(pos, end == std::string_view::npos ? end : end - pos));
    if (end == std::string_view::npos) return out;
    out += '\n';
    pos = end + 1;
  }
}

}  // namespace varnello

// parseXml: a device document read into the store, leniently and in time linear in its length.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/js_text.h"
#include "engine/numeric.h"
#include "engine/xml_names.h"
#include "engine/xml_reader.h"

namespace varnello {

namespace {

// Every section from `open` to the first `close` after it taken out, in one pass; the text
// itself when it holds no opening. An opening without a close after it ends the search: no
// later opening has one either.
std::string_view removeSections(std::string_view text, std::string_view open,
                                std::string_view close, std::string& out) {
  if (text.find(open) == std::string_view::npos) return text;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t start = text.find(open, pos);
    const std::size_t end =
        start == std::string_view::npos ? start : text.find(close, start + open.size());
    if (end == std::string_view::npos) break;
    out.append(text, pos, start - pos);
    pos = end + close.size();
  }
  out.append(text, pos);
  return out;
}

bool endsEmptyElement(std::string_view attrText) {
  std::size_t end = attrText.size();
  while (std::size_t length = jsSpaceBefore(attrText, end)) end -= length;
  return end > 0 && attrText[end - 1] == '/';
}

// The next quote character from a position; remembers when there is none left.
class QuoteFinder {
 public:
  explicit QuoteFinder(std::string_view text) : text_(text) {}
  std::size_t next(char quote, std::size_t from) {
    bool& exhausted = quote == '"' ? noDouble_ : noSingle_;
    if (exhausted) return std::string_view::npos;
    const std::size_t pos = text_.find(quote, from);
    exhausted = pos == std::string_view::npos;
    return pos;
  }

 private:
  std::string_view text_;
  bool noDouble_ = false;
  bool noSingle_ = false;
};

// Visits every `name = "value"` or `name = 'value'` of a tag's attribute text, left to right.
template <class Visit>
void forEachAttribute(std::string_view text, const Visit& visit) {
  QuoteFinder quotes(text);
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!isWordChar(text[pos])) {
      ++pos;
      continue;
    }
    std::size_t nameEnd = pos;
    while (nameEnd < text.size() && isWordChar(text[nameEnd])) ++nameEnd;
    std::size_t at = skipJsSpace(text, nameEnd);
    if (at < text.size() && text[at] == '=') {
      at = skipJsSpace(text, at + 1);
      if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        const std::size_t close = quotes.next(text[at], at + 1);
        if (close != std::string_view::npos) {
          visit(text.substr(pos, nameEnd - pos), text.substr(at + 1, close - at - 1));
          pos = close + 1;
          continue;
        }
      }
    }
    // A match that fails at the start of a name fails at every later point of it.
    pos = nameEnd;
  }
}

// A "<", an optional "/", a name and everything up to the first ">" after it.
struct Tag {
  bool closing;
  std::string_view name;
  std::string_view attrText;
};

// Visits the tags of the text from left to right; a "<" not followed by a name starts none.
template <class Visit>
void forEachTag(std::string_view text, const Visit& visit) {
  std::size_t pos = 0;
  while (true) {
    const std::size_t open = text.find('<', pos);
    if (open == std::string_view::npos) return;
    std::size_t nameStart = open + 1;
    const bool closing = nameStart < text.size() && text[nameStart] == '/';
    if (closing) ++nameStart;
    if (nameStart >= text.size() || !isNameStart(text[nameStart])) {
      pos = open + 1;
      continue;
    }
    std::size_t nameEnd = nameStart + 1;
    while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
    const std::size_t close = text.find('>', nameEnd);
    // Without a ">" after this tag's name, no later tag has one either.
    if (close == std::string_view::npos) return;
    visit({closing, text.substr(nameStart, nameEnd - nameStart),
           text.substr(nameEnd, close - nameEnd)});
    pos = close + 1;
  }
}

// The character that the reference at the text's start stands for, with the reference's length;
// {'&', 1} when none of the four starts there.
std::pair<char, std::size_t> referenceAt(std::string_view text) {
  static constexpr std::pair<std::string_view, char> references[] = {
      {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
  // The four differ in their second character.
  for (const auto& [reference, replacement] : references) {
    if (text.size() > 1 && text[1] == reference[1]) {
      if (text.starts_with(reference)) return {replacement, reference.size()};
      break;
    }
  }
  return {'&', 1};
}

// The raw text itself when it holds no reference; else the text resolved into `scratch`, whose
// capacity is kept.
std::string_view unescaped(std::string_view raw, std::string& scratch) {
  std::size_t amp = raw.find('&');
  if (amp == std::string_view::npos) return raw;
  scratch.clear();
  std::size_t pos = 0;
  for (; amp != std::string_view::npos; amp = raw.find('&', pos)) {
    scratch.append(raw, pos, amp - pos);
    const auto [character, length] = referenceAt(raw.substr(amp));
    scratch += character;
    pos = amp + length;
  }
  scratch.append(raw, pos);
  return scratch;
}

}  // namespace

std::string unescapeAttr(std::string_view raw) {
  std::string scratch;
  return std::string(unescaped(raw, scratch));
}

std::size_t ConfigEngine::parseXml(std::string_view text) {
  std::string withoutComments;
  std::string withoutSections;
  // Both kinds of section open with "<!": most documents have neither.
  const std::string_view stripped =
      text.find("<!") == std::string_view::npos
          ? text
          : removeSections(removeSections(text, "<!--", "-->", withoutComments), "<![CDATA[", "]]>",
                           withoutSections);
  std::size_t count = 0;
  std::vector<ElementName> path;  // the open elements, outermost first
  ClaimChain chain;
  std::string scratch;
  forEachTag(stripped, [&](const Tag& tag) {
    if (tag.closing) {
      if (!path.empty()) path.pop_back();
      return;
    }
    path.push_back({tag.name, FastTextHash()(tag.name)});
    index_->chainOf(path, chain);
    forEachAttribute(tag.attrText, [&](std::string_view name, std::string_view raw) {
      if (name == "Action") return;
      count += readAttribute(chain, name, raw, scratch);
    });
    if (endsEmptyElement(tag.attrText)) path.pop_back();
  });
  return count;
}

std::size_t ConfigEngine::readAttribute(const ClaimChain& claims, std::string_view name,
                                        std::string_view raw, std::string& scratch) {
  if (const ControlDef* c = index_->firstClaim(claims, name, FastTextHash()(name))) {
    if (c->noXml) return 0;
    const std::string_view value = unescaped(raw, scratch);
    set(c->key, c->invert.value_or(false) ? (value == "0" ? "1" : "0") : value);
    return 1;
  }
  const std::string_view value = unescaped(raw, scratch);
  const std::vector<const ControlDef*>* fields = maskControls(name);
  const std::optional<double> number = fields == nullptr ? std::nullopt : numericValue(value);
  if (!number) {
    set(name, value);
    return 1;
  }
  const std::uint32_t pattern = toUint32(*number);
  for (const ControlDef* c : *fields) {
    const std::uint32_t shift = static_cast<std::uint32_t>(c->maskShift.value_or(0)) & 31;
    const std::uint32_t mask = static_cast<std::uint32_t>(c->maskBits.value_or(1));
    set(c->key, std::to_string((pattern >> shift) & mask));
  }
  return fields->size();
}

const ControlDef* ConfigEngine::findVirtual(std::string_view path, std::string_view attr) const {
  ClaimChain chain;
  index_->chainOf(elementNames(path), chain);
  return index_->firstClaim(chain, attr, FastTextHash()(attr));
}

}  // namespace varnello

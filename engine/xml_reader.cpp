// parseXml: a device document read into the store, leniently and in time linear in its length.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/byte_words.h"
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
  while (end > 0) {
    // A printable ASCII character, the common last one, is no white space.
    const char last = attrText[end - 1];
    if (last > 0x20 && last < 0x7F) break;
    const std::size_t length = jsSpaceBefore(attrText, end);
    if (length == 0) break;
    end -= length;
  }
  return end > 0 && attrText[end - 1] == '/';
}

// A `name = "value"` or `name = 'value'` of a tag's attribute text, with whether the raw value
// holds an "&".
struct Attribute {
  std::string_view name;
  std::string_view raw;
  bool referenced;
};

// The position of the first `quote` at or after `pos`, or npos; sets `referenced` when an
// "&" comes before it.
std::size_t closingQuote(std::string_view text, std::size_t pos, char quote, bool& referenced) {
  using namespace byte_words;
  while (pos + 8 <= text.size()) {
    const std::uint64_t marked =
        equalTo(load(text.data() + pos), quote) | equalTo(load(text.data() + pos), '&');
    if (marked == 0) {
      pos += 8;
      continue;
    }
    pos += firstMarked(marked);
    if (text[pos] == quote) return pos;
    referenced = true;
    ++pos;
  }
  for (; pos < text.size(); ++pos) {
    if (text[pos] == quote) return pos;
    referenced |= text[pos] == '&';
  }
  return std::string_view::npos;
}

// Visits every attribute of a tag's attribute text, left to right.
template <class Visit>
void forEachAttribute(std::string_view text, const Visit& visit) {
  // Once a search for a quote fails, every later one for that quote in this text fails too.
  bool noDouble = false;
  bool noSingle = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!isWordChar(text[pos])) {
      ++pos;
      continue;
    }
    const std::size_t nameEnd = wordCharsEnd(text, pos + 1);
    std::size_t at = skipJsSpace(text, nameEnd);
    if (at < text.size() && text[at] == '=') {
      at = skipJsSpace(text, at + 1);
      const char quote = at < text.size() ? text[at] : '\0';
      bool* exhausted = quote == '"' ? &noDouble : quote == '\'' ? &noSingle : nullptr;
      if (exhausted != nullptr && !*exhausted) {
        bool referenced = false;
        const std::size_t close = closingQuote(text, at + 1, quote, referenced);
        if (close != std::string_view::npos) {
          visit(Attribute{{text.data() + pos, nameEnd - pos},
                          {text.data() + at + 1, close - at - 1},
                          referenced});
          pos = close + 1;
          continue;
        }
        *exhausted = true;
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
    const std::size_t nameEnd = nameCharsEnd(text, nameStart + 1);
    const std::size_t close = text.find('>', nameEnd);
    // Without a ">" after this tag's name, no later tag has one either.
    if (close == std::string_view::npos) return;
    visit({closing,
           {text.data() + nameStart, nameEnd - nameStart},
           {text.data() + nameEnd, close - nameEnd}});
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
  std::size_t pos = raw.find('&');
  if (pos == std::string_view::npos) return raw;
  // A resolved text is never longer than the raw one.
  scratch.resize(raw.size());
  std::memcpy(scratch.data(), raw.data(), pos);
  char* out = scratch.data() + pos;
  while (pos < raw.size()) {
    if (raw[pos] != '&') {
      *out++ = raw[pos++];
      continue;
    }
    const auto [character, length] = referenceAt(raw.substr(pos));
    *out++ = character;
    pos += length;
  }
  return {scratch.data(), static_cast<std::size_t>(out - scratch.data())};
}

}  // namespace

std::string unescapeAttr(std::string_view raw) {
  std::string scratch;
  return std::string(unescaped(raw, scratch));
}

namespace {

// The reader's side of the store: a control's entry is looked up once per document and then
// set by its index. Control keys are the schema's texts, which outlive the engine.
class ReadStore {
 public:
  ReadStore(ValueMap& values, const SchemaIndex& index)
      : values_(values), index_(index), entries_(index.controls.size(), unknown) {}

  void setControl(std::uint32_t number, std::string_view value) {
    std::size_t& entry = entries_[number];
    if (entry == unknown) {
      const IndexedControl& c = index_.controls[number];
      entry = values_.indexAt(c.key, c.keyHash, KeyText::lasting);
    }
    values_.setAt(entry, value);
  }
  void setName(std::string_view name, std::size_t hash, std::string_view value) {
    values_.setAt(values_.indexAt(name, hash, KeyText::copied), value);
  }

 private:
  static constexpr std::size_t unknown = static_cast<std::size_t>(-1);
  ValueMap& values_;
  const SchemaIndex& index_;
  std::vector<std::size_t> entries_;  // by control: its entry in the store, once known
};

// The tags of a document read one after the other into the store, counting the assignments.
class DocumentReader {
 public:
  DocumentReader(ValueMap& values, const SchemaIndex& index)
      : index_(index), store_(values, index) {}

  void read(const Tag& tag) {
    if (tag.closing) {
      close();
      return;
    }
    const std::size_t from = levels_.empty() ? 0 : levels_.back();
    levels_.push_back(matches_.size());
    index_.stepMatches(matches_, from, {tag.name, FastTextHash()(tag.name)}, chain_);
    forEachAttribute(tag.attrText, [&](const Attribute& attribute) {
      if (attribute.name != "Action") count_ += read(attribute);
    });
    if (endsEmptyElement(tag.attrText)) close();
  }
  std::size_t count() const { return count_; }

 private:
  void close() {
    if (levels_.empty()) return;
    matches_.resize(levels_.back());
    levels_.pop_back();
  }
  std::size_t read(const Attribute& attribute) {
    const std::size_t hash = FastTextHash()(attribute.name);
    const std::string_view value =
        attribute.referenced ? unescaped(attribute.raw, scratch_) : attribute.raw;
    if (const std::uint32_t* number = index_.firstClaim(chain_, attribute.name, hash)) {
      const IndexedControl& c = index_.controls[*number];
      if (c.unwritten) return 0;
      store_.setControl(*number, c.inverted ? (value == "0" ? "1" : "0") : value);
      return 1;
    }
    const std::uint32_t* list = index_.maskOf.find(0, attribute.name, hash);
    const std::optional<double> number = list == nullptr ? std::nullopt : numericValue(value);
    if (!number) {
      store_.setName(attribute.name, hash, value);
      return 1;
    }
    const std::uint32_t pattern = toUint32(*number);
    const std::vector<std::uint32_t>& fields = index_.maskMembers[*list];
    for (const std::uint32_t field : fields) {
      const IndexedControl& c = index_.controls[field];
      char digits[10];
      const char* end =
          std::to_chars(digits, digits + sizeof digits, (pattern >> c.maskShift) & c.maskBits).ptr;
      store_.setControl(field, std::string_view(digits, end - digits));
    }
    return fields.size();
  }

  const SchemaIndex& index_;
  ReadStore store_;
  // The matches of the open elements, outermost first, and where each element's matches begin.
  std::vector<std::uint32_t> matches_;
  std::vector<std::size_t> levels_;
  ClaimChain chain_;     // the claimed tails of the current element's path
  std::string scratch_;  // the unescaped value, where it differs from the raw one
  std::size_t count_ = 0;
};

}  // namespace

std::size_t ConfigEngine::parseXml(std::string_view text) {
  std::string withoutComments;
  std::string withoutSections;
  // Both kinds of section open with "<!": most documents have neither, and most have no "!",
  // which one fast search of a single character finds.
  const bool sections =
      text.find('!') != std::string_view::npos && text.find("<!") != std::string_view::npos;
  const std::string_view stripped =
      !sections ? text
                : removeSections(removeSections(text, "<!--", "-->", withoutComments), "<![CDATA[",
                                 "]]>", withoutSections);
  // Room for the keys of a document of this system's kind, some 30 bytes an attribute, up to
  // one key a written control.
  values_.reserve(values_.size() + std::min(index_->writtenControls, stripped.size() / 24));
  DocumentReader reader(values_, *index_);
  forEachTag(stripped, [&](const Tag& tag) { reader.read(tag); });
  return reader.count();
}

const ControlDef* ConfigEngine::findVirtual(std::string_view path, std::string_view attr) const {
  ClaimChain chain;
  index_->chainOf(elementNames(path), chain);
  const std::uint32_t* number = index_->firstClaim(chain, attr, FastTextHash()(attr));
  return number == nullptr ? nullptr : index_->controls[*number].def;
}

}  // namespace varnello

#include "schema/json.h"

#include <nlohmann/json.hpp>

#include <string_view>

#include "text/utf8.h"

namespace varnello {

namespace {

// Writes the compact JSON text straight into one string, in the form of nlohmann's compact
// dump: the page's start waits for this text, and building a document first costs it many times
// over (allocations for every value and key).
class Writer {
 public:
  std::string take() { return std::move(out_); }

  Writer& raw(std::string_view text) {
    out_ += text;
    return *this;
  }

  // Valid UTF-8 is copied with the escapes the dump writes; any other text goes through the
  // dump itself, which replaces what is invalid, so no text stops the writer.
  Writer& string(std::string_view text) {
    if (!isWellFormedUtf8(text)) return raw(Json(std::string(text)).dump(-1, ' ', false, replace));
    out_ += '"';
    std::size_t plain = 0;  // start of the characters not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
      out_.append(text, plain, i - plain);
      escape(text[i]);
      plain = i + 1;
    }
    out_.append(text, plain);
    out_ += '"';
    return *this;
  }

  Writer& key(std::string_view name) {
    out_ += first_ ? "" : ",";
    first_ = false;
    return string(name).raw(":");
  }

  Writer& open(char bracket) {
    out_ += bracket;
    first_ = true;
    return *this;
  }

  Writer& close(char bracket) {
    out_ += bracket;
    first_ = false;
    return *this;
  }

  // Starts the next element of an array.
  Writer& item() {
    out_ += first_ ? "" : ",";
    first_ = false;
    return *this;
  }

 private:
  using Json = nlohmann::ordered_json;
  static constexpr auto replace = Json::error_handler_t::replace;

  // A quote, a backslash or a control character, as the dump writes it.
  void escape(char ch) {
    static constexpr std::string_view named = "\"\\\b\f\n\r\t";
    static constexpr std::string_view letters = "\"\\bfnrt";
    if (const std::size_t at = named.find(ch); at != std::string_view::npos) {
      out_ += '\\';
      out_ += letters[at];
      return;
    }
    const auto byte = static_cast<unsigned char>(ch);
    static constexpr char hex[] = "0123456789abcdef";
    out_ += "\\u00";
    out_ += hex[byte >> 4];
    out_ += hex[byte & 0xF];
  }

  std::string out_;
  bool first_ = true;
};

void optionsJson(Writer& w, const std::vector<OptionDef>& options) {
  w.open('[');
  for (const OptionDef& option : options) {
    w.item().open('{').key("v").string(option.v).key("l").string(option.l).close('}');
  }
  w.close(']');
}

// Every field the control has, the optional ones only when present.
void controlJson(Writer& w, const ControlDef& c) {
  w.open('{').key("key").string(c.key).key("label").string(c.label);
  w.key("labelEn").string(c.labelEn).key("kind").string(kindName(c.kind)).key("options");
  optionsJson(w, c.options);
  w.key("dv").string(c.dv).key("group").string(c.group).key("groupEn").string(c.groupEn);
  if (c.channel) w.key("channel").raw(std::to_string(*c.channel));
  if (c.xmlPath) w.key("xmlPath").string(*c.xmlPath);
  if (c.xmlAttr) w.key("xmlAttr").string(*c.xmlAttr);
  if (c.maskField) w.key("maskField").string(*c.maskField);
  if (c.maskShift) w.key("maskShift").raw(std::to_string(*c.maskShift));
  if (c.maskBits) w.key("maskBits").raw(std::to_string(*c.maskBits));
  if (c.invert) w.key("invert").raw(*c.invert ? "true" : "false");
  if (c.optionsEn) {
    w.key("optionsEn");
    optionsJson(w, *c.optionsEn);
  }
  if (c.noXml) w.key("noXml").raw("true");
  w.close('}');
}

void moduleJson(Writer& w, const ModuleDef& module) {
  w.open('{').key("key").string(module.key).key("label").string(module.label);
  w.key("labelEn").string(module.labelEn).key("subs").open('[');
  for (const PageRef& ref : module.subs) {
    w.item().open('{').key("id").string(ref.id).key("label").string(ref.label);
    w.key("labelEn").string(ref.labelEn).close('}');
  }
  w.close(']').close('}');
}

void pageJson(Writer& w, const PageDef& page) {
  w.open('{').key("id").string(page.id).key("desc").string(page.desc).key("controls").open('[');
  for (const ControlDef& c : page.controls) controlJson(w.item(), c);
  w.close(']').close('}');
}

void entryJson(Writer& w, const PageEntry& entry) {
  w.open('{').key("moduleKey").string(entry.moduleKey).key("moduleLabel").string(entry.moduleLabel);
  w.key("moduleLabelEn").string(entry.moduleLabelEn).key("id").string(entry.id);
  w.key("title").string(entry.title).key("titleEn").string(entry.titleEn);
  w.key("desc").string(entry.desc).key("controls").open('[');
  for (const ControlDef* c : entry.controls) controlJson(w.item(), *c);
  w.close(']').close('}');
}

}  // namespace

std::string schemaJson(const ParamSchema& schema) {
  Writer w;
  w.open('{').key("source").string(schema.source).key("generatedAt").string(schema.generatedAt);
  w.key("modules").open('[');
  for (const ModuleDef& module : schema.modules) moduleJson(w.item(), module);
  w.close(']').key("pageFields").open('[');
  for (const PageDef& page : schema.pageFields) pageJson(w.item(), page);
  // The element table's attribute names are unique, so each row is one member.
  w.close(']').key("fieldMap").open('{');
  for (const auto& [name, path] : schema.fieldMap.rows()) w.key(name).string(path);
  w.close('}').close('}');
  return w.take();
}

std::string pageListJson(const std::vector<PageEntry>& list) {
  Writer w;
  w.open('[');
  for (const PageEntry& entry : list) entryJson(w.item(), entry);
  w.close(']');
  return w.take();
}

}  // namespace varnello

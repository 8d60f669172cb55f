// The schema and the engine as the page sees them: one ES module of WebAssembly. Texts cross
// as UTF-8 and come back unchanged; no C++ exception crosses (the core is built without them).
// Every text, parameter or result, crosses through the browser's own encoder and decoder on
// views of the core's memory: the generated per-byte conversion costs several times what the
// C++ does with the documents, and reads a lone surrogate together with the unit after it.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "engine/engine.h"
#include "engine/format.h"
#include "schema/json.h"
#include "schema/merge.h"

namespace varnello {

namespace {

using emscripten::val;

// The text as a JavaScript string, a leading byte order mark kept.
val textOf(std::string_view utf8) {
  static const val decoder = [] {
    val options = val::object();
    options.set("ignoreBOM", true);
    return val::global("TextDecoder").new_(val("utf-8"), options);
  }();
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  return decoder.call<val>("decode", val(emscripten::typed_memory_view(utf8.size(), bytes)));
}

// The JavaScript string as UTF-8, encoded straight into the core's memory, into a buffer kept
// between calls (no character takes more than three bytes per UTF-16 unit), and copied out at
// its length. A lone surrogate becomes U+FFFD, as the page's own TextEncoder makes it; every
// text parameter crosses this way.
std::string utf8Of(const val& text) {
  static const val encoder = val::global("TextEncoder").new_();
  static std::string buffer;
  const val string = val::global("String")(text);
  const std::size_t room = string["length"].as<std::size_t>() * 3;
  if (buffer.size() < room) buffer.resize(room);
  auto* target = reinterpret_cast<unsigned char*>(buffer.data());
  const val result =
      encoder.call<val>("encodeInto", string, val(emscripten::typed_memory_view(room, target)));
  return buffer.substr(0, result["written"].as<std::size_t>());
}

// The page's engine, always over the merged schema.
class EditorEngine {
 public:
  val get(const val& key) const { return textOf(engine_.get(utf8Of(key))); }
  bool has(const val& key) const { return engine_.has(utf8Of(key)); }
  void set(const val& key, const val& value) { engine_.set(utf8Of(key), utf8Of(value)); }
  void unset(const val& key) { engine_.unset(utf8Of(key)); }
  void clear() { engine_.clear(); }
  unsigned dirtyCount() const { return static_cast<unsigned>(engine_.dirtyCount()); }
  val buildXml() const { return textOf(engine_.buildXml()); }
  unsigned parseXml(const val& text) {
    return static_cast<unsigned>(engine_.parseXml(utf8Of(text)));
  }

  val keys() const {
    val list = val::array();
    unsigned i = 0;
    for (const auto& entry : engine_.values()) list.set(i++, textOf(entry.first));
    return list;
  }

  // [key, value] pairs in store order.
  val snapshot() const {
    val list = val::array();
    unsigned i = 0;
    for (const auto& [key, value] : engine_.values()) {
      val pair = val::array();
      pair.set(0, textOf(key));
      pair.set(1, textOf(value));
      list.set(i++, pair);
    }
    return list;
  }

  // Takes the [key, value] pairs in their order; an entry that is not a pair of texts is
  // passed over, so no argument makes the call fail.
  void restore(const val& pairs) {
    ValueMap map;
    if (val::global("Array").call<bool>("isArray", pairs)) {
      const unsigned length = pairs["length"].as<unsigned>();
      for (unsigned i = 0; i < length; ++i) {
        const val pair = pairs[i];
        if (isTextPair(pair)) map.set(utf8Of(pair[0]), utf8Of(pair[1]));
      }
    }
    engine_.restore(map);
  }

 private:
  static bool isTextPair(const val& pair) {
    return val::global("Array").call<bool>("isArray", pair) && pair["length"].as<unsigned>() >= 2 &&
           pair[0].typeOf().as<std::string>() == "string" &&
           pair[1].typeOf().as<std::string>() == "string";
  }

  ConfigEngine engine_{mergedSchema()};
};

const std::string& mergedSchemaJson() {
  static const std::string json = schemaJson(mergedSchema());
  return json;
}

const std::string& pageListText() {
  static const std::string json = pageListJson(pageList());
  return json;
}

val formatText(const val& text) {
  return textOf(formatXml(utf8Of(text)));
}

}  // namespace

EMSCRIPTEN_BINDINGS(editor_core) {
  emscripten::function("mergedSchemaJson", &mergedSchemaJson);
  emscripten::function("pageListJson", &pageListText);
  emscripten::function("formatXml", &formatText);
  emscripten::class_<EditorEngine>("ConfigEngine")
      .constructor<>()
      .function("get", &EditorEngine::get)
      .function("has", &EditorEngine::has)
      .function("set", &EditorEngine::set)
      .function("unset", &EditorEngine::unset)
      .function("keys", &EditorEngine::keys)
      .function("clear", &EditorEngine::clear)
      .function("snapshot", &EditorEngine::snapshot)
      .function("restore", &EditorEngine::restore)
      .function("dirtyCount", &EditorEngine::dirtyCount)
      .function("buildXml", &EditorEngine::buildXml)
      .function("parseXml", &EditorEngine::parseXml);
}

}  // namespace varnello

// The schema and the engine as the page sees them: one ES module of WebAssembly. Texts cross
// as UTF-8 and come back unchanged; no C++ exception crosses (the core is built without them).
// The documents cross through the browser's own encoder and decoder on views of the core's
// memory: the generated per-byte conversion costs several times what the C++ does with them.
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
val textOf(const std::string& utf8) {
  static const val decoder = [] {
    val options = val::object();
    options.set("ignoreBOM", true);
    return val::global("TextDecoder").new_(val("utf-8"), options);
  }();
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  return decoder.call<val>("decode", val(emscripten::typed_memory_view(utf8.size(), bytes)));
}

// The JavaScript string as UTF-8, encoded straight into the core's memory: no character takes
// more than three bytes per UTF-16 unit.
std::string utf8Of(const val& text) {
  static const val encoder = val::global("TextEncoder").new_();
  const val string = val::global("String")(text);
  std::string out(string["length"].as<std::size_t>() * 3, '\0');
  auto* target = reinterpret_cast<unsigned char*>(out.data());
  const val result = encoder.call<val>("encodeInto", string,
                                       val(emscripten::typed_memory_view(out.size(), target)));
  out.resize(result["written"].as<std::size_t>());
  return out;
}

// The page's engine, always over the merged schema.
class EditorEngine {
 public:
  std::string get(const std::string& key) const { return engine_.get(key); }
  bool has(const std::string& key) const { return engine_.has(key); }
  void set(const std::string& key, const std::string& value) { engine_.set(key, value); }
  void unset(const std::string& key) { engine_.unset(key); }
  void clear() { engine_.clear(); }
  unsigned dirtyCount() const { return static_cast<unsigned>(engine_.dirtyCount()); }
  val buildXml() const { return textOf(engine_.buildXml()); }
  unsigned parseXml(const val& text) {
    return static_cast<unsigned>(engine_.parseXml(utf8Of(text)));
  }

  val keys() const {
    val list = val::array();
    unsigned i = 0;
    for (const auto& entry : engine_.values()) list.set(i++, std::string(entry.first));
    return list;
  }

  // [key, value] pairs in store order.
  val snapshot() const {
    val list = val::array();
    unsigned i = 0;
    for (const auto& [key, value] : engine_.values()) {
      val pair = val::array();
      pair.set(0, std::string(key));
      pair.set(1, value);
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
        if (isTextPair(pair)) map.set(pair[0].as<std::string>(), pair[1].as<std::string>());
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

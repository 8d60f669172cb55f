// The schema and the engine as the page sees them: one ES module of WebAssembly. Texts cross
// as UTF-8 and come back unchanged (wasm/texts.h); no C++ exception crosses (the core is built
// without them).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "engine/engine.h"
#include "engine/format.h"
#include "schema/json.h"
#include "schema/merge.h"
#include "wasm/texts.h"

namespace varnello {

namespace {

using emscripten::val;

// The page's engine, always over the merged schema.
class EditorEngine {
 public:
  val get(const val& key) const { return textOf(engine_.get(PageText(key).view())); }
  bool has(const val& key) const { return engine_.has(PageText(key).view()); }
  void set(const val& key, const val& value) {
    engine_.set(PageText(key).view(), PageText(value).view());
  }
  void unset(const val& key) { engine_.unset(PageText(key).view()); }
  void clear() { engine_.clear(); }
  unsigned dirtyCount() const { return static_cast<unsigned>(engine_.dirtyCount()); }
  val buildXml() const { return textOf(engine_.buildXml()); }
  unsigned parseXml(const val& text) {
    return static_cast<unsigned>(engine_.parseXml(PageText(text).view()));
  }

  val keys() const {
    TextList list;
    for (const auto& entry : engine_.values()) list.add(entry.first);
    return list.strings();
  }

  // [key, value] pairs in store order.
  val snapshot() const {
    TextList list;
    for (const auto& [key, value] : engine_.values()) {
      list.add(key);
      list.add(value);
    }
    return list.pairs();
  }

  // Takes the [key, value] pairs in their order; an entry that is not a pair of texts is
  // passed over, so no argument makes the call fail.
  void restore(const val& pairs) { engine_.restore(pageValues(pairs)); }

 private:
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
  return textOf(formatXml(PageText(text).view()));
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

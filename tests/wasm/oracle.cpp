// The native engine's answers for the WebAssembly comparison: reads cases as JSON on standard
// input and prints, for each, what buildXml, formatXml and parseXml give over mergedSchema.
//   {"stores": [[[key, value], ...], ...], "documents": [text, ...]}
// gives
//   {"stores": [{"pairs", "xml", "formatted"}, ...], "documents": [{"count", "pairs", "xml",
//   "formatted"}, ...]}
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/format.h"
#include "schema/merge.h"

namespace {

using nlohmann::json;
using varnello::ConfigEngine;

json pairsOf(const ConfigEngine& engine) {
  json pairs = json::array();
  for (const auto& [key, value] : engine.values()) pairs.push_back({key, value});
  return pairs;
}

json written(const json& store) {
  ConfigEngine engine(varnello::mergedSchema());
  for (const auto& pair : store) engine.set(pair[0].get<std::string>(), pair[1].get<std::string>());
  const std::string xml = engine.buildXml();
  return {{"pairs", pairsOf(engine)}, {"xml", xml}, {"formatted", varnello::formatXml(xml)}};
}

json read(const std::string& text) {
  ConfigEngine engine(varnello::mergedSchema());
  const std::size_t count = engine.parseXml(text);
  return {{"count", count},
          {"pairs", pairsOf(engine)},
          {"xml", engine.buildXml()},
          {"formatted", varnello::formatXml(text)}};
}

}  // namespace

int main() {
  const json cases = json::parse(std::cin, nullptr, false);
  if (cases.is_discarded()) {
    std::cerr << "oracle: the input is not JSON\n";
    return 1;
  }
  json answers = {{"stores", json::array()}, {"documents", json::array()}};
  for (const auto& store : cases.value("stores", json::array())) {
    answers["stores"].push_back(written(store));
  }
  for (const auto& text : cases.value("documents", json::array())) {
    answers["documents"].push_back(read(text.get<std::string>()));
  }
  std::cout << answers.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  return 0;
}

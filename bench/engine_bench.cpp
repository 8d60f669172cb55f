// The engine's hot paths: buildXml and formatXml with every control stored, parseXml of large
// and hostile documents, each document also parsed by pugixml for a ratio printed at the end.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/format.h"
#include "schema/merge.h"

namespace varnello {
namespace {

// A value of the control's kind: the first real choice, a switched-on toggle, a number, a text.
std::string sampleValue(const ControlDef& c) {
  if (c.kind == ControlKind::Select && c.options.size() > 1) return c.options[1].v;
  if (c.kind == ControlKind::Toggle) return "1";
  if (c.kind == ControlKind::Number) return "12";
  return "文本 text & \"quoted\"";
}

ConfigEngine& everyControlStored() {
  static ConfigEngine engine = [] {
    ConfigEngine filled(mergedSchema());
    for (const auto& page : mergedSchema().pageFields) {
      for (const auto& c : page.controls) filled.set(c.key, sampleValue(c));
    }
    return filled;
  }();
  return engine;
}

// The document of every control, then elements of unclaimed attributes, to at least `size`.
std::string documentOf(std::size_t size) {
  const std::string full = everyControlStored().buildXml();
  const std::size_t bodyStart = full.find('\n') + 1;
  const std::string body = full.substr(bodyStart, full.rfind("</VariCfgSec>") - bodyStart);
  std::string xml = "<VariCfgSec Action=\"DEVICE_SET\">\n";
  for (int block = 0; xml.size() < size; ++block) {
    xml += body;
    xml += "  <stExtra_" + std::to_string(block % 50);
    for (int i = 0; i < 8; ++i) {
      xml += " uiFD_Extra" + std::to_string(block % 200) + "_" + std::to_string(i) + "=\"" +
             std::to_string(block * i) + "\"";
    }
    xml += " />\n";
  }
  return xml + "</VariCfgSec>\n";
}

// One megabyte of input aimed at searches that rescan: unclosed comments and tags, long names,
// deep nesting with an attribute at every level.
std::string hostileDocument(int kind) {
  const std::size_t size = 1 << 20;
  std::string xml;
  while (xml.size() < size) {
    switch (kind) {
      case 0:
        xml += "<!--<![CDATA[<a b=\"";
        break;
      case 1:
        xml += "<stMainStream x='1' y=\"2";
        break;
      case 2:
        xml += "<stVideoPara uiFD_DisableVideo=\"0\" aaaaaaaaaaaaaaaaaaaaaaaaaaaa>";
        break;
      default:
        xml += std::string(4096, 'w') + "=" + std::string(4096, 'v');
    }
  }
  return "<r " + xml + ">";
}

void BM_BuildXml(benchmark::State& state) {
  const ConfigEngine& engine = everyControlStored();
  for (auto _ : state) benchmark::DoNotOptimize(engine.buildXml());
  state.counters["controls"] = static_cast<double>(engine.dirtyCount());
}
BENCHMARK(BM_BuildXml);

void BM_FormatXml(benchmark::State& state) {
  const std::string xml = everyControlStored().buildXml();
  for (auto _ : state) benchmark::DoNotOptimize(formatXml(xml));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_FormatXml);

// The documents that parseXml and pugixml both read: the export of every control, and 1 MB.
const std::string& benchDocument(std::int64_t which) {
  static const std::string exported = everyControlStored().buildXml();
  static const std::string large = documentOf(1 << 20);
  return which == 0 ? exported : large;
}

void BM_ParseXml(benchmark::State& state) {
  const std::string& xml = benchDocument(state.range(0));
  for (auto _ : state) {
    ConfigEngine engine(mergedSchema());
    benchmark::DoNotOptimize(engine.parseXml(xml));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ParseXml)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PugiXml(benchmark::State& state) {
  const std::string& xml = benchDocument(state.range(0));
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(xml.data(), xml.size()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PugiXml)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ParseHostile(benchmark::State& state) {
  const std::string xml = hostileDocument(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ConfigEngine engine(mergedSchema());
    benchmark::DoNotOptimize(engine.parseXml(xml));
    benchmark::DoNotOptimize(formatXml(xml));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ParseHostile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Prints the runs as usual and keeps their times, for the ratio lines after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void printRatios() const {
    for (const char* arg : {"large:0", "large:1"}) {
      const auto ours = times_.find(std::string("BM_ParseXml/") + arg);
      const auto pugi = times_.find(std::string("BM_PugiXml/") + arg);
      if (ours == times_.end() || pugi == times_.end()) continue;
      std::cout << "parseXml of " << benchDocument(arg[6] - '0').size() << " bytes takes "
                << ours->second / pugi->second << " times as long as pugixml\n";
    }
  }

 private:
  std::map<std::string, double> times_;
};

// `engine_bench --documents=DIR` writes the two parsed documents there, for the WebAssembly
// benchmark to read the same bytes, and runs nothing.
bool writeDocuments(int argc, char** argv) {
  const std::string_view flag = "--documents=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with(flag)) continue;
    const std::string dir(arg.substr(flag.size()));
    std::ofstream(dir + "/exported.xml", std::ios::binary) << benchDocument(0);
    std::ofstream(dir + "/large.xml", std::ios::binary) << benchDocument(1);
    return true;
  }
  return false;
}

}  // namespace
}  // namespace varnello

int main(int argc, char** argv) {
  if (varnello::writeDocuments(argc, argv)) return 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  varnello::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}

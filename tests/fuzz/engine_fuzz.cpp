// libFuzzer target: any bytes through parseXml, the document written from what it read, read
// and written again to the same document, and formatXml of both. Sanitizers report memory and
// undefined-behaviour faults; the run's time limit catches reading that is not linear in the
// input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/format.h"
#include "schema/merge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  varnello::ConfigEngine engine(varnello::mergedSchema());
  const std::size_t count = engine.parseXml(text);
  if (count < engine.dirtyCount()) __builtin_trap();  // every stored key was counted
  const std::string xml = engine.buildXml();
  varnello::ConfigEngine reader(varnello::mergedSchema());
  reader.parseXml(xml);
  // Write, read, write is a fixed point, but for the root alone: it reads as an empty store,
  // which writes nothing.
  const std::string again = reader.buildXml();
  if (again != xml && !(again.empty() && xml == "<VariCfgSec Action=\"DEVICE_SET\" />\n")) {
    __builtin_trap();
  }
  (void)varnello::formatXml(text);
  (void)varnello::formatXml(xml);
  return 0;
}

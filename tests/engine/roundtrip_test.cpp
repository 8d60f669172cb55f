// Write then read: random stores come back except exactly where the reader's rules say.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/engine.h"
#include "engine/numeric.h"
#include "schema/merge.h"
#include "tests/engine/fixture.h"

namespace varnello {
namespace {

using Values = std::map<std::string, std::string>;
using Target = std::pair<std::string, std::string>;  // element path below the root, attribute

// The path control that claims the attribute at the path or its longest claimed tail: the
// last such control in schema order.
const ControlDef* claimant(const ParamSchema& schema, std::string path, const std::string& attr) {
  while (true) {
    const ControlDef* found = nullptr;
    for (const auto& page : schema.pageFields) {
      for (const auto& c : page.controls) {
        if (!c.maskField && c.xmlPath == path && c.xmlAttr == attr) found = &c;
      }
    }
    const std::size_t slash = path.find('/');
    if (found != nullptr || slash == std::string::npos) return found;
    path.erase(0, slash + 1);
  }
}

// What the reader gives back for a store, from the exceptions to an exact round trip.
Values expectedBack(const ConfigEngine& engine, const ParamSchema& schema) {
  std::map<Target, std::string> written;
  std::map<std::string, std::uint32_t> patterns;
  for (const auto& [key, value] : engine.values()) {
    auto found = engine.ctrlByKey().find(key);
    const ControlDef* c = found == engine.ctrlByKey().end() ? nullptr : found->second;
    if (c != nullptr && c->noXml) continue;
    if (c != nullptr && c->maskField) {
      const std::uint32_t shift = c->maskShift.value_or(0), mask = c->maskBits.value_or(1);
      const std::uint32_t bits = toUint32(numericValue(value).value_or(0));
      std::uint32_t& pattern = patterns[*c->maskField];
      pattern = (pattern & ~(mask << shift)) | ((bits & mask) << shift);
    } else if (c != nullptr && c->xmlAttr) {
      written[{*c->xmlPath, *c->xmlAttr}] = c->invert ? (value == "1" ? "0" : "1") : value;
    } else if (!engine.byMaskField().contains(key)) {
      written[{engine.nodeOfValue(key), std::string(key)}] = value;
    }
  }
  Values back;
  for (const auto& [target, value] : written) {
    const ControlDef* c = claimant(schema, target.first, target.second);
    if (c == nullptr) {
      back[target.second] = value;
    } else if (!c->noXml) {
      back[c->key] = c->invert ? (value == "0" ? "1" : "0") : value;
    }
  }
  for (const auto& [field, pattern] : patterns) {
    for (const ControlDef* c : engine.byMaskField().at(field)) {
      const std::uint32_t shift = c->maskShift.value_or(0), mask = c->maskBits.value_or(1);
      back[c->key] = std::to_string((pattern >> shift) & mask);
    }
  }
  return back;
}

const std::string valuePool[] = {
    "",    "0",      "1",    "2",    "-1",   "15",     "16",       "abc",      "a&b",  "<x>",
    "'q'", "\"dq\"", "&lt;", "中文", "😀",    " 3 ",    "0x1F",     "1e3",      "a\tb", "x\ny",
    "]]>", "<!--",   "-->",  "1.9",  "-0x1", "\u00a0", "Infinity", "&amp;lt;",
};
const std::string unknownKeys[] = {"uiAccOffStopRecCh", "fooBar", "ucFD_TZAdjust", "strFD_User",
                                   "ucFD_FrameRate__sub"};
const std::string maskNames[] = {"uiFD_VideoMode", "uiFD_VideoFmt", "ucFD_RunMode"};

void roundTrips(const ParamSchema& schema, unsigned seed) {
  std::vector<std::string> keys(std::begin(unknownKeys), std::end(unknownKeys));
  for (const auto& page : schema.pageFields) {
    for (const auto& c : page.controls) keys.push_back(c.key);
  }
  std::mt19937 random(seed);
  auto pick = [&](const auto& pool) { return pool[random() % std::size(pool)]; };
  for (int round = 0; round < 300; ++round) {
    ConfigEngine engine(schema);
    const int size = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < size; ++i) {
      if (random() % 10 == 0) {
        engine.set(pick(maskNames), "not a number");
      } else {
        engine.set(pick(keys), pick(valuePool));
      }
    }
    const Values expected = expectedBack(engine, schema);
    ConfigEngine reader(schema);
    const std::string xml = engine.buildXml();
    reader.parseXml(xml);
    Values back;
    for (const auto& [key, value] : reader.values()) back.emplace(key, value);
    ASSERT_EQ(back, expected) << xml;
    // Read back in document order, the store writes the same document again.
    ASSERT_EQ(reader.buildXml(), xml);
  }
}

TEST(RoundTrip, FixtureSchema) {
  roundTrips(testing::fixtureSchema(), 1);
}

TEST(RoundTrip, MergedSchema) {
  roundTrips(mergedSchema(), 2);
}

}  // namespace
}  // namespace varnello

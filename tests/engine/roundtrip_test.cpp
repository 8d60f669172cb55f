// Write then read: chosen stores give the documents written out below and come back as the
// reader's rules say; random stores, written, read and written again, give the same document.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "schema/merge.h"
#include "tests/engine/fixture.h"

namespace varnello {
namespace {

using Store = std::vector<std::pair<std::string, std::string>>;
using Values = std::map<std::string, std::string>;

// Every attribute of the document as "element path @ name = value", in document order.
std::vector<std::string> attributesOf(const std::string& xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_string(xml.c_str());
  EXPECT_TRUE(parsed) << parsed.description() << "\n" << xml;
  std::vector<std::string> result;
  auto walk = [&](auto&& self, const pugi::xml_node& node, const std::string& path) -> void {
    for (const pugi::xml_attribute& a : node.attributes()) {
      result.push_back(path + " @ " + a.name() + " = " + a.value());
    }
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() == pugi::node_element) self(self, child, path + "/" + child.name());
    }
  };
  walk(walk, document.document_element(), document.document_element().name());
  return result;
}

struct Case {
  const char* name;
  Store store;
  std::string document;  // as a device writes it, without the root
  Values back;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class RoundTripCases : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTripCases, WritesTheDocumentAndReadsBack) {
  const Case& c = GetParam();
  ConfigEngine engine(mergedSchema());
  for (const auto& [key, value] : c.store) engine.set(key, value);
  const std::string xml = engine.buildXml();
  const std::string expected = "<VariCfgSec Action=\"DEVICE_SET\">" + c.document + "</VariCfgSec>";
  EXPECT_EQ(attributesOf(xml), attributesOf(expected)) << xml;
  ConfigEngine reader(mergedSchema());
  reader.parseXml(xml);
  Values back;
  for (const auto& [key, value] : reader.values()) back.emplace(key, value);
  EXPECT_EQ(back, c.back) << xml;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, RoundTripCases,
    ::testing::Values(
        Case{"EscapedTextAtItsPath",
             {{"__chnname_7", "a&b<\"'>中"}},
             "<stChnOSD><stChnOSDPara><VChn_7 strFD_ChnName=\"a&amp;b&lt;&quot;&apos;&gt;中\"/>"
             "</stChnOSDPara></stChnOSD>",
             {{"__chnname_7", "a&b<\"'>中"}}},
        // Written inverted: "1" as "0", anything else as "1"; read back inverted again.
        Case{"InvertedToggles",
             {{"__vid_7", "1"}, {"__aud_7", "abc"}},
             "<stMainStream><stVideoPara><VChn_7 uiFD_DisableVideo=\"0\" uiFD_DisableAudio=\"1\"/>"
             "</stVideoPara></stMainStream>",
             {{"__vid_7", "1"}, {"__aud_7", "0"}}},
        // 3 + (15 << 28); 16 keeps no bit of a four-bit field. Every field of the mask comes back.
        Case{"BitFieldsOfOneMask",
             {{"__cam_0", "3"}, {"__cam_7", "15"}, {"__cam_1", "16"}},
             "<stMainStream uiFD_VideoFmt=\"4026531843\"/>",
             {{"__cam_0", "3"},
              {"__cam_1", "0"},
              {"__cam_2", "0"},
              {"__cam_3", "0"},
              {"__cam_4", "0"},
              {"__cam_5", "0"},
              {"__cam_6", "0"},
              {"__cam_7", "15"}}},
        Case{"BitFieldsAtTheirPath",
             {{"__aibase_testmode", "1"}, {"__aibase_fastboot", "1"}},
             "<stAIModules ucFD_RunMode=\"5\"/>",
             {{"__aibase_testmode", "1"}, {"__aibase_nomd5", "0"}, {"__aibase_fastboot", "1"}}},
        // Neither an unwritten control nor a mask's own name is written.
        Case{"NothingWritten", {{"__sub_res_ro", "D1"}, {"uiFD_VideoMode", "5"}}, "", {}},
        // A plain control at its element-table row, unknown names at theirs or in stBaseInfo.
        Case{"PlainAndUnknownNames",
             {{"uiFD_BitRate", "512"}, {"fooBar", "x"}, {"uiAccOffStopRecCh", "3"}},
             "<stSubStream uiFD_BitRate=\"512\"/><stBaseInfo fooBar=\"x\"/>"
             "<stPower uiAccOffStopRecCh=\"3\"/>",
             {{"uiFD_BitRate", "512"}, {"fooBar", "x"}, {"uiAccOffStopRecCh", "3"}}},
        // An unknown name written where a control writes comes back as that control.
        Case{"UnknownNameAtAControlsPlace",
             {{"strFD_ExtDeviceNo", "12345"}},
             "<stBaseInfo strFD_ExtDeviceNo=\"12345\"/>",
             {{"__zud2_devNo", "12345"}}}),
    [](const auto& each) { return std::string(each.param.name); });

const std::string valuePool[] = {
    "",    "0",      "1",    "2",    "-1",   "15",     "16",       "abc",      "a&b",  "<x>",
    "'q'", "\"dq\"", "&lt;", "中文", "😀",    " 3 ",    "0x1F",     "1e3",      "a\tb", "x\ny",
    "]]>", "<!--",   "-->",  "1.9",  "-0x1", "\u00a0", "Infinity", "&amp;lt;",
};
const std::string unknownKeys[] = {"uiAccOffStopRecCh", "fooBar", "ucFD_TZAdjust", "strFD_User",
                                   "ucFD_FrameRate__sub"};
const std::string maskNames[] = {"uiFD_VideoMode", "uiFD_VideoFmt", "ucFD_RunMode"};

// Read back in document order, the store writes the same document again; the root alone reads
// as an empty store, which writes nothing.
void rewritesTheSame(const ParamSchema& schema, unsigned seed) {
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
    const std::string xml = engine.buildXml();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
    ConfigEngine reader(schema);
    reader.parseXml(xml);
    const bool bare = xml == "<VariCfgSec Action=\"DEVICE_SET\" />\n";
    ASSERT_EQ(reader.buildXml(), bare ? "" : xml);
  }
}

TEST(RoundTrip, FixtureSchema) {
  rewritesTheSame(testing::fixtureSchema(), 1);
}

TEST(RoundTrip, MergedSchema) {
  rewritesTheSame(mergedSchema(), 2);
}

}  // namespace
}  // namespace varnello

// buildXml: the worked example to the letter and the rules of order, bits and escaping.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/xml_element.h"
#include "schema/merge.h"
#include "tests/engine/examples.h"
#include "tests/engine/fixture.h"

namespace varnello {
namespace {

using testing::fixtureSchema;

using Store = std::vector<std::pair<std::string, std::string>>;

std::string written(const Store& store) {
  ConfigEngine engine(fixtureSchema());
  for (const auto& [key, value] : store) engine.set(key, value);
  return engine.buildXml();
}

std::string rootWith(std::string_view lines) {
  return "<VariCfgSec Action=\"DEVICE_SET\">\n" + std::string(lines) + "</VariCfgSec>\n";
}

// The worked example holds on the fixture and on the program's own schema alike.
class WorkedExample : public ::testing::TestWithParam<const ParamSchema& (*)()> {};

TEST_P(WorkedExample, ToTheLetter) {
  ConfigEngine engine(GetParam()());
  for (const auto& [key, value] : testing::writerStore) engine.set(key, std::string(value));
  EXPECT_EQ(engine.buildXml(), testing::writerDocument);
  EXPECT_EQ(engine.buildCommand(), testing::writerDocument);
  EXPECT_EQ(engine.buildQrPayload(), testing::writerDocument);
}

INSTANTIATE_TEST_SUITE_P(Schemas, WorkedExample, ::testing::Values(&fixtureSchema, &mergedSchema));

TEST(Writer, EmptyStoreGivesEmptyText) {
  EXPECT_EQ(written({}), "");
}

struct Case {
  const char* name;
  Store store;
  std::string lines;  // the lines inside the root; "-" for the root alone
};

class WriterCases : public ::testing::TestWithParam<Case> {};

TEST_P(WriterCases, WritesDocument) {
  const Case& c = GetParam();
  const std::string expected =
      c.lines == "-" ? "<VariCfgSec Action=\"DEVICE_SET\" />\n" : rootWith(c.lines);
  EXPECT_EQ(written(c.store), expected);
}

const std::string vchn0 = "  <stMainStream>\n    <stVideoPara>\n      <VChn_0 ";
const std::string vchnEnd = " />\n    </stVideoPara>\n  </stMainStream>\n";

INSTANTIATE_TEST_SUITE_P(
    Rules, WriterCases,
    ::testing::Values(
        Case{"OnlyUnwritten", {{"__sub_res_ro", "D1"}}, "-"},
        Case{"OnlyMaskNameNotNumber", {{"ucFD_RunMode", "abc"}}, "-"},
        Case{"NibblesReduced",
             {{"__cam_1", "16"}, {"__cam_2", "-1"}},
             "  <stMainStream uiFD_VideoFmt=\"3840\" />\n"},
        Case{"TopNibblePrintsUnsigned",
             {{"__cam_7", "15"}},
             "  <stMainStream uiFD_VideoFmt=\"4026531840\" />\n"},
        Case{"EmptyAndLettersGiveZeroBits",
             {{"__pal_3", ""}, {"__pal_4", "x"}},
             "  <stMainStream uiFD_VideoMode=\"0\" />\n"},
        Case{"LaterBitValueReplacesEarlier",
             {{"__pal_0", "1"}, {"__pal_0", "0"}, {"__pal_2", "0x1"}},
             "  <stMainStream uiFD_VideoMode=\"4\" />\n"},
        Case{"InvertOne", {{"__vid_0", "1"}}, vchn0 + "uiFD_DisableVideo=\"0\"" + vchnEnd},
        Case{"InvertZero", {{"__vid_0", "0"}}, vchn0 + "uiFD_DisableVideo=\"1\"" + vchnEnd},
        Case{"InvertEmpty", {{"__vid_0", ""}}, vchn0 + "uiFD_DisableVideo=\"1\"" + vchnEnd},
        Case{"InvertFromOverride",
             {{"__aibase_sendpic", "1"}},
             "  <stAIModules ucFD_NoSendPic=\"0\" />\n"},
        Case{"ApostropheAndLineFeedAsTheyAre",
             {{"strFD_LicensePlate", "it's\na<b>"}},
             "  <stCarInfo strFD_LicensePlate=\"it's\na&lt;b&gt;\" />\n"},
        Case{"UnknownKeyOnBaseInfo", {{"fooBar", "1"}}, "  <stBaseInfo fooBar=\"1\" />\n"},
        Case{"UnknownKeyOnItsRow",
             {{"uiAccOffStopRecCh", "3"}},
             "  <stPower uiAccOffStopRecCh=\"3\" />\n"},
        Case{"PlainKeyOnItsRow",
             {{"ucFD_EncodeMode", "1"}},
             "  <stSubStream ucFD_EncodeMode=\"1\" />\n"},
        Case{"StoredAgainKeepsOrder",
             {{"ucFD_TimeZone", "1"}, {"ucFD_GpsSTFlag", "1"}, {"ucFD_TimeZone", "2"}},
             "  <stBaseInfo ucFD_TimeZone=\"2\" ucFD_GpsSTFlag=\"1\" />\n"},
        Case{"SameAttributeOnTwoElements",
             {{"__fps_0", "25"}, {"ucFD_FrameRate", "10"}},
             vchn0 + "ucFD_FrameRate=\"25\"" + vchnEnd +
                 "  <stSubStream ucFD_FrameRate=\"10\" />\n"},
        Case{"SharedTargetFirstPlaceLastValue",
             {{"__gb_stream", "1"}, {"ucFD_Enable", "0"}},
             "  <stGB28181 ucFD_Enable=\"0\" />\n"},
        Case{"MaskAfterOwnAttributes",
             {{"__pal_2", "1"}, {"ucFD_VideoMode", "1"}},
             "  <stMainStream ucFD_VideoMode=\"1\" uiFD_VideoMode=\"4\" />\n"},
        // Two mask attributes of one element, in the store order of their first bit-field
        // controls either way round, never by their names.
        Case{"MasksInStoreOrderModeFirst",
             {{"__pal_0", "1"}, {"__cam_0", "3"}, {"__pal_1", "1"}},
             "  <stMainStream uiFD_VideoMode=\"3\" uiFD_VideoFmt=\"3\" />\n"},
        Case{"MasksInStoreOrderFmtFirst",
             {{"__cam_0", "3"}, {"__pal_0", "1"}, {"__cam_1", "1"}},
             "  <stMainStream uiFD_VideoFmt=\"19\" uiFD_VideoMode=\"1\" />\n"},
        Case{"MaskOnlyElementFollowsOthers",
             {{"__aibase_nomd5", "1"}, {"ucFD_TimeZone", "3"}},
             "  <stBaseInfo ucFD_TimeZone=\"3\" />\n  <stAIModules ucFD_RunMode=\"2\" />\n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Writer, UnsetThenSetMovesToTheEnd) {
  ConfigEngine engine(fixtureSchema());
  engine.set("ucFD_TimeZone", "1");
  engine.set("ucFD_GpsSTFlag", "0");
  engine.unset("ucFD_TimeZone");
  engine.set("ucFD_TimeZone", "1");
  EXPECT_EQ(engine.buildXml(),
            rootWith("  <stBaseInfo ucFD_GpsSTFlag=\"0\" ucFD_TimeZone=\"1\" />\n"));
}

TEST(XmlElement, EscapeIndentChildOfSerialize) {
  EXPECT_EQ(escapeAttr("&lt; \"q\" <a> 'b' &"), "&amp;lt; &quot;q&quot; &lt;a&gt; 'b' &amp;");
  EXPECT_EQ(indentOf(0), "");
  EXPECT_EQ(indentOf(3), "      ");
  XmlElement root{"r", {}, {}};
  childOf(root, "a/b").attrs.set("x", "1");
  childOf(root, "c");
  childOf(root, "a").attrs.set("y", "2");
  EXPECT_EQ(&childOf(root, "a/b"), &childOf(childOf(root, "a"), "b"));
  EXPECT_EQ(serialize(root, 1),
            "  <r>\n    <a y=\"2\">\n      <b x=\"1\" />\n    </a>\n    <c />\n  </r>\n");
}

}  // namespace
}  // namespace varnello

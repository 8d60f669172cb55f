// parseXml, findVirtual and unescapeAttr: the worked examples and the lenient reading rules.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/xml_reader.h"
#include "schema/merge.h"
#include "tests/engine/examples.h"
#include "tests/engine/fixture.h"

namespace varnello {
namespace {

using testing::fixtureSchema;

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs pairs(const ConfigEngine& engine) {
  Pairs result;
  for (const auto& [key, value] : engine.values()) result.emplace_back(key, value);
  return result;
}

// The worked examples hold on the fixture and on the program's own schema alike.
class ReaderExamples : public ::testing::TestWithParam<const ParamSchema& (*)()> {};

TEST_P(ReaderExamples, WorkedExampleCountsKeysAndWritesBack) {
  ConfigEngine engine(GetParam()());
  EXPECT_EQ(engine.parseXml(testing::readerDocument), 11u);
  Pairs expected;
  for (int n = 0; n < 8; ++n) expected.emplace_back("__pal_" + std::to_string(n), "1");
  expected.emplace_back("foo", "1");
  expected.emplace_back("strFD_LicensePlate", "a&lt;b");
  expected.emplace_back("ucFD_RunMode", "abc");
  EXPECT_EQ(pairs(engine), expected);
  EXPECT_EQ(engine.buildXml(),
            "<VariCfgSec Action=\"DEVICE_SET\">\n"
            "  <stBaseInfo foo=\"1\" />\n"
            "  <stCarInfo strFD_LicensePlate=\"a&amp;lt;b\" />\n"
            "  <stMainStream uiFD_VideoMode=\"255\" />\n"
            "</VariCfgSec>\n");
}

TEST_P(ReaderExamples, WriterExampleReadsBackWithSixteenKeys) {
  ConfigEngine engine(GetParam()());
  EXPECT_EQ(engine.parseXml(testing::writerDocument), 16u);
  EXPECT_EQ(engine.dirtyCount(), 16u);
  EXPECT_EQ(engine.get("__vid_0"), "0");
  EXPECT_EQ(engine.get("__pal_1"), "1");
  EXPECT_EQ(engine.get("__pal_0"), "0");
  EXPECT_EQ(engine.get("__aibase_nomd5"), "0");
  EXPECT_EQ(engine.get("strFD_LicensePlate"), "A&B \"7\"");
}

INSTANTIATE_TEST_SUITE_P(Schemas, ReaderExamples, ::testing::Values(&fixtureSchema, &mergedSchema));

struct Case {
  const char* name;
  std::string document;
  std::size_t count;
  Pairs stored;
};

class ReaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(ReaderCases, CountsAndStores) {
  const Case& c = GetParam();
  ConfigEngine engine(fixtureSchema());
  EXPECT_EQ(engine.parseXml(c.document), c.count);
  EXPECT_EQ(pairs(engine), c.stored);
}

Pairs palBits(std::string_view bits) {
  Pairs result;
  for (std::size_t n = 0; n < bits.size(); ++n) {
    result.emplace_back("__pal_" + std::to_string(n), std::string(1, bits[n]));
  }
  return result;
}

const std::string vchn = "<VariCfgSec><stMainStream><stVideoPara>";

INSTANTIATE_TEST_SUITE_P(
    Rules, ReaderCases,
    ::testing::Values(
        Case{"NoTags", "just text, no tags & < >", 0, {}},
        Case{"OnlyRootAction", "<VariCfgSec Action=\"DEVICE_SET\" />", 0, {}},
        Case{"SameAttributeTwice", "<r><stBaseInfo a=\"1\" a=\"2\"/></r>", 2, {{"a", "2"}}},
        Case{"UnclaimedOnTwoElements", "<r><x a=\"1\"/><y a=\"2\"/></r>", 2, {{"a", "2"}}},
        Case{"EmptyMaskValue", "<r><stMainStream uiFD_VideoMode=\"\"/></r>", 8,
             palBits("00000000")},
        Case{"HexMaskWithBlanks", "<r><stMainStream uiFD_VideoMode=\" 0x3 \"/></r>", 8,
             palBits("11000000")},
        Case{"NibbleMask",
             "<r><stMainStream uiFD_VideoFmt=\"18\"/></r>",
             8,
             {{"__cam_0", "2"},
              {"__cam_1", "1"},
              {"__cam_2", "0"},
              {"__cam_3", "0"},
              {"__cam_4", "0"},
              {"__cam_5", "0"},
              {"__cam_6", "0"},
              {"__cam_7", "0"}}},
        Case{"InvertZero", vchn + "<VChn_5 uiFD_DisableVideo=\"0\"/>", 1, {{"__vid_5", "1"}}},
        Case{"InvertOthers",
             vchn + "<VChn_1 uiFD_DisableVideo=\"1\"/><VChn_2 uiFD_DisableVideo=\"2\"/>" +
                 "<VChn_3 uiFD_DisableVideo=\"\"/>",
             3,
             {{"__vid_1", "0"}, {"__vid_2", "0"}, {"__vid_3", "0"}}},
        Case{"UnwrittenNotCounted", "<r><stSubStream ucFD_Hidden=\"1\"/></r>", 0, {}},
        Case{"PlainKeyOnAnyElement",
             "<r><stGSensor ucFD_TimeZone=\"5\"/></r>",
             1,
             {{"ucFD_TimeZone", "5"}}},
        Case{"PathControlClaimsBeforePlain",
             vchn + "<VChn_0 ucFD_FrameRate=\"25\"/></stVideoPara></stMainStream>" +
                 "<stSubStream ucFD_FrameRate=\"10\"/>",
             2,
             {{"__fps_0", "25"}, {"ucFD_FrameRate", "10"}}},
        Case{"SharedTargetFillsLater",
             "<r><stGB28181 ucFD_Enable=\"1\"/></r>",
             1,
             {{"__gb_stream", "1"}}},
        Case{"SingleQuotesKeepDoubleQuote",
             "<r><stCarInfo strFD_LicensePlate='say \"hi\"'/></r>",
             1,
             {{"strFD_LicensePlate", "say \"hi\""}}},
        Case{"CommentAndCdataNotRead",
             "<r><!-- <stBaseInfo a=\"1\"/> --><![CDATA[<stBaseInfo b=\"2\"/>]]>"
             "<stBaseInfo c=\"3\"/></r>",
             1,
             {{"c", "3"}}},
        Case{"CommentNeedsCloseAfterOpening",
             "<r><!--><x a=\"1\"/>--><y b=\"2\"/></r>",
             1,
             {{"b", "2"}}},
        Case{"UnclosedCommentHidesNothing",
             "<r><x a=\"1\"/><!-- <y b=\"2\"/></r>",
             2,
             {{"a", "1"}, {"b", "2"}}},
        Case{"LineBreakInValueStays", "<r><x a=\"one\ntwo\"/></r>", 1, {{"a", "one\ntwo"}}},
        Case{"RawGreaterThanEndsTag",
             "<r><x a=\"1\" b=\"2>3\" c=\"4\"/><y d=\"5\"/></r>",
             2,
             {{"a", "1"}, {"d", "5"}}},
        Case{"SpacesAroundEquals", "<r><x a = \"1\" b\t=\n'2'/></r>", 2, {{"a", "1"}, {"b", "2"}}},
        Case{"BrokenAttributesPassedOver",
             "<r><x =\"0\" a b=c d=\"1\" e=\"2/></r>",
             1,
             {{"d", "1"}}},
        Case{"PrefixedNameAndDeclarations",
             "<!DOCTYPE r><?pi x=\"1\"?><ns:r><stCarInfo strFD_LicensePlate=\"p\"/></ns:r>",
             1,
             {{"strFD_LicensePlate", "p"}}},
        Case{"EmptyElementWithBlanksAfterSlash",
             "<r><stMainStream / \n><stVideoPara><VChn_4 uiFD_DisableAudio=\"0\"/>",
             1,
             {{"uiFD_DisableAudio", "0"}}},
        Case{"ClosingPopsWhateverItsName",
             "<stMainStream><stVideoPara><x></y><VChn_0 uiFD_DisableVideo=\"0\"/></a></a></a>"
             "</a><stCarInfo strFD_LicensePlate=\"p\"/>",
             2,
             {{"__vid_0", "1"}, {"strFD_LicensePlate", "p"}}},
        Case{"ClaimedPathBeginsAgainInside",
             "<stMainStream><stMainStream><stVideoPara><VChn_0 uiFD_DisableVideo=\"0\"/>"
             "</stVideoPara></stMainStream><stVideoPara><stMainStream><stVideoPara>"
             "<VChn_1 uiFD_DisableVideo=\"1\"/>",
             2,
             {{"__vid_0", "1"}, {"__vid_1", "0"}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Reader, KeysAlreadyStoredKeepTheirPlace) {
  ConfigEngine engine(fixtureSchema());
  engine.set("a", "old");
  engine.set("b", "keep");
  EXPECT_EQ(engine.parseXml("<r><x c=\"3\" a=\"new\"/></r>"), 2u);
  EXPECT_EQ(pairs(engine), (Pairs{{"a", "new"}, {"b", "keep"}, {"c", "3"}}));
}

TEST(Reader, UnclaimedAttributesGoBackToTheirRowOrBaseInfo) {
  ConfigEngine engine(fixtureSchema());
  EXPECT_EQ(engine.parseXml("<r><stGSensor zzz=\"1\" uiAccOffStopRecCh=\"3\"/></r>"), 2u);
  EXPECT_EQ(engine.buildXml(),
            "<VariCfgSec Action=\"DEVICE_SET\">\n"
            "  <stBaseInfo zzz=\"1\" />\n"
            "  <stPower uiAccOffStopRecCh=\"3\" />\n"
            "</VariCfgSec>\n");
}

TEST(Reader, UnescapesOnceLeftToRight) {
  const std::pair<std::string, std::string> cases[] = {
      {"&quot;&lt;&gt;&amp;", "\"<>&"},
      {"&amp;lt;", "&lt;"},
      {"&amp;amp;", "&amp;"},
      {"&apos;&#60;&#x3C;&nbsp;", "&apos;&#60;&#x3C;&nbsp;"},
      {"&&lt;&", "&<&"},
      {"&lt", "&lt"},
      {"中文😀&gt;", "中文😀>"},
  };
  for (const auto& [raw, value] : cases) EXPECT_EQ(unescapeAttr(raw), value) << raw;
}

TEST(Reader, FindVirtualTriesFullPathThenShorterTails) {
  ConfigEngine engine(fixtureSchema());
  const ControlDef* vid =
      engine.findVirtual("stMainStream/stVideoPara/VChn_0", "uiFD_DisableVideo");
  ASSERT_NE(vid, nullptr);
  EXPECT_EQ(vid->key, "__vid_0");
  EXPECT_EQ(engine.findVirtual("A/B/stMainStream/stVideoPara/VChn_0", "uiFD_DisableVideo"), vid);
  EXPECT_EQ(engine.findVirtual("A/stCarInfo", "strFD_LicensePlate")->key, "strFD_LicensePlate");
  EXPECT_EQ(engine.findVirtual("stVideoPara/VChn_0", "uiFD_DisableVideo"), nullptr);
  EXPECT_EQ(engine.findVirtual("stSubStream", "ucFD_FrameRate"), nullptr);
  EXPECT_EQ(engine.findVirtual(std::string(100000, 'a') + "/stCarInfo", "strFD_LicensePlate")->key,
            "strFD_LicensePlate");
}

}  // namespace
}  // namespace varnello

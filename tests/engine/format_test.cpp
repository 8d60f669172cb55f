// formatXml: the worked example and the wrapping rule's edges.
#include <gtest/gtest.h>

#include "engine/format.h"
#include "tests/engine/examples.h"

namespace varnello {
namespace {

TEST(Format, WorkedExampleWrapsLinesTwoAndFive) {
  EXPECT_EQ(formatXml(testing::writerDocument),
            "<VariCfgSec Action=\"DEVICE_SET\">\n"
            "  <stBaseInfo ucFD_TimeZone=\"20\"\n"
            "              ucFD_GpsSTFlag=\"0\" />\n"
            "  <stMainStream uiFD_VideoMode=\"2\">\n"
            "    <stVideoPara>\n"
            "      <VChn_0 uiFD_DisableVideo=\"1\"\n"
            "              ucFD_Resolution=\"5\" />\n"
            "    </stVideoPara>\n"
            "  </stMainStream>\n"
            "  <stCarInfo strFD_LicensePlate=\"A&amp;B &quot;7&quot;\" />\n"
            "  <stAIModules ucFD_RunMode=\"5\" />\n"
            "</VariCfgSec>\n");
}

struct Case {
  const char* name;
  std::string text;
  std::string formatted;  // "=" when the text stays unchanged
};

class FormatCases : public ::testing::TestWithParam<Case> {};

TEST_P(FormatCases, Formats) {
  const Case& c = GetParam();
  EXPECT_EQ(formatXml(c.text), c.formatted == "=" ? c.text : c.formatted);
}

// `<a bbbbbb="1" c="2" />` padded to a trimmed length of `length` by the first value.
std::string tagOfLength(std::size_t length, std::string_view filler = "x") {
  const std::size_t base = std::string_view("<a b=\"\" c=\"2\" />").size();
  std::string value;
  for (std::size_t i = base; i < length; ++i) value += filler;
  return "<a b=\"" + value + "\" c=\"2\" />";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FormatCases,
    ::testing::Values(
        Case{"Empty", "", "="}, Case{"FortyFourStays", "  " + tagOfLength(44) + "\n", "="},
        Case{"FortyFiveWraps", "  " + tagOfLength(45) + "\n",
             "  <a b=\"" + std::string(29, 'x') + "\"\n     c=\"2\" />\n"},
        Case{"ChineseCountsOneUnit", tagOfLength(44, "中"), "="},
        Case{"BeyondBmpCountsTwo", "<a b=\"" + std::string(26, 'x') + "😀\" c=\"2\" />", "="},
        Case{"BeyondBmpWrapsAtFortyFive", "<a b=\"" + std::string(27, 'x') + "😀\" c=\"2\" />",
             "<a b=\"" + std::string(27, 'x') + "😀\"\n   c=\"2\" />"},
        Case{"StartTagEndsWithBracket",
             "<stMainStream ucFD_VideoMode=\"1\" ucFD_VolumeIn=\"3\" uiFD_VideoMode=\"4\">\n"
             "  <stVideoPara>\n",
             "<stMainStream ucFD_VideoMode=\"1\"\n"
             "              ucFD_VolumeIn=\"3\"\n"
             "              uiFD_VideoMode=\"4\">\n"
             "  <stVideoPara>\n"},
        Case{"OneAttributeStays",
             "<stCarInfo strFD_LicensePlate=\"" + std::string(60, 'x') + "\" />\n", "="},
        Case{"ClosingLineStays", "</stMainStream a=\"" + std::string(40, 'x') + "\" b=\"1\">\n",
             "="},
        Case{"ContinuedValueStays",
             "<a b=\"first line of a value\nsecond line\" c=\"" + std::string(40, 'x') + "\" />",
             "="},
        Case{"NoSpaceAfterName", "<a/ b=\"" + std::string(40, 'x') + "\" c=\"2\">", "="},
        Case{"SingleQuotesDoNotCount", "<a b='" + std::string(40, 'x') + "' c=\"2\" />", "="},
        Case{"TabIndentKept", "\t\t<ab c=\"" + std::string(40, 'x') + "\" d=\"2\"/>",
             "\t\t<ab c=\"" + std::string(40, 'x') + "\"\n\t\t    d=\"2\" />"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace varnello

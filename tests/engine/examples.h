// The stores and documents of the engine's worked examples.
#pragma once

#include <string_view>

namespace varnello::testing {

// The store of the writer's example, in store order.
inline constexpr std::pair<std::string_view, std::string_view> writerStore[] = {
    {"ucFD_TimeZone", "20"},
    {"__pal_1", "1"},
    {"__vid_0", "0"},
    {"__res_0", "5"},
    {"strFD_LicensePlate", "A&B \"7\""},
    {"__aibase_testmode", "1"},
    {"__aibase_fastboot", "1"},
    {"ucFD_GpsSTFlag", "0"},
};

inline constexpr std::string_view writerDocument =
    "<VariCfgSec Action=\"DEVICE_SET\">\n"
    "  <stBaseInfo ucFD_TimeZone=\"20\" ucFD_GpsSTFlag=\"0\" />\n"
    "  <stMainStream uiFD_VideoMode=\"2\">\n"
    "    <stVideoPara>\n"
    "      <VChn_0 uiFD_DisableVideo=\"1\" ucFD_Resolution=\"5\" />\n"
    "    </stVideoPara>\n"
    "  </stMainStream>\n"
    "  <stCarInfo strFD_LicensePlate=\"A&amp;B &quot;7&quot;\" />\n"
    "  <stAIModules ucFD_RunMode=\"5\" />\n"
    "</VariCfgSec>\n";

// The reader's example: a hand-edited document of another root with a wrapper element.
inline constexpr std::string_view readerDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- edited by hand -->\n"
    "<Config Action=\"DEVICE_SET\">\n"
    "  <Unit>\n"
    "    <stMainStream uiFD_VideoMode=\"255\" foo='1' />\n"
    "    <stCarInfo strFD_LicensePlate=\"a&amp;lt;b\" Action=\"x\"/>\n"
    "  </Wrong>\n"
    "  <stAIModules ucFD_RunMode=\"abc\"/>\n"
    "</Config>\n";

}  // namespace varnello::testing

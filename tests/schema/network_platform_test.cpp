// The network and registration platform modules after the merge: counts, targets and texts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "schema/merge.h"
#include "tests/schema/lookup.h"

namespace varnello {
namespace {

using testing::moduleControls;
using testing::pageDef;
using testing::pageEntry;
using testing::Target;
using testing::targetOf;

// !c.invert is true only when no invert value is present, so a control with an explicit invert of
// false is not counted as a path target either.
bool isPathTarget(const ControlDef& c) {
  return targetOf(c) == Target::Path && !c.invert;
}

// All 21 network controls must write to one of five elements, and every platform control must be
// an uninverted path target.
TEST(NetworkPlatform, ModuleCounts) {
  const auto network = moduleControls("network");
  const auto platform = moduleControls("platform");
  EXPECT_EQ(network.size(), 21u);
  EXPECT_EQ(platform.size(), 92u);
  const std::set<std::string> networkElements = {"stNetWorkMode", "stMobileGNet", "stWifi",
                                                 "stWifiAp", "stLocalEth0"};
  for (const ControlDef* c : network) {
    SCOPED_TRACE(c->key);
    EXPECT_TRUE(isPathTarget(*c));
    EXPECT_FALSE(c->channel.has_value());
    // value_or("") turns a missing path into a failed membership check instead of an exception.
    EXPECT_TRUE(networkElements.contains(c->xmlPath.value_or("")));
  }
  std::size_t channelControls = 0;
  for (const ControlDef* c : platform) {
    SCOPED_TRACE(c->key);
    EXPECT_TRUE(isPathTarget(*c));
    if (c->channel) ++channelControls;
  }
  EXPECT_EQ(channelControls, 8u);
  // The row counts tie in with the next test. Network's 21 override rows cover its 21 controls.
  // Platform has 84 rows plus 8 channel controls with their own target, which makes 92.
  EXPECT_EQ(base::networkModule.xmlTargets.size(), 21u);
  EXPECT_EQ(base::platformModule.xmlTargets.size(), 84u);
  for (const base::Module* module : {&base::networkModule, &base::platformModule}) {
    EXPECT_TRUE(module->maskTargets.empty());
    EXPECT_TRUE(module->noXmlKeys.empty());
    EXPECT_TRUE(module->labelOverrides.empty());
  }
  // These are positions in the merged module order, so inserting a module before them shifts both
  // indices.
  EXPECT_EQ(mergedSchema().modules[3].key, "network");
  EXPECT_EQ(mergedSchema().modules[4].key, "platform");
}

// Only the channel controls carry a target of their own, and none of them has an override row.
TEST(NetworkPlatform, OwnTargetsOnlyOnChannelControls) {
  // This checks the module tables before the merge: each control has either a target of its own or
  // an override row, never both and never neither.
  for (const base::Module* module : {&base::networkModule, &base::platformModule}) {
    std::set<std::string_view> overridden;
    for (const auto& row : module->xmlTargets) overridden.insert(row.key);
    for (const auto& page : module->pages) {
      for (const auto& c : page.controls) {
        SCOPED_TRACE(c.key);
        // A target of its own is one whose attribute or mask field is non-empty.
        const bool own = !c.target.xmlAttr.empty() || !c.target.maskField.empty();
        EXPECT_EQ(own, c.channel != base::noChannel);
        EXPECT_NE(own, overridden.contains(c.key));
      }
    }
  }
}

// Keys of the form name__tag take their attribute from the part before the double underscore, so
// the suffix never reaches the written attribute.
TEST(NetworkPlatform, SectionSuffixIsNotWritten) {
  const std::set<std::string> tags = {"gnet", "ap", "gat", "mqtt", "xf", "ftp"};
  std::map<std::string, int> perTag;
  for (std::string_view module : {"network", "platform"}) {
    for (const ControlDef* c : moduleControls(module)) {
      // Searching from position 1 skips a leading "__". For "strFD_SSID__ap" the match is at 10,
      // the tag is "ap" and the attribute is "strFD_SSID".
      const std::size_t at = c->key.find("__", 1);
      // Keys that start with "__" are internal names and are skipped even if they contain a later
      // "__".
      if (c->key.starts_with("__") || at == std::string::npos) continue;
      const std::string tag = c->key.substr(at + 2);
      SCOPED_TRACE(c->key);
      EXPECT_TRUE(tags.contains(tag));
      // xmlAttr is an optional string; an absent attribute compares unequal and fails the check.
      EXPECT_EQ(c->xmlAttr, c->key.substr(0, at));
      ++perTag[tag];
    }
  }
  // These 26 suffixed keys must be all there are; an unexpected tag also fails the check above.
  const std::map<std::string, int> expected = {{"gnet", 1},  {"ap", 4}, {"gat", 7},
                                               {"mqtt", 10}, {"xf", 2}, {"ftp", 2}};
  EXPECT_EQ(perTag, expected);
}

// Expects a specific control at a fixed index of a page, together with its texts, default and
// written path.
struct Spot {
  std::string_view page;
  std::size_t index;
  std::string_view key;
  ControlKind kind;
  std::string_view label;
  std::string_view labelEn;
  std::string_view groupEn;
  std::string_view dv;
  std::string_view xmlPath;
  std::string_view xmlAttr;
};

// Several keys differ from the attribute they write. For example, __zud2_devNo writes
// strFD_ExtDeviceNo in stBaseInfo, and __808_2_phone writes into stCarInfo1.
constexpr Spot spots[] = {
    {"netmode", 3, "usFD_GPSInterval", ControlKind::Number, "位置发送间隔(0~1800 秒)",
     "Position report interval (0-1800 s)", "", "10", "stNetWorkMode", "usFD_GPSInterval"},
    {"gnet", 3, "strFD_UserName", ControlKind::Text, "用户名", "Username", "", "bosk",
     "stMobileGNet", "strFD_UserName"},
    {"wifi", 7, "strFD_SSID__ap", ControlKind::Text, "网络名称 (SSID)", "Network name (SSID)",
     "AP hotspot mode", "MDVR-AP", "stWifiAp", "strFD_SSID"},
    {"wifi", 5, "ucFD_DhcpEnableFlag", ControlKind::Toggle, "DHCP", "DHCP", "Client mode", "1",
     "stWifi", "ucFD_DhcpEnableFlag"},
    {"lan", 0, "strFD_Mac", ControlKind::Text, "MAC 地址", "MAC address", "", "", "stLocalEth0",
     "strFD_Mac"},
    {"zud", 4, "__zud2_devNo", ControlKind::Text, "设备编号(5~12 位)", "Device ID(5-12 characters)",
     "Platform 2 (stCMS2)", "0073685", "stBaseInfo", "strFD_ExtDeviceNo"},
    {"p808", 12, "__808_2_phone", ControlKind::Text, "手机号(10~12 位数字)", "Phone (10-12 digits)",
     "Second JT808", "0073685", "stCarInfo1", "strFD_Phonenumber"},
    {"p808", 8, "__808_1_devNum", ControlKind::Text, "808 终端 ID（设备号）",
     "JT808 terminal ID (device ID)", "First JT808", "", "stCarInfo", "strFD_DeviceNum"},
    {"gb", 6, "ucFD_HBCnt", ControlKind::Number, "心跳超时次数(0~60 次)",
     "Heartbeat retries (0-60)", "Heartbeat", "3", "stGB28181", "ucFD_HBCnt"},
    {"gb", 17, "__gb_stream", ControlKind::Select, "缺省码流", "Default stream",
     "Protocol and media", "", "stGB28181", "ucFD_StreamType"},
    {"gb", 25, "__gb_chn_7", ControlKind::Text, "通道编码 ID", "Channel device ID", "", "",
     "stGB28181/stGB28181SubID/SUBDEVID_7", "strFD_LensId"},
    {"ttcms", 1, "__ttcms_port", ControlKind::Number, "端口", "Port", "Pass-through server", "8819",
     "stTTCMS", "usFD_Port"},
    {"ptt", 2, "__ptt_mcmode", ControlKind::Select, "对讲模式", "Intercom mode", "", "",
     "stReserve", "strReserve"},
    {"gat", 3, "usFD_ServerPort__gat", ControlKind::Text, "服务器端口", "Server port", "", "1400",
     "stGAT1400", "usFD_ServerPort"},
    {"gat", 0, "ucFD_Enable__gat", ControlKind::Toggle, "功能使能", "FunctionEnable", "", "0",
     "stGAT1400", "ucFD_Enable"},
    {"mqtt", 13, "__mq1_sub", ControlKind::Text, "订阅主题 SubTopic", "Subscribe topic (SubTopic)",
     "主题 2", "", "stMQTT/stMQTTTopic/TopicNum_1", "strFD_SubTopic"},
    {"xfrpc", 3, "ucFD_WebEnable", ControlKind::Toggle, "开启 Web 子域名映射",
     "Enable Web subdomain mapping", "", "1", "stXfrpc", "ucFD_WebEnable"},
    {"ftp", 2, "strFD_Pwd", ControlKind::Text, "密码", "Password", "", "mirsHolT", "stFtp",
     "strFD_Pwd"},
};

TEST(NetworkPlatform, SpotChecks) {
  for (const auto& spot : spots) {
    SCOPED_TRACE(spot.key);
    const auto& controls = pageDef(spot.page).controls;
    // This guards the index before subscripting; a failure ends the test.
    ASSERT_LT(spot.index, controls.size());
    const ControlDef& c = controls[spot.index];
    EXPECT_EQ(c.key, spot.key);
    EXPECT_EQ(c.kind, spot.kind);
    EXPECT_EQ(c.label, spot.label);
    EXPECT_EQ(c.labelEn, spot.labelEn);
    EXPECT_EQ(c.groupEn, spot.groupEn);
    EXPECT_EQ(c.dv, spot.dv);
    // xmlPath is optional, so a control with no path fails against any expected element.
    EXPECT_EQ(c.xmlPath, spot.xmlPath);
    EXPECT_EQ(c.xmlAttr, spot.xmlAttr);
  }
  // The channel on __gb_chn_7 is 7, matching the SUBDEVID_7 element in its path.
  EXPECT_EQ(pageDef("gb").controls[25].channel, 7);
  EXPECT_EQ(pageEntry("gnet").desc, "4/5G 拨号参数");
  EXPECT_EQ(pageEntry("zud").desc, "支持同时注册两个（stCMS / stCMS2）");
  EXPECT_EQ(pageEntry("ptt").desc, "按 PTT 类型联动：各家平台所需参数不同");
  EXPECT_EQ(pageEntry("gb").desc, "");
}

TEST(NetworkPlatform, GroupsInFirstOccurrenceOrder) {
  std::vector<std::string> groups;
  for (const auto& c : pageDef("gb").controls) {
    // A group is recorded only when it differs from the previous one and is not empty. A group
    // that reappears after another would be listed twice and fail the comparison.
    if (!c.group.empty() && (groups.empty() || groups.back() != c.group)) groups.push_back(c.group);
  }
  const std::vector<std::string> expected = {"基础连接", "心跳", "设备信息", "协议与媒体"};
  EXPECT_EQ(groups, expected);
}

TEST(NetworkPlatform, SpotChoices) {
  const ControlDef& registrations = pageDef("p808").controls[0];
  // Five entries including the leading empty choice; entry 4 has value "129".
  ASSERT_EQ(registrations.options.size(), 5u);
  EXPECT_EQ(registrations.options[4].v, "129");
  EXPECT_EQ(registrations.options[4].l, "开启所有 808");
  // optionsEn is dereferenced without a presence check; this control is a select, whose English
  // list the merge supplies.
  EXPECT_EQ((*registrations.optionsEn)[4].l, "Both JT808");
}

}  // namespace
}  // namespace varnello

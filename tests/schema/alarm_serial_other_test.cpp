// The alarm, serial and maintenance modules after the merge: page ends, module counts, exact
// rows, choices and targets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "schema/merge.h"
#include "tests/schema/lookup.h"

namespace varnello {
namespace {

using testing::control;
using testing::expectShown;
using testing::moduleControls;
using testing::pageDef;
using testing::pageEntry;
using testing::Target;
using testing::targetOf;

// The first and last stored control and the description of each page; their counts and places
// are in the page table of totals_test.cpp.
struct PageCase {
  // Page id, looked up both in the merged schema and in the page list; an id found in neither
  // makes the lookup throw std::out_of_range.
  std::string_view id;
  // An empty key means the page must have no stored controls at all; lastKey is then not read.
  std::string_view firstKey;
  std::string_view lastKey;
  std::string_view desc;
};

// Thirteen pages. "webpwd", "query" and "factory" have empty keys, so they are expected to be
// pages without stored controls. "query" still has a description, which shows that the description
// and the controls are checked independently.
constexpr PageCase pageCases[] = {
    {"alarmbasic", "uiFD_PreRecordTime", "ucFD_AlarmRecordType", "预录 / 延录 / 录像类型（一行）"},
    {"ioin", "__ali0_ucIOEnable", "__ali3_ucIONumber", ""},
    {"ioout", "__olo0_ucIOLevel", "__olo1_ucIOFunc", ""},
    {"adcin", "ucADC1Func", "ucADC2Func", "两路模拟量输入（ADC1 / ADC2）的功能选择"},
    {"speed", "ucFD_LowSpeedIsEnable", "usFD_RestTime", "每个功能块一行铺满"},
    {"temp", "__temp0_ucFD_LowTempEnable", "__temp1_fFD_HighTemp", ""},
    {"gsensor", "ucFD_AlarmEnable", "fFD_Swerve", ""},
    {"serial", "__ser0_ucFD_DataMode", "__ptzProto", "RS232 / RS485 / RS232Ex"},
    {"uirim", "ucFD_PWEnableFlag", "usFD_GuiTimeout", "区分管理员/普通用户 + UI 屏保时长"},
    {"webpwd", "", "", ""},
    {"devcmd", "usFD_HDAllocateFileSize", "usFD_PreAllocateFileSize",
     "清除录像 / 格式化 / 预分配大小 / 远程重启"},
    {"query", "", "", "按模块查询设备当前参数（DEVICE_QUERY）"},
    {"factory", "", "", ""},
};

// Each case is checked under its own trace, so a failure names the page id. The description comes
// from the page list entry, while the first and last keys come from the page's stored controls in
// the merged schema.
TEST(AlarmSerialOther, PageEndsAndDescriptions) {
  for (const PageCase& expected : pageCases) {
    SCOPED_TRACE(expected.id);
    // pageDef returns a reference into the function-static merged schema, so it stays valid for
    // the whole loop.
    const PageDef& page = pageDef(expected.id);
    EXPECT_EQ(pageEntry(expected.id).desc, expected.desc);
    // An empty firstKey skips the front/back checks, because front() and back() on an empty vector
    // are undefined.
    if (expected.firstKey.empty()) {
      EXPECT_TRUE(page.controls.empty());
      continue;
    }
    // This ASSERT returns from the whole test body, not just this iteration, so the remaining
    // pages go unchecked once one page unexpectedly has no controls.
    ASSERT_FALSE(page.controls.empty());
    EXPECT_EQ(page.controls.front().key, expected.firstKey);
    EXPECT_EQ(page.controls.back().key, expected.lastKey);
  }
}

// Per-module totals. With no bit fields expected, paths + plains + notWritten must add up to
// controls: alarm 57+2+0=59, serial 50+0+1=51, other 5+2+0=7.
struct ModuleCase {
  std::string_view key;
  // Count of stored controls over the module's pages, taken in navigation order by moduleControls.
  std::size_t controls;
  std::size_t paths;
  std::size_t plains;
  std::size_t notWritten;
  // Number of controls whose kind is Select; it is independent of the target split.
  std::size_t selects;
};

constexpr ModuleCase moduleCases[] = {
    {"alarm", 59, 57, 2, 0, 25},
    {"serial", 51, 50, 0, 1, 26},
    {"other", 7, 5, 2, 0, 0},
};

TEST(AlarmSerialOther, ModuleCounts) {
  for (const ModuleCase& expected : moduleCases) {
    SCOPED_TRACE(expected.key);
    // std::map::operator[] value-initialises a missing count to 0, so a target kind that never
    // occurs reads as 0 in the checks below instead of failing.
    std::map<Target, std::size_t> targets;
    std::size_t selects = 0;
    std::size_t inverted = 0;
    std::size_t channels = 0;
    const auto controls = moduleControls(expected.key);
    // targetOf tries noXml, then maskField, then xmlPath plus xmlAttr, and falls back to Plain. A
    // control that has both noXml and a path is therefore counted as NotWritten.
    for (const ControlDef* c : controls) {
      ++targets[targetOf(*c)];
      if (c->kind == ControlKind::Select) ++selects;
      // invert is tested for presence, not value: a control carrying an explicit false would still
      // be counted and break the zero expectation.
      if (c->invert) ++inverted;
      // The same holds for channel: a control on channel 0 is still counted, because only presence
      // is tested.
      if (c->channel) ++channels;
    }
    EXPECT_EQ(controls.size(), expected.controls);
    EXPECT_EQ(targets[Target::Path], expected.paths);
    EXPECT_EQ(targets[Target::Plain], expected.plains);
    EXPECT_EQ(targets[Target::NotWritten], expected.notWritten);
    EXPECT_EQ(targets[Target::BitField], 0u);
    EXPECT_EQ(selects, expected.selects);
    EXPECT_EQ(inverted, 0u);
    EXPECT_EQ(channels, 0u);
  }
}

// One row of a control table. target is the text that targetText builds: "element @ attribute" for
// a path, "plain, element" for a plain key, or "not written".
struct RowCase {
  std::string_view key;
  ControlKind kind;
  std::string_view label;
  std::string_view labelEn;
  std::string_view group;
  std::string_view groupEn;
  // Default value as text; an empty string means the control has no default.
  std::string_view dv;
  std::string_view target;
  std::size_t choices;  // with the leading empty choice; 0 for no select
};

// Short aliases so that each table row fits on two lines.
constexpr ControlKind toggle = ControlKind::Toggle;
constexpr ControlKind select = ControlKind::Select;
constexpr ControlKind number = ControlKind::Number;
constexpr ControlKind text = ControlKind::Text;

// A select's choice count includes the leading empty choice. For example, __ali2_ucIOFunc has 35
// entries: 34 real ones plus the empty one at index 0. A plain target such as "plain,
// stSpeedAlarm" names the element that the element table gives for the key itself; a key missing
// from that table would show as "plain, stBaseInfo".
constexpr RowCase rowCases[] = {
    {"uiFD_PreRecordTime", number, "报警预录时长(1~60)秒", "Alarm pre-record (1-60 s)", "", "",
     "10", "stRecord @ uiFD_PreRecordTime", 0},
    {"ucFD_AlarmRecordType", select, "报警录像类型", "Alarm record type", "", "", "",
     "stRecord @ ucFD_AlarmRecordType", 3},
    {"__ali0_ucIOEnable", toggle, "使能", "Enable", "输入 1", "Input 1", "0",
     "stAlarmIn/stAlarmInIO/AlarmIO_0 @ ucIOEnable", 0},
    {"__ali2_ucIOFunc", select, "功能", "Function", "输入 3", "Input 3", "",
     "stAlarmIn/stAlarmInIO/AlarmIO_2 @ ucIOFunc", 35},
    {"__ali2_usViewChnNo", select, "显示通道", "Display channel", "输入 3", "Input 3", "",
     "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_2 @ usViewChnNo", 10},
    {"__ali3_ucIONumber", select, "输出", "Output", "输入 4", "Input 4", "",
     "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_3/stAlarmOutIO @ ucIONumber", 4},
    {"__olo0_ucIOLevel", select, "报警电平", "Alarm level", "Sensor Out 1", "Sensor Out 1", "",
     "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_0/stAlarmOutIO @ ucIOLevel", 3},
    {"__olo1_ucIOFunc", select, "功能", "Function", "Sensor Out 2", "Sensor Out 2", "",
     "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_1/stAlarmOutIO @ ucIOFunc", 4},
    {"ucADC2Func", select, "ADC2 功能", "ADC2 function", "ADC 输入功能", "ADC input function", "",
     "stAlarmIn @ ucADC2Func", 12},
    {"ucFD_LowSpeedIsEnable", toggle, "使能", "Enable", "低速报警", "Low speed alarm", "0",
     "stSpeedAlarm @ ucFD_LowSpeedIsEnable", 0},
    {"ucFD_OverSpeedUnit", select, "单位", "Unit", "超速报警", "Overspeed alarm", "",
     "plain, stSpeedAlarm", 4},
    {"ucFD_PeakingIsEnable", toggle, "使能", "Enable", "停车超时报警", "Parking timeout alarm", "0",
     "stSpeedAlarm @ ucFD_PeakingIsEnable", 0},
    {"usFD_RestTime", number, "最小休息时间(15~9000)(分钟)", "Minimum rest time (15-9000 min)",
     "疲劳驾驶", "Fatigue driving", "", "stSpeedAlarm @ usFD_RestTime", 0},
    {"__temp0_ucFD_LowTempEnable", toggle, "低温报警", "Low temp alarm", "通道 1", "Channel 1", "0",
     "stTempAlarm/stTempAlarmPara/Temp_0 @ ucFD_LowTempEnable", 0},
    {"__temp1_fFD_HighTemp", number, "高温阈值(°C)", "High threshold (C)", "通道 2", "Channel 2",
     "", "stTempAlarm/stTempAlarmPara/Temp_1 @ fFD_HighTemp", 0},
    {"ucFD_AlarmEnable", toggle, "使能", "Enable", "", "", "0", "stGSensor @ ucFD_AlarmEnable", 0},
    {"fFD_InstallYaw", number, "夹角(-1000或0~360)度", "Angle (-1000 or 0-360) deg", "", "", "0",
     "stGSensor @ fFD_InstallYaw", 0},
    {"fFD_TrunOver", number, "翻车(0~360)度", "Rollover (0-360) deg", "", "", "30",
     "stGSensor @ fFD_TrunOver", 0},
    {"fFD_Swerve", number, "急转弯(g)", "Sharp turn (g)", "", "", "0.3", "stGSensor @ fFD_Swerve",
     0},
    {"__ser0_ucFD_DataMode", select, "串口功能", "Serial function", "RS232", "RS232", "",
     "stSerial/stSerialChnPara/SerialChn_0 @ ucFD_DataMode", 33},
    {"__ser1_ucFD_DataMode", select, "串口功能", "Serial function", "RS485", "RS485", "",
     "stSerial/stSerialChnPara/SerialChn_1 @ ucFD_DataMode", 33},
    {"__ser2_ucFD_DataMode", select, "串口功能", "Serial function", "RS232Ex", "RS232Ex", "",
     "stSerial/stSerialChnPara/SerialChn_2 @ ucFD_DataMode", 32},
    {"__ser2_ucCount", number, "探头数", "Probes", "RS232Ex", "RS232Ex", "1",
     "stSerial/stSerialChnPara/SerialChn_2 @ ucCount", 0},
    {"__box0_DataMode", select, "串口功能", "Serial function", "串口编号 1", "Port 1", "",
     "stSerialBox/Idx/Idx_0 @ DataMode", 34},
    {"__box4_BaudRate", select, "波特率", "Baud rate", "串口编号 5", "Port 5", "",
     "stSerialBox/Idx/Idx_4 @ BaudRate", 8},
    {"__box4_Count", number, "探头数", "Probes", "串口编号 5", "Port 5", "1",
     "stSerialBox/Idx/Idx_4 @ Count", 0},
    {"__ptzChn", select, "通道选择", "Channel", "云台配置", "PTZ settings", "", "not written", 9},
    {"__ptzAddr", number, "云台地址", "PTZ address", "云台配置", "PTZ settings", "",
     "stChnPtz/stChnPtzPara/VChn_1 @ usPtzAddress", 0},
    {"__ptzProto", select, "云台协议", "PTZ protocol", "云台配置", "PTZ settings", "",
     "stChnPtz/stChnPtzPara/VChn_1 @ ucPtzProtocol", 3},
    {"ucFD_PWEnableFlag", toggle, "密码使能", "Password enabled", "", "", "0",
     "stUserSec @ ucFD_PWEnableFlag", 0},
    {"strFD_AdminPasswd", text, "管理员密码(6 位数字)", "Admin password (6 digits)", "", "", "",
     "stUserSec @ strFD_AdminPasswd", 0},
    {"usFD_GuiTimeout", number, "操作超时(30~3600 秒)", "Idle timeout (30-3600 s)", "", "", "30",
     "stDisplay @ usFD_GuiTimeout", 0},
    {"usFD_HDAllocateFileSize", number, "硬盘预分配大小(MB)", "HDD pre-allocated size (MB)",
     "录像文件参数（写入配置文件）", "Recording file parameters (written to the config)", "512",
     "plain, stBaseInfo", 0},
    {"usFD_PreAllocateFileSize", number, "SD 卡预分配大小(MB)", "SD card pre-allocated size (MB)",
     "录像文件参数（写入配置文件）", "Recording file parameters (written to the config)", "128",
     "plain, stBaseInfo", 0},
};

// expectShown compares kind, the four texts, the default and the target text, but not the options.
// The choice count is therefore checked here, with 0 expected for non-selects.
TEST(AlarmSerialOther, ExactRows) {
  for (const RowCase& expected : rowCases) {
    SCOPED_TRACE(expected.key);
    // Controls are searched across all pages in schema order and the first key match wins; an
    // unknown key throws std::out_of_range and fails the test.
    const ControlDef& c = control(expected.key);
    expectShown(c, expected);
    EXPECT_EQ(c.options.size(), expected.choices);
  }
}

// One choice of a select. v is the stored value, l its Chinese label, and lEn the label at the
// same index in the English list.
struct ChoiceCase {
  std::string_view key;
  std::size_t index;  // counting the leading empty choice
  std::string_view v;
  std::string_view l;
  std::string_view lEn;
};

// Index and value differ because of the leading empty choice and gaps in the values. In
// __box2_DataMode, index 23 holds "32" and index 33 holds "255". The per-port lists also differ:
// index 2 holds "2" for __ser0 but "1" for __ser1.
constexpr ChoiceCase choiceCases[] = {
    {"__olo0_ucIOFunc", 3, "5", "自定义2", "Custom 2"},
    {"__ali0_ucIOFunc", 27, "26", "亚信正反转输入1", "Yaxin rotation input 1"},
    {"__ali0_ucIOFunc", 34, "33", "脉冲输入采集", "Pulse input capture"},
    {"__ali1_usViewChnNo", 1, "0", "ALL", "ALL"},
    {"ucADC1Func", 11, "10", "脉冲输入", "Pulse input"},
    {"ucFD_LowSpeedUnit", 3, "2", "海里/小时", "knots"},
    {"__box2_DataMode", 2, "1", "云台", "PTZ"},
    {"__box2_DataMode", 23, "32", "串口盒子", "Serial box"},
    {"__box2_DataMode", 33, "255", "不使用", "Unused"},
    {"__ser0_ucFD_DataMode", 2, "2", "QCVN31-PC", "QCVN31-PC"},
    {"__ser0_ucFD_DataMode", 22, "32", "串口盒子", "Serial box"},
    {"__ser1_ucFD_DataMode", 2, "1", "云台", "PTZ"},
    {"__ser1_ucFD_DataMode", 23, "34", "RFID-4", "RFID-4"},
    {"__ser2_ucFD_DataMode", 2, "2", "QCVN31-PC", "QCVN31-PC"},
    {"__ser2_ucFD_DataMode", 22, "34", "RFID-4", "RFID-4"},
    {"__ser2_uiBaudRate", 7, "115200", "115200", "115200"},
    {"__ptzChn", 8, "7", "通道八", "Channel 8"},
};

TEST(AlarmSerialOther, ChoicesInOrder) {
  for (const ChoiceCase& expected : choiceCases) {
    // The trace carries both key and value, because one key appears in several rows here.
    SCOPED_TRACE(std::string(expected.key) + " " + std::string(expected.v));
    const ControlDef& c = control(expected.key);
    // This guards the subscript below; a failure ends the whole test rather than only this row.
    ASSERT_GT(c.options.size(), expected.index);
    // optionsEn is optional, so it must be present before it is dereferenced; the English label is
    // read from it at the same index.
    ASSERT_TRUE(c.optionsEn.has_value());
    EXPECT_EQ(c.options[expected.index].v, expected.v);
    EXPECT_EQ(c.options[expected.index].l, expected.l);
    // The English list must stay index-aligned with options for this to hold, including its own
    // empty first entry.
    EXPECT_EQ((*c.optionsEn)[expected.index].l, expected.lEn);
  }
}

}  // namespace
}  // namespace varnello

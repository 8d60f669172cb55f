// Module "alarm": the alarm pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

// Option rows hold the stored value, the label and the English label. For a select, baseControl
// puts an empty choice in front, so this list offers three choices.
constexpr Option alarmRecordTypes[] = {
    {"0", "报警录像", "Alarm recording"},
    {"1", "普通录像", "Normal recording"},
};

// The level labels are the same in both languages; the value column is what gets stored.
constexpr Option inputLevels[] = {
    {"0", "L", "L"},
    {"1", "H", "H"},
};

// Nine choices: "0" for all channels, then CH1 to CH8, each stored under its channel number. Each
// of the four inputs' display channel selects shares this list.
constexpr Option displayChannels[] = {
    {"0", "ALL", "ALL"}, {"1", "CH1", "CH1"}, {"2", "CH2", "CH2"},
    {"3", "CH3", "CH3"}, {"4", "CH4", "CH4"}, {"5", "CH5", "CH5"},
    {"6", "CH6", "CH6"}, {"7", "CH7", "CH7"}, {"8", "CH8", "CH8"},
};

// Used by the output select of each of the four inputs.
constexpr Option outputNumbers[] = {
    {"0", "未启用", "Disabled"},
    {"1", "输出1", "Output 1"},
    {"2", "输出2", "Output 2"},
};

// Used by the level select of each of the two outputs.
constexpr Option outputLevels[] = {
    {"0", "低电平", "Low level"},
    {"1", "高电平", "High level"},
};

// The stored values are not consecutive: "Custom 2" is stored as "5". A new choice needs its own
// value; it does not take the next position as its number.
constexpr Option outputFunctions[] = {
    {"0", "普通", "Normal"},
    {"1", "自定义1", "Custom 1"},
    {"5", "自定义2", "Custom 2"},
};

// Shared by the low speed and overspeed unit selects, so the two units offer the same choices.
constexpr Option speedUnits[] = {
    {"0", "千米/小时", "km/h"},
    {"1", "英里/小时", "mph"},
    {"2", "海里/小时", "knots"},
};

// Values 0 to 33 in order, one per row; the function select of each of the four inputs shares this
// list.
constexpr Option inputFunctions[] = {
    {"0", "左转", "Left turn"},
    {"1", "右转", "Right turn"},
    {"2", "刹车", "Brake"},
    {"3", "开门", "Door open"},
    {"4", "关门", "Door close"},
    {"5", "倒车", "Reverse"},
    {"6", "前门", "Front door"},
    {"7", "后门", "Rear door"},
    {"8", "SOS", "SOS"},
    {"9", "F-BSD", "F-BSD"},
    {"10", "B-BSD", "B-BSD"},
    {"11", "L-BSD", "L-BSD"},
    {"12", "R-BSD", "R-BSD"},
    {"13", "中门", "Middle door"},
    {"14", "驾驶门", "Driver door"},
    {"15", "其它门", "Other door"},
    {"16", "门磁", "Door sensor"},
    {"17", "BSD", "BSD"},
    {"18", "空调", "Air conditioner"},
    {"19", "空挡", "Neutral"},
    {"20", "缓速器", "Retarder"},
    {"21", "ABS", "ABS"},
    {"22", "加热器", "Heater"},
    {"23", "离合器", "Clutch"},
    {"24", "烟感", "Smoke sensor"},
    {"25", "对讲请求", "Intercom request"},
    {"26", "亚信正反转输入1", "Yaxin rotation input 1"},
    {"27", "亚信正反转输入2", "Yaxin rotation input 2"},
    {"28", "巡检", "Inspection"},
    {"29", "安全带卡扣", "Seatbelt buckle"},
    {"30", "座椅压力", "Seat pressure"},
    {"31", "举升", "Lift"},
    {"32", "循环切换视频单通道放大", "Cycle single-channel zoom"},
    {"33", "脉冲输入采集", "Pulse input capture"},
};

// Values 0 to 10 in order, shared by the ADC1 and ADC2 function selects.
constexpr Option adcFunctions[] = {
    {"0", "不使用", "Unused"},
    {"1", "温度", "Temperature"},
    {"2", "油量", "Fuel"},
    {"3", "水量", "Water"},
    {"4", "电量", "Battery"},
    {"5", "载重", "Load"},
    {"6", "举升", "Lift"},
    {"7", "密闭", "Enclosure"},
    {"8", "报警输入", "Alarm input"},
    {"9", "正反转", "Rotation"},
    {"10", "脉冲输入", "Pulse input"},
};

// key, kind, label, labelEn, group, groupEn, default, options
constexpr Control alarmBasicControls[] = {
    {"uiFD_PreRecordTime", number, "报警预录时长(1~60)秒", "Alarm pre-record (1-60 s)", "", "",
     "10"},
    {"uiFD_AlarmRecordTime", number, "报警延录时长(2~1800)秒", "Alarm post-record (2-1800 s)", "",
     "", "10"},
    {"ucFD_AlarmRecordType", select, "报警录像类型", "Alarm record type", "", "", "",
     alarmRecordTypes},
};

// Five controls per input, four inputs. The key prefix __ali0 to __ali3 matches the group "Input
// 1" to "Input 4" and the index in the AlarmIO and AlarmLinkageItem paths of the xmlTargets rows
// below. The keys are not the attribute names, so each control's attribute and element come from
// its row there. Toggles default to "0"; the selects give an empty default.
constexpr Control ioInControls[] = {
    {"__ali0_ucIOEnable", toggle, "使能", "Enable", "输入 1", "Input 1", "0"},
    {"__ali0_ucIOLevel", select, "报警电平", "Alarm level", "输入 1", "Input 1", "", inputLevels},
    {"__ali0_ucIOFunc", select, "功能", "Function", "输入 1", "Input 1", "", inputFunctions},
    {"__ali0_usViewChnNo", select, "显示通道", "Display channel", "输入 1", "Input 1", "",
     displayChannels},
    {"__ali0_ucIONumber", select, "输出", "Output", "输入 1", "Input 1", "", outputNumbers},
    {"__ali1_ucIOEnable", toggle, "使能", "Enable", "输入 2", "Input 2", "0"},
    {"__ali1_ucIOLevel", select, "报警电平", "Alarm level", "输入 2", "Input 2", "", inputLevels},
    {"__ali1_ucIOFunc", select, "功能", "Function", "输入 2", "Input 2", "", inputFunctions},
    {"__ali1_usViewChnNo", select, "显示通道", "Display channel", "输入 2", "Input 2", "",
     displayChannels},
    {"__ali1_ucIONumber", select, "输出", "Output", "输入 2", "Input 2", "", outputNumbers},
    {"__ali2_ucIOEnable", toggle, "使能", "Enable", "输入 3", "Input 3", "0"},
    {"__ali2_ucIOLevel", select, "报警电平", "Alarm level", "输入 3", "Input 3", "", inputLevels},
    {"__ali2_ucIOFunc", select, "功能", "Function", "输入 3", "Input 3", "", inputFunctions},
    {"__ali2_usViewChnNo", select, "显示通道", "Display channel", "输入 3", "Input 3", "",
     displayChannels},
    {"__ali2_ucIONumber", select, "输出", "Output", "输入 3", "Input 3", "", outputNumbers},
    {"__ali3_ucIOEnable", toggle, "使能", "Enable", "输入 4", "Input 4", "0"},
    {"__ali3_ucIOLevel", select, "报警电平", "Alarm level", "输入 4", "Input 4", "", inputLevels},
    {"__ali3_ucIOFunc", select, "功能", "Function", "输入 4", "Input 4", "", inputFunctions},
    {"__ali3_usViewChnNo", select, "显示通道", "Display channel", "输入 4", "Input 4", "",
     displayChannels},
    {"__ali3_ucIONumber", select, "输出", "Output", "输入 4", "Input 4", "", outputNumbers},
};

// Two outputs, __olo0 and __olo1, with the same English group text in both languages. Their rows
// below write into the same stAlarmOutIO elements as the matching inputs' output selects, but to
// other attributes.
constexpr Control ioOutControls[] = {
    {"__olo0_ucIOLevel", select, "报警电平", "Alarm level", "Sensor Out 1", "Sensor Out 1", "",
     outputLevels},
    {"__olo0_ucIOFunc", select, "功能", "Function", "Sensor Out 1", "Sensor Out 1", "",
     outputFunctions},
    {"__olo1_ucIOLevel", select, "报警电平", "Alarm level", "Sensor Out 2", "Sensor Out 2", "",
     outputLevels},
    {"__olo1_ucIOFunc", select, "功能", "Function", "Sensor Out 2", "Sensor Out 2", "",
     outputFunctions},
};

// Here the keys equal the attribute names, and both rows below put them on stAlarmIn.
constexpr Control adcInControls[] = {
    {"ucADC1Func", select, "ADC1 功能", "ADC1 function", "ADC 输入功能", "ADC input function", "",
     adcFunctions},
    {"ucADC2Func", select, "ADC2 功能", "ADC2 function", "ADC 输入功能", "ADC input function", "",
     adcFunctions},
};

// Five groups, each led by an enable toggle that defaults to "0"; the number controls give no
// default. The two unit selects are the only controls of this page without a row in xmlTargets
// below, so merging takes no path target for them from that table.
constexpr Control speedControls[] = {
    {"ucFD_LowSpeedIsEnable", toggle, "使能", "Enable", "低速报警", "Low speed alarm", "0"},
    {"ucFD_LowSpeedUnit", select, "单位", "Unit", "低速报警", "Low speed alarm", "", speedUnits},
    {"usFD_LowSpeed", number, "低速速度", "Low speed threshold", "低速报警", "Low speed alarm"},
    {"usFD_ClearLowSpeed", number, "消警阈值(0~200)", "Clear threshold (0-200)", "低速报警",
     "Low speed alarm"},
    {"usFD_LowDurTime", number, "持续时间(s)", "Duration (s)", "低速报警", "Low speed alarm"},
    {"ucFD_OverSpeedIsEnable", toggle, "使能", "Enable", "超速报警", "Overspeed alarm", "0"},
    {"ucFD_OverSpeedUnit", select, "单位", "Unit", "超速报警", "Overspeed alarm", "", speedUnits},
    {"usFD_OverSpeed", number, "超速速度", "Overspeed threshold", "超速报警", "Overspeed alarm"},
    {"usFD_ClearOverSpeed", number, "消警阈值(0~200)", "Clear threshold (0-200)", "超速报警",
     "Overspeed alarm"},
    {"usFD_OverDurTime", number, "持续时间(s)", "Duration (s)", "超速报警", "Overspeed alarm"},
    {"ucFD_PeakingIsEnable", toggle, "使能", "Enable", "停车超时报警", "Parking timeout alarm",
     "0"},
    {"usFD_OverTime", number, "停车超时(秒)", "Parking timeout (s)", "停车超时报警",
     "Parking timeout alarm"},
    {"ucFD_FatigueEnable", toggle, "使能", "Enable", "疲劳驾驶", "Fatigue driving", "0"},
    {"usFD_DrivingTime", number, "连续驾驶时间(30~9999)(分钟)",
     "Continuous driving time (30-9999 min)", "疲劳驾驶", "Fatigue driving"},
    {"usFD_RestTime", number, "最小休息时间(15~9000)(分钟)", "Minimum rest time (15-9000 min)",
     "疲劳驾驶", "Fatigue driving"},
};

// Four controls per channel: __temp0 and __temp1 match groups "Channel 1" and "Channel 2" and the
// Temp_0 and Temp_1 elements of the rows below.
constexpr Control tempControls[] = {
    {"__temp0_ucFD_LowTempEnable", toggle, "低温报警", "Low temp alarm", "通道 1", "Channel 1",
     "0"},
    {"__temp0_fFD_LowTemp", number, "低温阈值(°C)", "Low threshold (C)", "通道 1", "Channel 1"},
    {"__temp0_ucFD_HighTempEnable", toggle, "高温报警", "High temp alarm", "通道 1", "Channel 1",
     "0"},
    {"__temp0_fFD_HighTemp", number, "高温阈值(°C)", "High threshold (C)", "通道 1", "Channel 1"},
    {"__temp1_ucFD_LowTempEnable", toggle, "低温报警", "Low temp alarm", "通道 2", "Channel 2",
     "0"},
    {"__temp1_fFD_LowTemp", number, "低温阈值(°C)", "Low threshold (C)", "通道 2", "Channel 2"},
    {"__temp1_ucFD_HighTempEnable", toggle, "高温报警", "High temp alarm", "通道 2", "Channel 2",
     "0"},
    {"__temp1_fFD_HighTemp", number, "高温阈值(°C)", "High threshold (C)", "通道 2", "Channel 2"},
};

// Every control here gives a default and an empty group, so the page shows them ungrouped. The
// value ranges appear only in the labels.
constexpr Control gSensorControls[] = {
    {"ucFD_AlarmEnable", toggle, "使能", "Enable", "", "", "0"},
    {"fFD_InstallYaw", number, "夹角(-1000或0~360)度", "Angle (-1000 or 0-360) deg", "", "", "0"},
    {"fFD_Crash", number, "碰撞(g)", "Impact (g)", "", "", "1"},
    {"fFD_TrunOver", number, "翻车(0~360)度", "Rollover (0-360) deg", "", "", "30"},
    {"fFD_RAccel", number, "急加速(g)", "Hard acceleration (g)", "", "", "0.3"},
    {"fFD_RDecel", number, "急刹车(g)", "Hard braking (g)", "", "", "0.3"},
    {"fFD_Swerve", number, "急转弯(g)", "Sharp turn (g)", "", "", "0.3"},
};

// Navigation order of the module's pages; each id matches a page below.
constexpr PageLabel subs[] = {
    {"alarmbasic", "报警基本", "Alarm Basic"},     {"ioin", "IO 输入报警", "IO Input Alarm"},
    {"ioout", "Out 输出报警", "Output Alarm"},     {"adcin", "ADC 输入报警", "ADC Input Alarm"},
    {"speed", "速度报警", "Speed Alarm"},          {"temp", "温度报警", "Temperature Alarm"},
    {"gsensor", "Gsensor 报警", "G-sensor Alarm"},
};

// An empty description leaves the page list entry with "" as desc.
constexpr Page pages[] = {
    {"alarmbasic", "预录 / 延录 / 录像类型（一行）", alarmBasicControls},
    {"ioin", "", ioInControls},
    {"ioout", "", ioOutControls},
    {"adcin", "两路模拟量输入（ADC1 / ADC2）的功能选择", adcInControls},
    {"speed", "每个功能块一行铺满", speedControls},
    {"temp", "", tempControls},
    {"gsensor", "", gSensorControls},
};

// Rows of control key, slash-separated element path and attribute name. collectOverrides indexes
// them by key, and mergeControl copies the path and attribute onto the control when the key has no
// mask row. No row sets invert, so none of these controls gains it from here.
constexpr XmlTarget xmlTargets[] = {
    {"uiFD_PreRecordTime", "stRecord", "uiFD_PreRecordTime"},
    {"uiFD_AlarmRecordTime", "stRecord", "uiFD_AlarmRecordTime"},
    {"ucFD_AlarmRecordType", "stRecord", "ucFD_AlarmRecordType"},
    {"__ali0_ucIOEnable", "stAlarmIn/stAlarmInIO/AlarmIO_0", "ucIOEnable"},
    {"__ali0_ucIOLevel", "stAlarmIn/stAlarmInIO/AlarmIO_0", "ucIOLevel"},
    {"__ali0_ucIOFunc", "stAlarmIn/stAlarmInIO/AlarmIO_0", "ucIOFunc"},
    {"__ali0_usViewChnNo", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_0", "usViewChnNo"},
    {"__ali0_ucIONumber", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_0/stAlarmOutIO",
     "ucIONumber"},
    {"__ali1_ucIOEnable", "stAlarmIn/stAlarmInIO/AlarmIO_1", "ucIOEnable"},
    {"__ali1_ucIOLevel", "stAlarmIn/stAlarmInIO/AlarmIO_1", "ucIOLevel"},
    {"__ali1_ucIOFunc", "stAlarmIn/stAlarmInIO/AlarmIO_1", "ucIOFunc"},
    {"__ali1_usViewChnNo", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_1", "usViewChnNo"},
    {"__ali1_ucIONumber", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_1/stAlarmOutIO",
     "ucIONumber"},
    {"__ali2_ucIOEnable", "stAlarmIn/stAlarmInIO/AlarmIO_2", "ucIOEnable"},
    {"__ali2_ucIOLevel", "stAlarmIn/stAlarmInIO/AlarmIO_2", "ucIOLevel"},
    {"__ali2_ucIOFunc", "stAlarmIn/stAlarmInIO/AlarmIO_2", "ucIOFunc"},
    {"__ali2_usViewChnNo", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_2", "usViewChnNo"},
    {"__ali2_ucIONumber", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_2/stAlarmOutIO",
     "ucIONumber"},
    {"__ali3_ucIOEnable", "stAlarmIn/stAlarmInIO/AlarmIO_3", "ucIOEnable"},
    {"__ali3_ucIOLevel", "stAlarmIn/stAlarmInIO/AlarmIO_3", "ucIOLevel"},
    {"__ali3_ucIOFunc", "stAlarmIn/stAlarmInIO/AlarmIO_3", "ucIOFunc"},
    {"__ali3_usViewChnNo", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_3", "usViewChnNo"},
    {"__ali3_ucIONumber", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_3/stAlarmOutIO",
     "ucIONumber"},
    {"__olo0_ucIOLevel", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_0/stAlarmOutIO",
     "ucIOLevel"},
    {"__olo0_ucIOFunc", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_0/stAlarmOutIO",
     "ucIOFunc"},
    {"__olo1_ucIOLevel", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_1/stAlarmOutIO",
     "ucIOLevel"},
    {"__olo1_ucIOFunc", "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_1/stAlarmOutIO",
     "ucIOFunc"},
    {"ucADC1Func", "stAlarmIn", "ucADC1Func"},
    {"ucADC2Func", "stAlarmIn", "ucADC2Func"},
    {"ucFD_LowSpeedIsEnable", "stSpeedAlarm", "ucFD_LowSpeedIsEnable"},
    {"usFD_LowSpeed", "stSpeedAlarm", "usFD_LowSpeed"},
    {"usFD_ClearLowSpeed", "stSpeedAlarm", "usFD_ClearLowSpeed"},
    {"usFD_LowDurTime", "stSpeedAlarm", "usFD_LowDurTime"},
    {"ucFD_OverSpeedIsEnable", "stSpeedAlarm", "ucFD_OverSpeedIsEnable"},
    {"usFD_OverSpeed", "stSpeedAlarm", "usFD_OverSpeed"},
    {"usFD_ClearOverSpeed", "stSpeedAlarm", "usFD_ClearOverSpeed"},
    {"usFD_OverDurTime", "stSpeedAlarm", "usFD_OverDurTime"},
    {"ucFD_PeakingIsEnable", "stSpeedAlarm", "ucFD_PeakingIsEnable"},
    {"usFD_OverTime", "stSpeedAlarm", "usFD_OverTime"},
    {"ucFD_FatigueEnable", "stSpeedAlarm", "ucFD_FatigueEnable"},
    {"usFD_DrivingTime", "stSpeedAlarm", "usFD_DrivingTime"},
    {"usFD_RestTime", "stSpeedAlarm", "usFD_RestTime"},
    {"__temp0_ucFD_LowTempEnable", "stTempAlarm/stTempAlarmPara/Temp_0", "ucFD_LowTempEnable"},
    {"__temp0_fFD_LowTemp", "stTempAlarm/stTempAlarmPara/Temp_0", "fFD_LowTemp"},
    {"__temp0_ucFD_HighTempEnable", "stTempAlarm/stTempAlarmPara/Temp_0", "ucFD_HighTempEnable"},
    {"__temp0_fFD_HighTemp", "stTempAlarm/stTempAlarmPara/Temp_0", "fFD_HighTemp"},
    {"__temp1_ucFD_LowTempEnable", "stTempAlarm/stTempAlarmPara/Temp_1", "ucFD_LowTempEnable"},
    {"__temp1_fFD_LowTemp", "stTempAlarm/stTempAlarmPara/Temp_1", "fFD_LowTemp"},
    {"__temp1_ucFD_HighTempEnable", "stTempAlarm/stTempAlarmPara/Temp_1", "ucFD_HighTempEnable"},
    {"__temp1_fFD_HighTemp", "stTempAlarm/stTempAlarmPara/Temp_1", "fFD_HighTemp"},
    {"ucFD_AlarmEnable", "stGSensor", "ucFD_AlarmEnable"},
    {"fFD_InstallYaw", "stGSensor", "fFD_InstallYaw"},
    {"fFD_Crash", "stGSensor", "fFD_Crash"},
    {"fFD_TrunOver", "stGSensor", "fFD_TrunOver"},
    {"fFD_RAccel", "stGSensor", "fFD_RAccel"},
    {"fFD_RDecel", "stGSensor", "fFD_RDecel"},
    {"fFD_Swerve", "stGSensor", "fFD_Swerve"},
};

}  // namespace

// Unlike aiModule, this module passes its xmlTargets table along with its navigation entries and
// pages, so its controls get path targets when merged.
const Module alarmModule = {"alarm", "报警设置", "Alarms", subs, pages, xmlTargets};

}  // namespace varnello::base

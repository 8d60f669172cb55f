// Module "record": the recording pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

// Record-mode select values are the strings "0" to "3". Each Option holds the stored value first,
// then the Chinese and English labels. The recbasic page's ucFD_RecordMode control uses this list.
constexpr Option recordModes[] = {
    {"0", "开机录像", "Record on boot"},
    {"1", "报警录像", "Alarm recording"},
    {"2", "定时录像", "Scheduled recording"},
    {"3", "手动录像", "Manual recording"},
};

// Choices for ucFD_SDUsage, in the same value-then-two-labels layout. Value "0" means the card
// takes no recordings.
constexpr Option sdStorageUses[] = {
    {"0", "不录像", "No recording"},
    {"1", "循环录像", "Loop recording"},
    {"2", "缺失录像", "Missing recording"},
    {"3", "镜像录像", "Mirror recording"},
};

// ucFD_UsbUsage has only two choices. The mirror label is value "0" here but value "3" in
// sdStorageUses, so the two lists do not share values.
constexpr Option usbUses[] = {
    {"0", "镜像录像", "Mirror recording"},
    {"1", "数据导出", "Data export"},
};

// The value is the count less one.
constexpr Option snapshotCounts[] = {
    {"0", "1 张", "1 image"},
    {"1", "2 张", "2 images"},
    {"2", "3 张", "3 images"},
};

// Snapshot resolution values run from "0" to "3", and "0" picks Default. The labels are the same
// in both languages.
constexpr Option snapshotResolutions[] = {
    {"0", "Default", "Default"},
    {"1", "D1", "D1"},
    {"2", "720P", "720P"},
    {"3", "1080P", "1080P"},
};

// key, kind, label, labelEn, group, groupEn, default, options
constexpr Control recbasicControls[] = {
    {"ucFD_RecordMode", select, "录像模式", "Record mode", "", "", "", recordModes},
    {"ucFD_SDUsage", select, "SD 卡用途", "SD card usage", "", "", "", sdStorageUses},
    {"ucFD_UsbUsage", select, "USB 用途", "USB usage", "", "", "", usbUses},
    {"uiFD_SaveDayEnable", toggle, "录像保存天数 (开关)", "Retention days (switch)", "", "", "0"},
    {"ucFD_SaveDays", number, "录像保存天数", "Retention days", "", "", "999"},
    {"uiFD_VLossDisableRecord", toggle, "视频丢失时不录像", "Do not record when video is lost", "",
     "", "0"},
};

// Timed-recording schedule: eight day groups (0 Sunday through 6 Saturday, 7 every day), each with
// two slots of a start and an end time. That gives 32 text controls, all defaulting to "00:00:00".
// Keys follow __rt_Day_<day>_<s|e><slot>, so __rt_Day_3_e2 is Wednesday's second-slot end. As
// plain text, no option list limits the time format. Every key here is also in noXmlKeys, so a new
// slot that must stay out of the document needs its key added to both tables.
constexpr Control timingControls[] = {
    {"__rt_Day_0_s1", text, "时段1 开始", "slot1 Start", "星期日", "Sunday", "00:00:00"},
    {"__rt_Day_0_e1", text, "时段1 结束", "slot1 End", "星期日", "Sunday", "00:00:00"},
    {"__rt_Day_0_s2", text, "时段2 开始", "slot2 Start", "星期日", "Sunday", "00:00:00"},
    {"__rt_Day_0_e2", text, "时段2 结束", "slot2 End", "星期日", "Sunday", "00:00:00"},
    {"__rt_Day_1_s1", text, "时段1 开始", "slot1 Start", "星期一", "Monday", "00:00:00"},
    {"__rt_Day_1_e1", text, "时段1 结束", "slot1 End", "星期一", "Monday", "00:00:00"},
    {"__rt_Day_1_s2", text, "时段2 开始", "slot2 Start", "星期一", "Monday", "00:00:00"},
    {"__rt_Day_1_e2", text, "时段2 结束", "slot2 End", "星期一", "Monday", "00:00:00"},
    {"__rt_Day_2_s1", text, "时段1 开始", "slot1 Start", "星期二", "Tuesday", "00:00:00"},
    {"__rt_Day_2_e1", text, "时段1 结束", "slot1 End", "星期二", "Tuesday", "00:00:00"},
    {"__rt_Day_2_s2", text, "时段2 开始", "slot2 Start", "星期二", "Tuesday", "00:00:00"},
    {"__rt_Day_2_e2", text, "时段2 结束", "slot2 End", "星期二", "Tuesday", "00:00:00"},
    {"__rt_Day_3_s1", text, "时段1 开始", "slot1 Start", "星期三", "Wednesday", "00:00:00"},
    {"__rt_Day_3_e1", text, "时段1 结束", "slot1 End", "星期三", "Wednesday", "00:00:00"},
    {"__rt_Day_3_s2", text, "时段2 开始", "slot2 Start", "星期三", "Wednesday", "00:00:00"},
    {"__rt_Day_3_e2", text, "时段2 结束", "slot2 End", "星期三", "Wednesday", "00:00:00"},
    {"__rt_Day_4_s1", text, "时段1 开始", "slot1 Start", "星期四", "Thursday", "00:00:00"},
    {"__rt_Day_4_e1", text, "时段1 结束", "slot1 End", "星期四", "Thursday", "00:00:00"},
    {"__rt_Day_4_s2", text, "时段2 开始", "slot2 Start", "星期四", "Thursday", "00:00:00"},
    {"__rt_Day_4_e2", text, "时段2 结束", "slot2 End", "星期四", "Thursday", "00:00:00"},
    {"__rt_Day_5_s1", text, "时段1 开始", "slot1 Start", "星期五", "Friday", "00:00:00"},
    {"__rt_Day_5_e1", text, "时段1 结束", "slot1 End", "星期五", "Friday", "00:00:00"},
    {"__rt_Day_5_s2", text, "时段2 开始", "slot2 Start", "星期五", "Friday", "00:00:00"},
    {"__rt_Day_5_e2", text, "时段2 结束", "slot2 End", "星期五", "Friday", "00:00:00"},
    {"__rt_Day_6_s1", text, "时段1 开始", "slot1 Start", "星期六", "Saturday", "00:00:00"},
    {"__rt_Day_6_e1", text, "时段1 结束", "slot1 End", "星期六", "Saturday", "00:00:00"},
    {"__rt_Day_6_s2", text, "时段2 开始", "slot2 Start", "星期六", "Saturday", "00:00:00"},
    {"__rt_Day_6_e2", text, "时段2 结束", "slot2 End", "星期六", "Saturday", "00:00:00"},
    {"__rt_Day_7_s1", text, "时段1 开始", "slot1 Start", "每一天", "Every day", "00:00:00"},
    {"__rt_Day_7_e1", text, "时段1 结束", "slot1 End", "每一天", "Every day", "00:00:00"},
    {"__rt_Day_7_s2", text, "时段2 开始", "slot2 Start", "每一天", "Every day", "00:00:00"},
    {"__rt_Day_7_e2", text, "时段2 结束", "slot2 End", "每一天", "Every day", "00:00:00"},
};

// Scheduled snapshot page, with the interval defaulting to 300 seconds. The retention key is
// __snapSavedays rather than ucFD_SaveDays because recbasic already uses ucFD_SaveDays as a key.
// xmlTargets maps it back to the ucFD_SaveDays attribute under stSnap. The 1-30 range appears only
// in the label; nothing in this table bounds the default of 5 or any entered value.
constexpr Control snapControls[] = {
    {"ucFD_MultiSnapEnable", toggle, "定时抓拍", "Scheduled Snapshot", "", "", "0"},
    {"uiFD_Interval", number, "间隔时间(秒)", "Interval (s)", "", "", "300"},
    {"ucFD_SnapCount", select, "抓拍数量(张)", "Snapshots per trigger", "", "", "", snapshotCounts},
    {"__snapSavedays", number, "保存天数(1~30)", "Retention days (1-30)", "", "", "5"},
    {"ucFD_SnapSubResolution", select, "分辨率", "Resolution", "", "", "", snapshotResolutions},
};

// Tab labels for the three pages. Each key matches a Page key in pages below.
constexpr PageLabel subs[] = {
    {"recbasic", "录像基本", "Recording Basic"},
    {"timing", "定时录像", "Scheduled Recording"},
    {"snap", "定时抓拍", "Scheduled Snapshot"},
};

// Each page gives its key, an empty second string and its control table. The key ties the page to
// its entry in subs.
constexpr Page pages[] = {
    {"recbasic", "", recbasicControls},
    {"timing", "", timingControls},
    {"snap", "", snapControls},
};

// Maps a control key to the element path and attribute it is stored in. The six recbasic controls
// go to stRecord and the five snapshot controls to stSnap. Only __snapSavedays has an attribute
// name that differs from its key. The timing keys have no entry here.
constexpr XmlTarget xmlTargets[] = {
    {"ucFD_RecordMode", "stRecord", "ucFD_RecordMode"},
    {"ucFD_SDUsage", "stRecord", "ucFD_SDUsage"},
    {"ucFD_UsbUsage", "stRecord", "ucFD_UsbUsage"},
    {"uiFD_SaveDayEnable", "stRecord", "uiFD_SaveDayEnable"},
    {"ucFD_SaveDays", "stRecord", "ucFD_SaveDays"},
    {"uiFD_VLossDisableRecord", "stRecord", "uiFD_VLossDisableRecord"},
    {"ucFD_MultiSnapEnable", "stSnap", "ucFD_MultiSnapEnable"},
    {"uiFD_Interval", "stSnap", "uiFD_Interval"},
    {"ucFD_SnapCount", "stSnap", "ucFD_SnapCount"},
    {"__snapSavedays", "stSnap", "ucFD_SaveDays"},
    {"ucFD_SnapSubResolution", "stSnap", "ucFD_SnapSubResolution"},
};

// The recording schedule is never written to a document.
constexpr std::string_view noXmlKeys[] = {
    "__rt_Day_0_s1", "__rt_Day_0_e1", "__rt_Day_0_s2", "__rt_Day_0_e2", "__rt_Day_1_s1",
    "__rt_Day_1_e1", "__rt_Day_1_s2", "__rt_Day_1_e2", "__rt_Day_2_s1", "__rt_Day_2_e1",
    "__rt_Day_2_s2", "__rt_Day_2_e2", "__rt_Day_3_s1", "__rt_Day_3_e1", "__rt_Day_3_s2",
    "__rt_Day_3_e2", "__rt_Day_4_s1", "__rt_Day_4_e1", "__rt_Day_4_s2", "__rt_Day_4_e2",
    "__rt_Day_5_s1", "__rt_Day_5_e1", "__rt_Day_5_s2", "__rt_Day_5_e2", "__rt_Day_6_s1",
    "__rt_Day_6_e1", "__rt_Day_6_s2", "__rt_Day_6_e2", "__rt_Day_7_s1", "__rt_Day_7_e1",
    "__rt_Day_7_s2", "__rt_Day_7_e2",
};

}  // namespace

// Binds the module key and its two names to the tables above. The empty braces value-initialise
// the member between xmlTargets and noXmlKeys, and noXmlKeys lists the keys kept out of the
// document.
const Module recordModule = {
    "record", "录像设置", "Recording", subs, pages, xmlTargets, {}, noXmlKeys,
};

}  // namespace varnello::base

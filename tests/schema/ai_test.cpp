// The merged pages of module "ai": counts, targets, texts and choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "schema/merge.h"
#include "tests/schema/lookup.h"

namespace varnello {
namespace {

using testing::control;
using testing::moduleControls;
using testing::pageDef;
using testing::pageEntry;
using testing::Place;
using testing::placeOf;
using testing::Target;
using testing::targetOf;

// Each control of the module falls under exactly one of four target kinds, so 94 + 10 + 6 + 4 adds
// up to the 114 controls. Inversions are counted among path targets only.
TEST(AiPages, TargetKindsOfTheModule) {
  int path = 0, inverted = 0, bits = 0, plain = 0, unwritten = 0, selects = 0;
  std::set<std::string> maskFields;
  const auto controls = moduleControls("ai");
  for (const ControlDef* c : controls) {
    EXPECT_FALSE(c->channel.has_value()) << c->key;
    // The bool comparison adds 0 or 1.
    selects += c->kind == ControlKind::Select;
    switch (targetOf(*c)) {
      case Target::NotWritten:
        ++unwritten;
        break;
      case Target::BitField:
        ++bits;
        // Dereferenced unchecked, since a bit-field target is expected to carry its mask field.
        // The ten bit fields share four such fields.
        maskFields.insert(*c->maskField);
        break;
      case Target::Path:
        ++path;
        // An empty invert compares unequal to true, so only an explicit true counts.
        inverted += c->invert == true;
        break;
      case Target::Plain:
        ++plain;
        break;
    }
  }
  EXPECT_EQ(controls.size(), 114u);
  EXPECT_EQ(path, 94);
  EXPECT_EQ(inverted, 3);
  EXPECT_EQ(bits, 10);
  EXPECT_EQ(maskFields.size(), 4u);
  EXPECT_EQ(plain, 6);
  EXPECT_EQ(unwritten, 4);
  EXPECT_EQ(selects, 30);
}

// Every bit-field control here is a one-bit toggle defaulting to "0". Shift is the bit's position
// in the field, so __face_plat sets bit 7 of usFD_ReportBit.
TEST(AiPages, BitFields) {
  struct Row {
    std::string key, path, field;
    int shift;
  };
  const Row rows[] = {
      {"__aibase_testmode", "stAIModules", "ucFD_RunMode", 0},
      {"__aibase_nomd5", "stAIModules", "ucFD_RunMode", 1},
      {"__aibase_fastboot", "stAIModules", "ucFD_RunMode", 2},
      {"__face_tts", "stAiFace", "usFD_ReportBit", 0},
      {"__face_ttson", "stAiFace", "usFD_ReportBit", 1},
      {"__face_plat", "stAiFace", "usFD_ReportBit", 7},
      {"__bsd_bsd_r_on", "stAIModules", "ucFD_RightBsdEnable", 0},
      {"__bsd_bsd_r_fish", "stAIModules", "ucFD_RightBsdEnable", 7},
      {"__bsd_bsd_l_on", "stAIModules", "ucFD_LeftBsdEnable", 0},
      {"__bsd_bsd_l_fish", "stAIModules", "ucFD_LeftBsdEnable", 7},
  };
  for (const Row& row : rows) {
    const ControlDef& c = control(row.key);
    EXPECT_EQ(c.xmlPath, row.path) << row.key;
    EXPECT_EQ(c.maskField, row.field) << row.key;
    EXPECT_EQ(c.maskShift, row.shift) << row.key;
    EXPECT_EQ(c.maskBits, 1) << row.key;
    EXPECT_EQ(c.kind, ControlKind::Toggle) << row.key;
    EXPECT_EQ(c.dv, "0") << row.key;
  }
}

// Spot checks of stored texts and targets, matched character for character, so a changed label or
// group also changes its row here.
TEST(AiPages, TextsAndTargets) {
  struct Row {
    std::string key, label, labelEn, group, groupEn, dv, path, attr;
    bool invert;
  };
  const Row rows[] = {
      {"__aibase_fdtup", "打开 FDT 文件升级", "Open FDT file upgrade", "", "", "0", "stBaseInfo",
       "ucFD_UpgradeMask", true},
      {"nFD_LdwDistance", "车道偏离距离(-20~20cm)", "Lane departure distance (-20 to 20 cm)",
       "预警灵敏度", "Warning sensitivity", "-5", "stAIThresParam", "nFD_LdwDistance", false},
      {"__dsm_velcond", "DSM报警时增加速度条件", "Require speed condition for DSM alarms",
       "监测灵敏度", "Sensitivity", "0", "stAIThresParam", "uiFD_SkpChkSpeed", true},
      {"ucFD_DriverIdtEnable", "开启司机人脸监测功能", "Enable driver face recognition",
       "司机人脸检测", "Driver face detection", "0", "stAiFace", "ucFD_Enable", false},
      {"__face_box", "录像编码显示检测框", "Draw detection boxes in recording", "司机人脸检测",
       "Driver face detection", "0", "stDisplay", "ucFD_ShowFaceTip", false},
      {"__bsd_bsd_b_last", "持续时长(秒)", "Duration (s)", "后盲区", "后盲区", "5",
       "stAlarmLinkage/stAlarmLinkageItem/AlarmLinkageItem_19/stAlarmOutIO", "usIOLast", false},
      {"__bsd_bsd_f_on", "开启前盲区检测功能", "EnableFront blind spotdetection", "前盲区",
       "前盲区", "0", "stAIModules", "ucFD_FishEyeBsdEnable", false},
      {"usFD_CheckTOut", "检测间隔(秒)", "Detection interval (s)", "", "", "5", "stAITrashChk",
       "usFD_CheckTOut", false},
      {"__trash_func7", "CH8", "CH8", "每通道功能", "Per-channel function", "",
       "stAITrashChk/stChnFunc/Chn_7", "iFuncMask", false},
      {"fFD_RoadScore", "道路破损相似度阈值", "Road damage similarity threshold", "道路检测分值",
       "Road detection score", "0.00", "stAITrashChk", "fFD_RoadScore", false},
      {"ucFD_PlateOutputType", "车牌输出模型", "Plate output model", "", "", "", "stAIPlateDetect",
       "ucFD_PlateOutputType", false},
  };
  for (const Row& row : rows) {
    const ControlDef& c = control(row.key);
    EXPECT_EQ(c.label, row.label) << row.key;
    EXPECT_EQ(c.labelEn, row.labelEn) << row.key;
    EXPECT_EQ(c.group, row.group) << row.key;
    EXPECT_EQ(c.groupEn, row.groupEn) << row.key;
    EXPECT_EQ(c.dv, row.dv) << row.key;
    EXPECT_EQ(c.xmlPath, row.path) << row.key;
    EXPECT_EQ(c.xmlAttr, row.attr) << row.key;
    // A control without an invert setting counts as not inverted.
    EXPECT_EQ(c.invert.value_or(false), row.invert) << row.key;
  }
  // The dsm description lists its form groups joined by " / ", in the same order the group test
  // below expects. bsd has groups yet an empty description.
  EXPECT_EQ(pageEntry("dsm").desc, "基本功能 / 监测灵敏度 / 司机人脸检测 / BELT 俯视角检测");
  EXPECT_EQ(pageEntry("bsd").desc, "");
}

TEST(AiPages, BsdPlainTargetsAndHiddenTexts) {
  const std::vector<std::string> plain = {"fFD_BsdFirstLowVel",  "nFD_BsdFWarnInt",
                                          "fFD_BsdSecondLowVel", "nFD_BsdSWarnInt",
                                          "fFD_BsdThirdLowVel",  "nFD_BsdTWarnInt"};
  // The six plain controls must be the last six of the page, in this order.
  const auto& controls = pageDef("bsd").controls;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // Counted from the end: on a page of 31 controls, i = 0 reads index 25 and i = 5 reads index
    // 30.
    const ControlDef& c = controls[controls.size() - plain.size() + i];
    EXPECT_EQ(c.key, plain[i]);
    EXPECT_EQ(targetOf(c), Target::Plain) << c.key;
    EXPECT_EQ(placeOf(c).element, "stAIThresParam") << c.key;
  }
  // The four output controls write nothing to the XML.
  for (const char* key :
       {"__bsd_bsd_r_out", "__bsd_bsd_l_out", "__bsd_bsd_f_out", "__bsd_bsd_b_out"}) {
    EXPECT_TRUE(control(key).noXml) << key;
  }
}

// Groups are listed in the order their first control appears, each with its count. A group met
// again later adds to its first count instead of opening a new entry. For bsd, four sides of six
// controls plus seven controls without a group make 31.
TEST(AiPages, FormGroupsInOrderOfFirstControl) {
  using Groups = std::vector<std::pair<std::string, int>>;
  const std::map<std::string, Groups> expected = {
      {"aibase", {{"", 6}}},
      {"adas", {{"基本功能", 3}, {"预警灵敏度", 10}}},
      {"dsm", {{"基本功能", 3}, {"监测灵敏度", 26}, {"司机人脸检测", 11}, {"BELT 俯视角检测", 2}}},
      {"bsd", {{"右盲区", 6}, {"左盲区", 6}, {"前盲区", 6}, {"后盲区", 6}, {"", 7}}},
      {"trash", {{"", 5}}},
      {"road", {{"每通道功能", 8}, {"道路检测分值", 1}}},
      {"plate", {{"", 4}}},
  };
  for (const auto& [id, groups] : expected) {
    Groups shown;
    for (const ControlDef* c : pageEntry(id).controls) {
      // A linear search keeps the groups in first-seen order, which a map would sort away.
      auto it = std::find_if(shown.begin(), shown.end(),
                             [&](const auto& group) { return group.first == c->group; });
      if (it == shown.end()) {
        shown.emplace_back(c->group, 1);
      } else {
        ++it->second;
      }
    }
    EXPECT_EQ(shown, groups) << id;
  }
}

TEST(AiPages, SpotChoices) {
  const ControlDef& preset = control("__bsd_sens_global");
  // The size is checked first so that index 4 below is in range. The English choices are
  // dereferenced on the expectation that they are set.
  ASSERT_EQ(preset.options.size(), 5u);
  EXPECT_EQ(preset.options[4].v, "3");
  EXPECT_EQ(preset.options[4].l, "自定义设置");
  EXPECT_EQ((*preset.optionsEn)[2].l, "Medium (recommended)");
  const ControlDef& interval = control("nFD_BsdTWarnInt");
  EXPECT_EQ(interval.options[1].v, "10");
  EXPECT_EQ((*interval.optionsEn)[3].l, "Less frequent (20 s)");
}

// These five write whole attributes of their own rather than bits of a shared field, and none of
// them is inverted.
TEST(AiPages, FrontRearAndPresetWriteTheirOwnAttributes) {
  const std::map<std::string, Place> expected = {
      {"__bsd_bsd_f_on", {"stAIModules", "ucFD_FishEyeBsdEnable"}},
      {"__bsd_bsd_f_fish", {"stAIModules", "ucFD_FishEyeBsdFlag"}},
      {"__bsd_bsd_b_on", {"stAIModules", "ucFD_FEyeEBsdEnable"}},
      {"__bsd_bsd_b_fish", {"stAIModules", "ucFD_FEyeEBsdFlag"}},
      {"__bsd_sens_global", {"stAIThresParam", "nFD_BsdSensPreset"}},
  };
  for (const auto& [key, target] : expected) {
    const ControlDef& c = control(key);
    EXPECT_FALSE(c.noXml) << key;
    EXPECT_FALSE(c.invert.has_value()) << key;
    EXPECT_EQ(placeOf(c), target) << key;
  }
}

}  // namespace
}  // namespace varnello

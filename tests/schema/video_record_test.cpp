// The encoding and recording modules after the merge: target counts, texts and choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "schema/merge.h"
#include "tests/schema/lookup.h"

namespace varnello {
namespace {

using testing::expectShown;
using testing::moduleControls;
using testing::pageDef;
using testing::pageEntry;
using testing::Target;
using testing::targetOf;

TEST(VideoRecord, PageTitlesAndDescriptions) {
  EXPECT_EQ(pageEntry("mainstream").title, "主码流编码");
  EXPECT_EQ(pageEntry("mainstream").desc,
            "通道编号 / 摄像头分辨率 / 编码分辨率 / 帧率 / 码率 / 音频 / 视频");
  EXPECT_EQ(pageEntry("mirror").desc, "各通道画面镜像翻转");
  EXPECT_EQ(pageEntry("osd").moduleLabelEn, "Encoding");
  EXPECT_EQ(pageEntry("timing").titleEn, "Scheduled Recording");
  for (std::string_view id : {"encbase", "sub", "osd", "ipc", "recbasic", "timing", "snap"}) {
    EXPECT_EQ(pageEntry(id).desc, "") << id;
  }
}

struct TargetCounts {
  const base::Module* module;
  std::size_t controls, shown, paths, inverted, bits, plain, notWritten, xmlTargetRows;
  std::set<std::string> maskFields;
};

TEST(VideoRecord, ModuleTargetCounts) {
  const TargetCounts cases[] = {
      {&base::videoModule, 117, 116, 96, 16, 16, 4, 1, 32, {"uiFD_VideoFmt", "uiFD_VideoMode"}},
      {&base::recordModule, 43, 11, 11, 0, 0, 0, 32, 11, {}},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.module->key);
    TargetCounts got{expected.module, 0, 0, 0, 0, 0, 0, 0, expected.module->xmlTargets.size(), {}};
    std::size_t ownPaths = 0;
    std::set<std::string_view> rowKeys;
    for (const auto& row : expected.module->xmlTargets) rowKeys.insert(row.key);
    for (const ControlDef* c : moduleControls(expected.module->key)) {
      ++got.controls;
      if (!c->noXml) ++got.shown;
      switch (targetOf(*c)) {
        case Target::NotWritten:
          ++got.notWritten;
          break;
        case Target::BitField:
          ++got.bits;
          got.maskFields.insert(*c->maskField);
          break;
        case Target::Path:
          ++got.paths;
          if (c->invert.value_or(false)) ++got.inverted;
          if (c->channel) ++ownPaths;
          EXPECT_EQ(rowKeys.contains(c->key), !c->channel) << c->key;
          break;
        case Target::Plain:
          ++got.plain;
          break;
      }
    }
    EXPECT_EQ(got.controls, expected.controls);
    EXPECT_EQ(got.shown, expected.shown);
    EXPECT_EQ(got.paths, expected.paths);
    EXPECT_EQ(got.paths - ownPaths, expected.xmlTargetRows);
    EXPECT_EQ(got.inverted, expected.inverted);
    EXPECT_EQ(got.bits, expected.bits);
    EXPECT_EQ(got.plain, expected.plain);
    EXPECT_EQ(got.notWritten, expected.notWritten);
    EXPECT_EQ(got.xmlTargetRows, expected.xmlTargetRows);
    EXPECT_EQ(got.maskFields, expected.maskFields);
    EXPECT_TRUE(expected.module->maskTargets.empty());
    EXPECT_TRUE(expected.module->labelOverrides.empty());
  }
}

TEST(VideoRecord, ChannelPagesStoreTheirFamiliesInOrder) {
  const std::string_view mainstream[] = {"__cam_", "__res_", "__fps_", "__br_", "__aud_", "__vid_"};
  const auto& ms = pageDef("mainstream").controls;
  for (std::size_t i = 0; i < ms.size(); ++i) {
    EXPECT_EQ(ms[i].key, std::string(mainstream[i % 6]) + std::to_string(i / 6));
    EXPECT_EQ(ms[i].channel, static_cast<int>(i / 6));
  }
  const auto& mirror = pageDef("mirror").controls;
  for (std::size_t i = 0; i < mirror.size(); ++i) {
    EXPECT_EQ(mirror[i].key, (i < 8 ? "__mir_ud_" : "__mir_lr_") + std::to_string(i % 8));
    EXPECT_EQ(mirror[i].channel, static_cast<int>(i % 8));
  }
  const auto& timing = pageDef("timing").controls;
  const std::string_view slots[] = {"s1", "e1", "s2", "e2"};
  for (std::size_t i = 0; i < timing.size(); ++i) {
    EXPECT_EQ(timing[i].key, "__rt_Day_" + std::to_string(i / 4) + "_" + std::string(slots[i % 4]));
  }
}

struct Row {
  std::string_view page;
  std::size_t index;
  std::string_view key;
  ControlKind kind;
  std::string_view label, labelEn, group, groupEn, dv;
  std::string_view target;
};

constexpr ControlKind toggle = ControlKind::Toggle;
constexpr ControlKind select = ControlKind::Select;
constexpr ControlKind number = ControlKind::Number;
constexpr ControlKind text = ControlKind::Text;

constexpr Row rows[] = {
    {"encbase", 0, "ucFD_VideoMode", select, "视频制式", "Video standard", "", "", "",
     "stMainStream @ ucFD_VideoMode"},
    {"encbase", 4, "ucFD_VolumeIn", number, "输入音量(0~18)", "Input volume (0-18)", "", "", "8",
     "stMainStream @ ucFD_VolumeIn"},
    {"encbase", 7, "ucFD_HybirdPalNtsc", select, "混合制式", "Mixed standard",
     "PAL / NTSC 混合编码", "PAL / NTSC mixed encoding", "", "stMainStream @ ucFD_HybirdPalNtsc"},
    {"encbase", 15, "__pal_7", select, "通道制式", "Channel format", "", "", "",
     "bits 7 of uiFD_VideoMode in stMainStream (mask 1)"},
    {"mainstream", 0, "__cam_0", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "",
     "bits 0 of uiFD_VideoFmt in stMainStream (mask 15)"},
    {"mainstream", 42, "__cam_7", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "",
     "bits 28 of uiFD_VideoFmt in stMainStream (mask 15)"},
    {"mainstream", 14, "__fps_2", select, "帧率", "Frame rate", "", "", "",
     "stMainStream/stVideoPara/VChn_2 @ ucFD_FrameRate"},
    {"mainstream", 46, "__aud_7", toggle, "音频", "Audio", "", "", "0",
     "stMainStream/stVideoPara/VChn_7 @ uiFD_DisableAudio, inverted"},
    {"mainstream", 47, "__vid_7", toggle, "视频", "Video", "", "", "1",
     "stMainStream/stVideoPara/VChn_7 @ uiFD_DisableVideo, inverted"},
    {"sub", 0, "__sub_res_ro", text, "分辨率(固定 D1)", "Resolution (fixed D1)", "", "", "D1",
     "not written"},
    {"sub", 4, "uiFD_BitRate", select, "码率", "Bitrate", "", "", "", "plain, stSubStream"},
    {"mirror", 0, "__mir_ud_0", toggle, "上下", "Up/Down", "", "", "0",
     "stVideoMirror/stVideoMirrorPara/VChn_0 @ ucFD_UpDown"},
    {"mirror", 15, "__mir_lr_7", toggle, "左右", "Left/Right", "", "", "0",
     "stVideoMirror/stVideoMirrorPara/VChn_7 @ ucFD_LeftRight"},
    {"osd", 0, "ucFD_TimeEnable", toggle, "时间叠加", "Time overlay", "", "", "1",
     "stOSD @ ucFD_TimeEnable"},
    {"osd", 3, "ucFD_GSensorEnable", toggle, "GSENSOR叠加", "G-sensor overlay", "", "", "1",
     "stOSD @ ucFD_GSensorEnable"},
    {"osd", 16, "__chnname_7", text, "通道名称", "Channel name", "", "", "",
     "stChnOSD/stChnOSDPara/VChn_7 @ strFD_ChnName"},
    {"ipc", 0, "ucFD_Enable__ipc", toggle, "功能开启", "FunctionEnable", "", "", "0",
     "stIpc @ ucFD_Enable"},
    {"ipc", 4, "strFD_Pass__ipc", text, "onvif 密码", "ONVIF password", "", "", "vkypn756",
     "stIpc @ strFD_Pass"},
    {"ipc", 14, "__ipc_ip_7", text, "IPC 8 IP 地址", "IPC 8 IP address", "", "", "",
     "stIpc/stChnIpc/Chn_7 @ uiFD_IP"},
    {"recbasic", 0, "ucFD_RecordMode", select, "录像模式", "Record mode", "", "", "",
     "stRecord @ ucFD_RecordMode"},
    {"recbasic", 5, "uiFD_VLossDisableRecord", toggle, "视频丢失时不录像",
     "Do not record when video is lost", "", "", "0", "stRecord @ uiFD_VLossDisableRecord"},
    {"timing", 0, "__rt_Day_0_s1", text, "时段1 开始", "slot1 Start", "星期日", "Sunday",
     "00:00:00", "not written"},
    {"timing", 31, "__rt_Day_7_e2", text, "时段2 结束", "slot2 End", "每一天", "Every day",
     "00:00:00", "not written"},
    {"snap", 0, "ucFD_MultiSnapEnable", toggle, "定时抓拍", "Scheduled Snapshot", "", "", "0",
     "stSnap @ ucFD_MultiSnapEnable"},
    {"snap", 3, "__snapSavedays", number, "保存天数(1~30)", "Retention days (1-30)", "", "", "5",
     "stSnap @ ucFD_SaveDays"},
    {"snap", 4, "ucFD_SnapSubResolution", select, "分辨率", "Resolution", "", "", "",
     "stSnap @ ucFD_SnapSubResolution"},
};

TEST(VideoRecord, SpotRows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const ControlDef& c = pageDef(row.page).controls.at(row.index);
    EXPECT_EQ(c.key, row.key);
    expectShown(c, row);
  }
}

TEST(VideoRecord, SelectCount) {
  std::size_t selects = 0;
  for (std::string_view module : {"video", "record"}) {
    for (const ControlDef* c : moduleControls(module)) selects += c->kind == ControlKind::Select;
  }
  EXPECT_EQ(selects, 58u);
}

struct Choice {
  std::string_view key;
  std::size_t count;  // with the empty choice
  std::size_t index;
  std::string_view v, l, lEn;
};

constexpr Choice choices[] = {
    {"__fps_0", 28, 27, "60", "60", "60"},
    {"__fps_1", 27, 26, "30", "30", "30"},
    {"__res_0", 4, 1, "2", "D1", "D1"},
    {"ucFD_ExternalAHD", 5, 1, "0", "关闭外置摄像头扩展", "Off"},
    {"usFD_FuncMode", 9, 7, "128", "集光3220T", "Jiguang 3220T"},
    {"usFD_FuncMode", 9, 8, "512", "雄迈", "Xiongmei"},
    {"uiFD_ChnMode", 3, 2, "65536", "指定IP直连(不probe)", "Direct IP (no probe)"},
    {"ucFD_SnapCount", 4, 3, "2", "3 张", "3 images"},
    {"ucFD_SnapSubResolution", 5, 1, "0", "Default", "Default"},
};

TEST(VideoRecord, SpotChoices) {
  std::vector<const ControlDef*> all = moduleControls("video");
  for (const ControlDef* c : moduleControls("record")) all.push_back(c);
  for (const Choice& choice : choices) {
    SCOPED_TRACE(choice.key);
    auto it = std::find_if(all.begin(), all.end(),
                           [&](const ControlDef* c) { return c->key == choice.key; });
    ASSERT_NE(it, all.end());
    const ControlDef& c = **it;
    ASSERT_EQ(c.options.size(), choice.count);
    EXPECT_EQ(c.options[choice.index].v, choice.v);
    EXPECT_EQ(c.options[choice.index].l, choice.l);
    EXPECT_EQ((*c.optionsEn)[choice.index].l, choice.lEn);
  }
}

}  // namespace
}  // namespace varnello

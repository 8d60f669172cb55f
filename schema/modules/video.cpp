// Module "video": the encoding pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

// Two video standards, "0" PAL and "1" NTSC. They serve the global ucFD_VideoMode select and every
// __pal_n select. Each __pal_n stores its channel's choice at bit n of uiFD_VideoMode (shift n,
// step one), so the two values fit one bit. For example, channel 3 set to NTSC sets bit 3, adding
// 8 to the field.
constexpr Option videoStandards[] = {
    {"0", "PAL", "PAL"},
    {"1", "NTSC", "NTSC"},
};

// Output resolution choices for ucFD_VideoOutFmt. 1080P is "0" here but "2" in cameraResolutions,
// so values cannot be copied between the lists.
constexpr Option outputResolutions[] = {
    {"0", "1080P", "1080P"},
    {"1", "720P", "720P"},
};

// Codec choices for ucFD_VEncFormat, stored as "0" or "1".
constexpr Option videoCodecs[] = {
    {"0", "H264", "H264"},
    {"1", "H265", "H265"},
};

// Audio codec choices for ucFD_AEncFormat, values "0" to "4".
constexpr Option audioCodecs[] = {
    {"0", "G726", "G726"}, {"1", "G711A", "G711A"}, {"2", "G711U", "G711U"},
    {"3", "PCM", "PCM"},   {"4", "AAC", "AAC"},
};

// ucFD_ExternalAHD choices: "0" turns the extension off, and "1" to "3" give the number of
// extended channels.
constexpr Option ahdExtensions[] = {
    {"0", "关闭外置摄像头扩展", "Off"},
    {"1", "扩展一路", "Extend 1 channel"},
    {"2", "扩展二路", "Extend 2 channels"},
    {"3", "扩展三路", "Extend 3 channels"},
};

// ucFD_HybirdPalNtsc choices. With "0", every channel follows ucFD_VideoMode. With "1", the labels
// point to the per-channel __pal_n selects listed after this control on the same page.
constexpr Option mixedStandardModes[] = {
    {"0", "所有通道按上面制式", "All channels use the standard above"},
    {"1", "各通道单独选", "Set per channel"},
};

// Camera resolution values run from "0" to "2". Each __cam_n control packs the chosen value into a
// four-bit slice of uiFD_VideoFmt, so any value added here must stay within 0 to 15.
constexpr Option cameraResolutions[] = {
    {"0", "D1", "D1"},
    {"1", "720P", "720P"},
    {"2", "1080P", "1080P"},
};

// Encoding resolutions are stored as "2", "5" and "6" rather than as list positions. D1 is written
// as "2" even though it is the first choice.
constexpr Option encodingResolutions[] = {
    {"2", "D1", "D1"},
    {"5", "720P", "720P"},
    {"6", "1080P", "1080P"},
};

// Frame rates 1 to 25, then 30 and 60, with each value equal to its label. Only channel 0's
// __fps_0 uses this list, so only that channel offers 60.
constexpr Option mainFrameRatesTo60[] = {
    {"1", "1", "1"},    {"2", "2", "2"},    {"3", "3", "3"},    {"4", "4", "4"},
    {"5", "5", "5"},    {"6", "6", "6"},    {"7", "7", "7"},    {"8", "8", "8"},
    {"9", "9", "9"},    {"10", "10", "10"}, {"11", "11", "11"}, {"12", "12", "12"},
    {"13", "13", "13"}, {"14", "14", "14"}, {"15", "15", "15"}, {"16", "16", "16"},
    {"17", "17", "17"}, {"18", "18", "18"}, {"19", "19", "19"}, {"20", "20", "20"},
    {"21", "21", "21"}, {"22", "22", "22"}, {"23", "23", "23"}, {"24", "24", "24"},
    {"25", "25", "25"}, {"30", "30", "30"}, {"60", "60", "60"},
};

// Main-stream bitrates from 512 to 6144, shared by all eight __br_n controls. The value is the
// number itself, written to uiFD_BitRate of that channel.
constexpr Option mainBitRates[] = {
    {"512", "512", "512"},    {"768", "768", "768"},    {"1024", "1024", "1024"},
    {"1536", "1536", "1536"}, {"2048", "2048", "2048"}, {"3072", "3072", "3072"},
    {"4096", "4096", "4096"}, {"5120", "5120", "5120"}, {"6144", "6144", "6144"},
};

// The same list as mainFrameRatesTo60 without 60, used by channels 1 to 7. Rates 26 to 29 appear
// in neither list.
constexpr Option mainFrameRates[] = {
    {"1", "1", "1"},    {"2", "2", "2"},    {"3", "3", "3"},    {"4", "4", "4"},
    {"5", "5", "5"},    {"6", "6", "6"},    {"7", "7", "7"},    {"8", "8", "8"},
    {"9", "9", "9"},    {"10", "10", "10"}, {"11", "11", "11"}, {"12", "12", "12"},
    {"13", "13", "13"}, {"14", "14", "14"}, {"15", "15", "15"}, {"16", "16", "16"},
    {"17", "17", "17"}, {"18", "18", "18"}, {"19", "19", "19"}, {"20", "20", "20"},
    {"21", "21", "21"}, {"22", "22", "22"}, {"23", "23", "23"}, {"24", "24", "24"},
    {"25", "25", "25"}, {"30", "30", "30"},
};

// Sub-stream encoding mode values "0" to "3", with "3" as custom.
constexpr Option subEncodingModes[] = {
    {"0", "清晰", "Clear"},
    {"1", "平衡", "Balanced"},
    {"2", "流畅", "Smooth"},
    {"3", "自定义", "Custom"},
};

// Sub-stream quality, from "0" high down to "2" low.
constexpr Option subQualities[] = {
    {"0", "高", "High"},
    {"1", "中", "Medium"},
    {"2", "低", "Low"},
};

// Sub-stream frame rates form a fixed set from 3 to 30, not every step.
constexpr Option subFrameRates[] = {
    {"3", "3", "3"},    {"5", "5", "5"},    {"8", "8", "8"},    {"10", "10", "10"},
    {"12", "12", "12"}, {"15", "15", "15"}, {"18", "18", "18"}, {"20", "20", "20"},
    {"25", "25", "25"}, {"30", "30", "30"},
};

// Sub-stream bitrates from 320 to 4096. The top of this list is below the main-stream maximum of
// 6144.
constexpr Option subBitRates[] = {
    {"320", "320", "320"},    {"380", "380", "380"},    {"512", "512", "512"},
    {"768", "768", "768"},    {"1024", "1024", "1024"}, {"1536", "1536", "1536"},
    {"2048", "2048", "2048"}, {"4096", "4096", "4096"},
};

// Vendor values for usFD_FuncMode. Apart from "0", each value is a single power of two (1, 2, 4 up
// to 512), not a list position. Entries are therefore written by value, and gaps such as 32 or 64
// simply have no choice.
constexpr Option onvifVendors[] = {
    {"0", "缺省", "Default"},
    {"1", "沃沃安人脸", "Wowoan face"},
    {"2", "沃沃安区域", "Wowoan region"},
    {"4", "集光", "Jiguang"},
    {"8", "海康", "Hikvision"},
    {"16", "寰宇", "Huanyu"},
    {"128", "集光3220T", "Jiguang 3220T"},
    {"512", "雄迈", "Xiongmei"},
};

// Two stream modes for uiFD_ChnMode. The second value is the decimal string "65536", stored as
// written rather than as an index.
constexpr Option onvifStreamModes[] = {
    {"0", "主动拉流", "Active stream pull"},
    {"65536", "指定IP直连(不probe)", "Direct IP (no probe)"},
};

// IPC channel counts from 1 to 8, matching the eight __ipc_ip_n address controls on the ipc page.
constexpr Option ipcCounts[] = {
    {"1", "1", "1"}, {"2", "2", "2"}, {"3", "3", "3"}, {"4", "4", "4"},
    {"5", "5", "5"}, {"6", "6", "6"}, {"7", "7", "7"}, {"8", "8", "8"},
};

// key, kind, label, labelEn, group, groupEn, default, options, channel, then the target of a
// channel control: path, attribute, inverted; or the bit field
constexpr Control encbaseControls[] = {
    {"ucFD_VideoMode", select, "视频制式", "Video standard", "", "", "", videoStandards},
    {"ucFD_VideoOutFmt", select, "视频输出分辨率", "Video output resolution", "", "", "",
     outputResolutions},
    {"ucFD_VEncFormat", select, "视频编码类型", "Video codec", "", "", "", videoCodecs},
    {"ucFD_AEncFormat", select, "音频编码类型", "Audio codec", "", "", "", audioCodecs},
    {"ucFD_VolumeIn", number, "输入音量(0~18)", "Input volume (0-18)", "", "", "8"},
    {"ucFD_VolumeOut", number, "输出音量(0~18)", "Output volume (0-18)", "", "", "8"},
    {"ucFD_ExternalAHD", select, "开启扩展AHD", "Enable AHD extension", "", "", "", ahdExtensions},
    {"ucFD_HybirdPalNtsc", select, "混合制式", "Mixed standard", "PAL / NTSC 混合编码",
     "PAL / NTSC mixed encoding", "", mixedStandardModes},
    {"__pal_0", select, "通道制式", "Channel format", "", "", "", videoStandards, 0,
     OwnTarget{.maskField = "uiFD_VideoMode", .maskShift = 0}},
    {"__pal_1", select, "通道制式", "Channel format", "", "", "", videoStandards, 1,
     OwnTarget{.maskField = "uiFD_VideoMode", .maskShift = 1}},
    {"__pal_2", select, "通道制式", "Channel format", "", "", "", videoStandards, 2,
     OwnTarget{.maskField = "uiFD_VideoMode", .maskShift = 2}},
    {"__pal_3", select, "通道制式", "Channel format", "", "", "", videoStandards, 3,
     OwnTarget{.maskField = "uiFD_VideoMode", .maskShift = 3}},
    {"__pal_4", select, "通道制式", "Channel format", "", "", "", videoStandards, 4,
     OwnTarget{.maskField = "uiFD_VideoMode", .maskShift = 4}},
    {"__pal_5", select, "通道制式", "Channel format", "", "", "", videoStandards, 5,
     OwnTarget{.maskField = "uiFD_VideoMode", .maskShift = 5}},
    {"__pal_6", select, "通道制式", "Channel format", "", "", "", videoStandards, 6,
     OwnTarget{.maskField = "uiFD_VideoMode", .maskShift = 6}},
    {"__pal_7", select, "通道制式", "Channel format", "", "", "", videoStandards, 7,
     OwnTarget{.maskField = "uiFD_VideoMode", .maskShift = 7}},
};

// Main-stream settings: six controls per channel for channels 0 to 7, in the column order named by
// the mainstream page. Camera resolution goes into uiFD_VideoFmt at shift 4*n with maskBits 15, so
// each channel holds four bits. For example, channel 2 set to 1080P ("2") puts 2 << 8 = 0x200 in
// the field, and channel 7 occupies bits 28 to 31. The other controls target attributes under
// stMainStream/stVideoPara/VChn_n. The audio and video toggles write uiFD_DisableAudio and
// uiFD_DisableVideo with inverted set, so the stored value is the opposite of the toggle. Video
// defaults on, audio off.
constexpr Control mainstreamControls[] = {
    {"__cam_0", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "", cameraResolutions, 0,
     OwnTarget{.maskField = "uiFD_VideoFmt", .maskShift = 0, .maskBits = 15}},
    {"__res_0", select, "分辨率(编码)", "Resolution (encode)", "", "", "", encodingResolutions, 0,
     OwnTarget{"stMainStream/stVideoPara/VChn_0", "ucFD_Resolution"}},
    {"__fps_0", select, "帧率", "Frame rate", "", "", "", mainFrameRatesTo60, 0,
     OwnTarget{"stMainStream/stVideoPara/VChn_0", "ucFD_FrameRate"}},
    {"__br_0", select, "码率", "Bitrate", "", "", "", mainBitRates, 0,
     OwnTarget{"stMainStream/stVideoPara/VChn_0", "uiFD_BitRate"}},
    {"__aud_0", toggle, "音频", "Audio", "", "", "0", OptionList{}, 0,
     OwnTarget{"stMainStream/stVideoPara/VChn_0", "uiFD_DisableAudio", true}},
    {"__vid_0", toggle, "视频", "Video", "", "", "1", OptionList{}, 0,
     OwnTarget{"stMainStream/stVideoPara/VChn_0", "uiFD_DisableVideo", true}},
    {"__cam_1", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "", cameraResolutions, 1,
     OwnTarget{.maskField = "uiFD_VideoFmt", .maskShift = 4, .maskBits = 15}},
    {"__res_1", select, "分辨率(编码)", "Resolution (encode)", "", "", "", encodingResolutions, 1,
     OwnTarget{"stMainStream/stVideoPara/VChn_1", "ucFD_Resolution"}},
    {"__fps_1", select, "帧率", "Frame rate", "", "", "", mainFrameRates, 1,
     OwnTarget{"stMainStream/stVideoPara/VChn_1", "ucFD_FrameRate"}},
    {"__br_1", select, "码率", "Bitrate", "", "", "", mainBitRates, 1,
     OwnTarget{"stMainStream/stVideoPara/VChn_1", "uiFD_BitRate"}},
    {"__aud_1", toggle, "音频", "Audio", "", "", "0", OptionList{}, 1,
     OwnTarget{"stMainStream/stVideoPara/VChn_1", "uiFD_DisableAudio", true}},
    {"__vid_1", toggle, "视频", "Video", "", "", "1", OptionList{}, 1,
     OwnTarget{"stMainStream/stVideoPara/VChn_1", "uiFD_DisableVideo", true}},
    {"__cam_2", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "", cameraResolutions, 2,
     OwnTarget{.maskField = "uiFD_VideoFmt", .maskShift = 8, .maskBits = 15}},
    {"__res_2", select, "分辨率(编码)", "Resolution (encode)", "", "", "", encodingResolutions, 2,
     OwnTarget{"stMainStream/stVideoPara/VChn_2", "ucFD_Resolution"}},
    {"__fps_2", select, "帧率", "Frame rate", "", "", "", mainFrameRates, 2,
     OwnTarget{"stMainStream/stVideoPara/VChn_2", "ucFD_FrameRate"}},
    {"__br_2", select, "码率", "Bitrate", "", "", "", mainBitRates, 2,
     OwnTarget{"stMainStream/stVideoPara/VChn_2", "uiFD_BitRate"}},
    {"__aud_2", toggle, "音频", "Audio", "", "", "0", OptionList{}, 2,
     OwnTarget{"stMainStream/stVideoPara/VChn_2", "uiFD_DisableAudio", true}},
    {"__vid_2", toggle, "视频", "Video", "", "", "1", OptionList{}, 2,
     OwnTarget{"stMainStream/stVideoPara/VChn_2", "uiFD_DisableVideo", true}},
    {"__cam_3", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "", cameraResolutions, 3,
     OwnTarget{.maskField = "uiFD_VideoFmt", .maskShift = 12, .maskBits = 15}},
    {"__res_3", select, "分辨率(编码)", "Resolution (encode)", "", "", "", encodingResolutions, 3,
     OwnTarget{"stMainStream/stVideoPara/VChn_3", "ucFD_Resolution"}},
    {"__fps_3", select, "帧率", "Frame rate", "", "", "", mainFrameRates, 3,
     OwnTarget{"stMainStream/stVideoPara/VChn_3", "ucFD_FrameRate"}},
    {"__br_3", select, "码率", "Bitrate", "", "", "", mainBitRates, 3,
     OwnTarget{"stMainStream/stVideoPara/VChn_3", "uiFD_BitRate"}},
    {"__aud_3", toggle, "音频", "Audio", "", "", "0", OptionList{}, 3,
     OwnTarget{"stMainStream/stVideoPara/VChn_3", "uiFD_DisableAudio", true}},
    {"__vid_3", toggle, "视频", "Video", "", "", "1", OptionList{}, 3,
     OwnTarget{"stMainStream/stVideoPara/VChn_3", "uiFD_DisableVideo", true}},
    {"__cam_4", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "", cameraResolutions, 4,
     OwnTarget{.maskField = "uiFD_VideoFmt", .maskShift = 16, .maskBits = 15}},
    {"__res_4", select, "分辨率(编码)", "Resolution (encode)", "", "", "", encodingResolutions, 4,
     OwnTarget{"stMainStream/stVideoPara/VChn_4", "ucFD_Resolution"}},
    {"__fps_4", select, "帧率", "Frame rate", "", "", "", mainFrameRates, 4,
     OwnTarget{"stMainStream/stVideoPara/VChn_4", "ucFD_FrameRate"}},
    {"__br_4", select, "码率", "Bitrate", "", "", "", mainBitRates, 4,
     OwnTarget{"stMainStream/stVideoPara/VChn_4", "uiFD_BitRate"}},
    {"__aud_4", toggle, "音频", "Audio", "", "", "0", OptionList{}, 4,
     OwnTarget{"stMainStream/stVideoPara/VChn_4", "uiFD_DisableAudio", true}},
    {"__vid_4", toggle, "视频", "Video", "", "", "1", OptionList{}, 4,
     OwnTarget{"stMainStream/stVideoPara/VChn_4", "uiFD_DisableVideo", true}},
    {"__cam_5", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "", cameraResolutions, 5,
     OwnTarget{.maskField = "uiFD_VideoFmt", .maskShift = 20, .maskBits = 15}},
    {"__res_5", select, "分辨率(编码)", "Resolution (encode)", "", "", "", encodingResolutions, 5,
     OwnTarget{"stMainStream/stVideoPara/VChn_5", "ucFD_Resolution"}},
    {"__fps_5", select, "帧率", "Frame rate", "", "", "", mainFrameRates, 5,
     OwnTarget{"stMainStream/stVideoPara/VChn_5", "ucFD_FrameRate"}},
    {"__br_5", select, "码率", "Bitrate", "", "", "", mainBitRates, 5,
     OwnTarget{"stMainStream/stVideoPara/VChn_5", "uiFD_BitRate"}},
    {"__aud_5", toggle, "音频", "Audio", "", "", "0", OptionList{}, 5,
     OwnTarget{"stMainStream/stVideoPara/VChn_5", "uiFD_DisableAudio", true}},
    {"__vid_5", toggle, "视频", "Video", "", "", "1", OptionList{}, 5,
     OwnTarget{"stMainStream/stVideoPara/VChn_5", "uiFD_DisableVideo", true}},
    {"__cam_6", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "", cameraResolutions, 6,
     OwnTarget{.maskField = "uiFD_VideoFmt", .maskShift = 24, .maskBits = 15}},
    {"__res_6", select, "分辨率(编码)", "Resolution (encode)", "", "", "", encodingResolutions, 6,
     OwnTarget{"stMainStream/stVideoPara/VChn_6", "ucFD_Resolution"}},
    {"__fps_6", select, "帧率", "Frame rate", "", "", "", mainFrameRates, 6,
     OwnTarget{"stMainStream/stVideoPara/VChn_6", "ucFD_FrameRate"}},
    {"__br_6", select, "码率", "Bitrate", "", "", "", mainBitRates, 6,
     OwnTarget{"stMainStream/stVideoPara/VChn_6", "uiFD_BitRate"}},
    {"__aud_6", toggle, "音频", "Audio", "", "", "0", OptionList{}, 6,
     OwnTarget{"stMainStream/stVideoPara/VChn_6", "uiFD_DisableAudio", true}},
    {"__vid_6", toggle, "视频", "Video", "", "", "1", OptionList{}, 6,
     OwnTarget{"stMainStream/stVideoPara/VChn_6", "uiFD_DisableVideo", true}},
    {"__cam_7", select, "分辨率(摄像头)", "Resolution (camera)", "", "", "", cameraResolutions, 7,
     OwnTarget{.maskField = "uiFD_VideoFmt", .maskShift = 28, .maskBits = 15}},
    {"__res_7", select, "分辨率(编码)", "Resolution (encode)", "", "", "", encodingResolutions, 7,
     OwnTarget{"stMainStream/stVideoPara/VChn_7", "ucFD_Resolution"}},
    {"__fps_7", select, "帧率", "Frame rate", "", "", "", mainFrameRates, 7,
     OwnTarget{"stMainStream/stVideoPara/VChn_7", "ucFD_FrameRate"}},
    {"__br_7", select, "码率", "Bitrate", "", "", "", mainBitRates, 7,
     OwnTarget{"stMainStream/stVideoPara/VChn_7", "uiFD_BitRate"}},
    {"__aud_7", toggle, "音频", "Audio", "", "", "0", OptionList{}, 7,
     OwnTarget{"stMainStream/stVideoPara/VChn_7", "uiFD_DisableAudio", true}},
    {"__vid_7", toggle, "视频", "Video", "", "", "1", OptionList{}, 7,
     OwnTarget{"stMainStream/stVideoPara/VChn_7", "uiFD_DisableVideo", true}},
};

// Sub-stream page, with a single set of controls rather than one per channel. __sub_res_ro is a
// text control defaulting to "D1". It is listed in noXmlKeys, so it is shown but not written to
// the document. The other keys are named after the sub-stream attributes directly.
constexpr Control subControls[] = {
    {"__sub_res_ro", text, "分辨率(固定 D1)", "Resolution (fixed D1)", "", "", "D1"},
    {"ucFD_EncodeMode", select, "编码模式", "Encoding mode", "", "", "", subEncodingModes},
    {"ucFD_Quality", select, "画质", "Quality", "", "", "", subQualities},
    {"ucFD_FrameRate", select, "帧率", "Frame rate", "", "", "", subFrameRates},
    {"uiFD_BitRate", select, "码率", "Bitrate", "", "", "", subBitRates},
};

// Mirror flips per channel: eight up/down toggles, then eight left/right toggles, each defaulting
// to off. Each targets ucFD_UpDown or ucFD_LeftRight under stVideoMirror/stVideoMirrorPara/VChn_n.
// Unlike the main-stream audio and video toggles, these are not inverted, so the stored value
// equals the toggle's value.
constexpr Control mirrorControls[] = {
    {"__mir_ud_0", toggle, "上下", "Up/Down", "", "", "0", OptionList{}, 0,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_0", "ucFD_UpDown"}},
    {"__mir_ud_1", toggle, "上下", "Up/Down", "", "", "0", OptionList{}, 1,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_1", "ucFD_UpDown"}},
    {"__mir_ud_2", toggle, "上下", "Up/Down", "", "", "0", OptionList{}, 2,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_2", "ucFD_UpDown"}},
    {"__mir_ud_3", toggle, "上下", "Up/Down", "", "", "0", OptionList{}, 3,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_3", "ucFD_UpDown"}},
    {"__mir_ud_4", toggle, "上下", "Up/Down", "", "", "0", OptionList{}, 4,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_4", "ucFD_UpDown"}},
    {"__mir_ud_5", toggle, "上下", "Up/Down", "", "", "0", OptionList{}, 5,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_5", "ucFD_UpDown"}},
    {"__mir_ud_6", toggle, "上下", "Up/Down", "", "", "0", OptionList{}, 6,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_6", "ucFD_UpDown"}},
    {"__mir_ud_7", toggle, "上下", "Up/Down", "", "", "0", OptionList{}, 7,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_7", "ucFD_UpDown"}},
    {"__mir_lr_0", toggle, "左右", "Left/Right", "", "", "0", OptionList{}, 0,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_0", "ucFD_LeftRight"}},
    {"__mir_lr_1", toggle, "左右", "Left/Right", "", "", "0", OptionList{}, 1,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_1", "ucFD_LeftRight"}},
    {"__mir_lr_2", toggle, "左右", "Left/Right", "", "", "0", OptionList{}, 2,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_2", "ucFD_LeftRight"}},
    {"__mir_lr_3", toggle, "左右", "Left/Right", "", "", "0", OptionList{}, 3,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_3", "ucFD_LeftRight"}},
    {"__mir_lr_4", toggle, "左右", "Left/Right", "", "", "0", OptionList{}, 4,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_4", "ucFD_LeftRight"}},
    {"__mir_lr_5", toggle, "左右", "Left/Right", "", "", "0", OptionList{}, 5,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_5", "ucFD_LeftRight"}},
    {"__mir_lr_6", toggle, "左右", "Left/Right", "", "", "0", OptionList{}, 6,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_6", "ucFD_LeftRight"}},
    {"__mir_lr_7", toggle, "左右", "Left/Right", "", "", "0", OptionList{}, 7,
     OwnTarget{"stVideoMirror/stVideoMirrorPara/VChn_7", "ucFD_LeftRight"}},
};

// OSD toggles: time, GPS, G-sensor, device ID and speed overlays default on, and plate,
// temperature, IO and channel name default off. The global toggles reach stOSD through xmlTargets.
// Each __chnname_n text control instead carries its own target, strFD_ChnName under
// stChnOSD/stChnOSDPara/VChn_n, and defaults to an empty name.
constexpr Control osdControls[] = {
    {"ucFD_TimeEnable", toggle, "时间叠加", "Time overlay", "", "", "1"},
    {"ucFD_GPSEnable", toggle, "GPS叠加", "GPS overlay", "", "", "1"},
    {"ucFD_LPlateEnable", toggle, "车牌叠加", "Plate overlay", "", "", "0"},
    {"ucFD_GSensorEnable", toggle, "GSENSOR叠加", "G-sensor overlay", "", "", "1"},
    {"ucFD_DeviceNoEnable", toggle, "设备号叠加", "Device ID overlay", "", "", "1"},
    {"ucFD_SpeedEnable", toggle, "速度叠加", "Speed overlay", "", "", "1"},
    {"ucFD_TempEnable", toggle, "温度叠加", "Temperature overlay", "", "", "0"},
    {"ucFD_IOEnable", toggle, "IO叠加", "IO overlay", "", "", "0"},
    {"ucFD_ChnNameEnable", toggle, "通道名称叠加", "Channel name overlay", "", "", "0"},
    {"__chnname_0", text, "通道名称", "Channel name", "", "", "", OptionList{}, 0,
     OwnTarget{"stChnOSD/stChnOSDPara/VChn_0", "strFD_ChnName"}},
    {"__chnname_1", text, "通道名称", "Channel name", "", "", "", OptionList{}, 1,
     OwnTarget{"stChnOSD/stChnOSDPara/VChn_1", "strFD_ChnName"}},
    {"__chnname_2", text, "通道名称", "Channel name", "", "", "", OptionList{}, 2,
     OwnTarget{"stChnOSD/stChnOSDPara/VChn_2", "strFD_ChnName"}},
    {"__chnname_3", text, "通道名称", "Channel name", "", "", "", OptionList{}, 3,
     OwnTarget{"stChnOSD/stChnOSDPara/VChn_3", "strFD_ChnName"}},
    {"__chnname_4", text, "通道名称", "Channel name", "", "", "", OptionList{}, 4,
     OwnTarget{"stChnOSD/stChnOSDPara/VChn_4", "strFD_ChnName"}},
    {"__chnname_5", text, "通道名称", "Channel name", "", "", "", OptionList{}, 5,
     OwnTarget{"stChnOSD/stChnOSDPara/VChn_5", "strFD_ChnName"}},
    {"__chnname_6", text, "通道名称", "Channel name", "", "", "", OptionList{}, 6,
     OwnTarget{"stChnOSD/stChnOSDPara/VChn_6", "strFD_ChnName"}},
    {"__chnname_7", text, "通道名称", "Channel name", "", "", "", OptionList{}, 7,
     OwnTarget{"stChnOSD/stChnOSDPara/VChn_7", "strFD_ChnName"}},
};

// IPC page. Keys with the __ipc suffix are stored under stIpc without it; for example,
// strFD_User__ipc writes strFD_User and ucFD_Enable__ipc writes ucFD_Enable. The __ipc_ip_n
// controls give only key, kind and labels, leaving the other fields at their defaults, and they
// carry no inline target. xmlTargets maps each one to uiFD_IP under stIpc/stChnIpc/Chn_n instead.
constexpr Control ipcControls[] = {
    {"ucFD_Enable__ipc", toggle, "功能开启", "FunctionEnable", "", "", "0"},
    {"ucFD_PureNVR", toggle, "纯 NVR 模式(IPC)", "NVR only (IPC)", "", "", "0"},
    {"usFD_FuncMode", select, "onvif 厂家", "ONVIF vendor", "", "", "", onvifVendors},
    {"strFD_User__ipc", text, "onvif 用户名", "ONVIF username", "", "", "admin"},
    {"strFD_Pass__ipc", text, "onvif 密码", "ONVIF password", "", "", "vkypn756"},
    {"uiFD_ChnMode", select, "onvif 推流方式", "ONVIF stream mode", "", "", "", onvifStreamModes},
    {"ucFD_IPCNum", select, "IPC 通道数量", "IPC channels", "", "", "", ipcCounts},
    {"__ipc_ip_0", text, "IPC 1 IP 地址", "IPC 1 IP address"},
    {"__ipc_ip_1", text, "IPC 2 IP 地址", "IPC 2 IP address"},
    {"__ipc_ip_2", text, "IPC 3 IP 地址", "IPC 3 IP address"},
    {"__ipc_ip_3", text, "IPC 4 IP 地址", "IPC 4 IP address"},
    {"__ipc_ip_4", text, "IPC 5 IP 地址", "IPC 5 IP address"},
    {"__ipc_ip_5", text, "IPC 6 IP 地址", "IPC 6 IP address"},
    {"__ipc_ip_6", text, "IPC 7 IP 地址", "IPC 7 IP address"},
    {"__ipc_ip_7", text, "IPC 8 IP 地址", "IPC 8 IP address"},
};

// Tab labels for the six pages, with the same keys in the same order as pages.
constexpr PageLabel subs[] = {
    {"encbase", "编码基本", "Encoding Basic"}, {"mainstream", "主码流编码", "Main Stream"},
    {"sub", "子码流编码", "Sub Stream"},       {"mirror", "镜像设置", "Mirror"},
    {"osd", "OSD 叠加", "OSD Overlay"},        {"ipc", "IPC 编码", "IPC Encoding"},
};

// The second string is blank on most pages. On mainstream it names the columns in the order each
// channel's six controls are listed, and on mirror it describes the page.
constexpr Page pages[] = {
    {"encbase", "", encbaseControls},
    {"mainstream", "通道编号 / 摄像头分辨率 / 编码分辨率 / 帧率 / 码率 / 音频 / 视频",
     mainstreamControls},
    {"sub", "", subControls},
    {"mirror", "各通道画面镜像翻转", mirrorControls},
    {"osd", "", osdControls},
    {"ipc", "", ipcControls},
};

// Module-wide map from control key to element path and attribute. Encbase globals go to
// stMainStream, OSD toggles to stOSD, IPC settings to stIpc, and per-IPC addresses to
// stIpc/stChnIpc/Chn_n. Controls that carry an OwnTarget, such as __pal_n, __cam_n, the mirror
// toggles and the channel names, have no entry here. The sub-stream keys have none either.
constexpr XmlTarget xmlTargets[] = {
    {"ucFD_VideoMode", "stMainStream", "ucFD_VideoMode"},
    {"ucFD_VideoOutFmt", "stMainStream", "ucFD_VideoOutFmt"},
    {"ucFD_VEncFormat", "stMainStream", "ucFD_VEncFormat"},
    {"ucFD_AEncFormat", "stMainStream", "ucFD_AEncFormat"},
    {"ucFD_VolumeIn", "stMainStream", "ucFD_VolumeIn"},
    {"ucFD_VolumeOut", "stMainStream", "ucFD_VolumeOut"},
    {"ucFD_ExternalAHD", "stMainStream", "ucFD_ExternalAHD"},
    {"ucFD_HybirdPalNtsc", "stMainStream", "ucFD_HybirdPalNtsc"},
    {"ucFD_TimeEnable", "stOSD", "ucFD_TimeEnable"},
    {"ucFD_GPSEnable", "stOSD", "ucFD_GPSEnable"},
    {"ucFD_LPlateEnable", "stOSD", "ucFD_LPlateEnable"},
    {"ucFD_GSensorEnable", "stOSD", "ucFD_GSensorEnable"},
    {"ucFD_DeviceNoEnable", "stOSD", "ucFD_DeviceNoEnable"},
    {"ucFD_SpeedEnable", "stOSD", "ucFD_SpeedEnable"},
    {"ucFD_TempEnable", "stOSD", "ucFD_TempEnable"},
    {"ucFD_IOEnable", "stOSD", "ucFD_IOEnable"},
    {"ucFD_ChnNameEnable", "stOSD", "ucFD_ChnNameEnable"},
    {"ucFD_Enable__ipc", "stIpc", "ucFD_Enable"},
    {"ucFD_PureNVR", "stIpc", "ucFD_PureNVR"},
    {"usFD_FuncMode", "stIpc", "usFD_FuncMode"},
    {"strFD_User__ipc", "stIpc", "strFD_User"},
    {"strFD_Pass__ipc", "stIpc", "strFD_Pass"},
    {"uiFD_ChnMode", "stIpc", "uiFD_ChnMode"},
    {"ucFD_IPCNum", "stIpc", "ucFD_IPCNum"},
    {"__ipc_ip_0", "stIpc/stChnIpc/Chn_0", "uiFD_IP"},
    {"__ipc_ip_1", "stIpc/stChnIpc/Chn_1", "uiFD_IP"},
    {"__ipc_ip_2", "stIpc/stChnIpc/Chn_2", "uiFD_IP"},
    {"__ipc_ip_3", "stIpc/stChnIpc/Chn_3", "uiFD_IP"},
    {"__ipc_ip_4", "stIpc/stChnIpc/Chn_4", "uiFD_IP"},
    {"__ipc_ip_5", "stIpc/stChnIpc/Chn_5", "uiFD_IP"},
    {"__ipc_ip_6", "stIpc/stChnIpc/Chn_6", "uiFD_IP"},
    {"__ipc_ip_7", "stIpc/stChnIpc/Chn_7", "uiFD_IP"},
};

// Only the fixed sub-stream resolution label is kept out of the document, unlike the 32 schedule
// keys in the record module.
constexpr std::string_view noXmlKeys[] = {"__sub_res_ro"};

}  // namespace

// Binds the "video" key and its two names to the six pages, the key map and noxmlKeys. The empty
// braces value-initialise the member between them, as in recordModule.
const Module videoModule = {
    "video", "编码设置", "Encoding", subs, pages, xmlTargets, {}, noXmlKeys,
};

}  // namespace varnello::base

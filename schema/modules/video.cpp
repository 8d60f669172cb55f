// Module "video": the encoding pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

constexpr PageLabel subs[] = {
    {"encbase", "编码基本", "Encoding Basic"},
    {"mainstream", "主码流编码", "Main Stream"},
    {"sub", "子码流编码", "Sub Stream"},
    {"mirror", "镜像设置", "Mirror"},
    {"osd", "OSD 叠加", "OSD Overlay"},
    {"ipc", "IPC 编码", "IPC Encoding"},
};

constexpr Page pages[] = {
    {"encbase", "", {}},
    {"mainstream", "通道编号 / 摄像头分辨率 / 编码分辨率 / 帧率 / 码率 / 音频 / 视频", {}},
    {"sub", "", {}},
    {"mirror", "各通道画面镜像翻转", {}},
    {"osd", "", {}},
    {"ipc", "", {}},
};

}  // namespace

const Module videoModule = {"video", "编码设置", "Encoding", subs, pages};

}  // namespace varnello::base

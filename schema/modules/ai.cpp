// Module "ai": the AI alarm pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

// Navigation entries as id, label and English label; each id here has a page of the same id below.
constexpr PageLabel subs[] = {
    {"aibase", "AI 基本设置", "AI Basic"},
    {"adas", "ADAS 配置", "ADAS"},
    {"dsm", "DSM 配置", "DSM"},
    {"bsd", "BSD 配置", "BSD"},
    {"trash", "垃圾检测", "Littering Detection"},
    {"road", "道路检测", "Road Detection"},
    {"plate", "车牌识别", "Plate Recognition"},
};

// Every page has an empty control list, so its page list entry shows only the description.
constexpr Page pages[] = {
    {"aibase", "", {}},
    {"adas", "基本功能 / 标定参数 / 预警灵敏度", {}},
    {"dsm", "基本功能 / 监测灵敏度 / 司机人脸检测 / BELT 俯视角检测", {}},
    {"bsd", "", {}},
    {"trash", "通道 / 提示音 / 速度 / 分值 / 间隔 / 区域", {}},
    {"road", "每通道功能 / 道路检测分值", {}},
    {"plate", "开启 / 通道 / 分数 / 过滤 / 输出模型", {}},
};

}  // namespace

const Module aiModule = {"ai", "AI 报警设置", "AI Alarms", subs, pages};

}  // namespace varnello::base

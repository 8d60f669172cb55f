// Module "other": the maintenance pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

constexpr PageLabel subs[] = {
    {"uirim", "UI 遥控密码", "UI Remote PIN"},
    {"webpwd", "WEB 密码", "Web Password"},
    {"devcmd", "存储与设备命令", "Storage and Commands"},
    {"query", "参数查询", "Parameter Query"},
    {"factory", "设备出厂配置文件", "Factory Config Files"},
};

constexpr Page pages[] = {
    {"uirim", "区分管理员/普通用户 + UI 屏保时长", {}},
    {"webpwd", "", {}},
    {"devcmd", "清除录像 / 格式化 / 预分配大小 / 远程重启", {}},
    {"query", "按模块查询设备当前参数（DEVICE_QUERY）", {}},
    {"factory", "", {}},
};

}  // namespace

const Module otherModule = {"other", "设备维护", "Maintenance", subs, pages};

}  // namespace varnello::base

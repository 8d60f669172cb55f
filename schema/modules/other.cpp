// Module "other": the maintenance pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

// key, kind, label, labelEn, group, groupEn, default
constexpr Control uiRimControls[] = {
    {"ucFD_PWEnableFlag", toggle, "密码使能", "Password enabled", "", "", "0"},
    {"strFD_AdminPasswd", text, "管理员密码(6 位数字)", "Admin password (6 digits)"},
    {"strFD_NormalPasswd", text, "普通用户密码(6 位数字)", "User password (6 digits)"},
    {"ucFD_LcdTimeout", number, "UI 屏保时长(秒)", "UI screensaver (s)"},
    {"usFD_GuiTimeout", number, "操作超时(30~3600 秒)", "Idle timeout (30-3600 s)", "", "", "30"},
};

constexpr Control devCmdControls[] = {
    {"usFD_HDAllocateFileSize", number, "硬盘预分配大小(MB)", "HDD pre-allocated size (MB)",
     "录像文件参数（写入配置文件）", "Recording file parameters (written to the config)", "512"},
    {"usFD_PreAllocateFileSize", number, "SD 卡预分配大小(MB)", "SD card pre-allocated size (MB)",
     "录像文件参数（写入配置文件）", "Recording file parameters (written to the config)", "128"},
};

constexpr PageLabel subs[] = {
    {"uirim", "UI 遥控密码", "UI Remote PIN"},
    {"webpwd", "WEB 密码", "Web Password"},
    {"devcmd", "存储与设备命令", "Storage and Commands"},
    {"query", "参数查询", "Parameter Query"},
    {"factory", "设备出厂配置文件", "Factory Config Files"},
};

constexpr Page pages[] = {
    {"uirim", "区分管理员/普通用户 + UI 屏保时长", uiRimControls},
    {"webpwd", "", {}},
    {"devcmd", "清除录像 / 格式化 / 预分配大小 / 远程重启", devCmdControls},
    {"query", "按模块查询设备当前参数（DEVICE_QUERY）", {}},
    {"factory", "", {}},
};

// The pre-allocated sizes are plain targets and have no row here.
constexpr XmlTarget xmlTargets[] = {
    {"ucFD_PWEnableFlag", "stUserSec", "ucFD_PWEnableFlag"},
    {"strFD_AdminPasswd", "stUserSec", "strFD_AdminPasswd"},
    {"strFD_NormalPasswd", "stUserSec", "strFD_NormalPasswd"},
    {"ucFD_LcdTimeout", "stDisplay", "ucFD_LcdTimeout"},
    {"usFD_GuiTimeout", "stDisplay", "usFD_GuiTimeout"},
};

}  // namespace

const Module otherModule = {"other", "设备维护", "Maintenance", subs, pages, xmlTargets};

}  // namespace varnello::base

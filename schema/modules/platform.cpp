// Module "platform": the registration platform pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

constexpr PageLabel subs[] = {
    {"zud", "vud私有平台", "ZEZE7 Private Platform"},
    {"p808", "808 部标平台", "JT808 Platform"},
    {"gb", "28181 国标平台", "GB28181 Platform"},
    {"ttcms", "透传平台", "Pass-through Platform"},
    {"ptt", "PTT 平台", "PTT Platform"},
    {"gat", "1400 平台", "1400 Platform"},
    {"mqtt", "MQTT 平台", "MQTT"},
    {"xfrpc", "XFRPC 透传", "XFRPC Tunnel"},
    {"ftp", "FTP 服务器", "FTP Server"},
};

constexpr Page pages[] = {
    {"zud", "支持同时注册两个（stCMS / stCMS2）", {}},
    {"p808", "", {}},
    {"gb", "", {}},
    {"ttcms", "节点 stTTCMS", {}},
    {"ptt", "按 PTT 类型联动：各家平台所需参数不同", {}},
    {"gat", "", {}},
    {"mqtt", "", {}},
    {"xfrpc", "写入节点 stXfrpc", {}},
    {"ftp", "写入节点 stFtp", {}},
};

}  // namespace

const Module platformModule = {"platform", "注册平台", "Registration", subs, pages};

}  // namespace varnello::base

// Module "network": the network pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

constexpr PageLabel subs[] = {
    {"netmode", "网络模式", "Network Mode"},
    {"gnet", "4/5G 设置", "Cellular"},
    {"wifi", "WiFi 设置", "WiFi"},
    {"lan", "有线设置", "Ethernet"},
};

constexpr Page pages[] = {
    {"netmode", "", {}},
    {"gnet", "4/5G 拨号参数", {}},
    {"wifi", "", {}},
    {"lan", "", {}},
};

}  // namespace

const Module networkModule = {"network", "网络设置", "Network", subs, pages};

}  // namespace varnello::base

// Module "serial": the serial peripheral page.
#include "schema/base.h"

namespace varnello::base {

namespace {

constexpr PageLabel subs[] = {
    {"serial", "串口配置", "Serial Config"},
};

constexpr Page pages[] = {
    {"serial", "RS232 / RS485 / RS232Ex", {}},
};

}  // namespace

const Module serialModule = {"serial", "串口外设", "Serial Peripherals", subs, pages};

}  // namespace varnello::base

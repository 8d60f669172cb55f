// Module "alarm": the alarm pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

constexpr PageLabel subs[] = {
    {"alarmbasic", "报警基本", "Alarm Basic"},
    {"ioin", "IO 输入报警", "IO Input Alarm"},
    {"ioout", "Out 输出报警", "Output Alarm"},
    {"adcin", "ADC 输入报警", "ADC Input Alarm"},
    {"speed", "速度报警", "Speed Alarm"},
    {"temp", "温度报警", "Temperature Alarm"},
    {"gsensor", "Gsensor 报警", "G-sensor Alarm"},
};

constexpr Page pages[] = {
    {"alarmbasic", "预录 / 延录 / 录像类型（一行）", {}},
    {"ioin", "", {}},
    {"ioout", "", {}},
    {"adcin", "两路模拟量输入（ADC1 / ADC2）的功能选择", {}},
    {"speed", "每个功能块一行铺满", {}},
    {"temp", "", {}},
    {"gsensor", "", {}},
};

}  // namespace

const Module alarmModule = {"alarm", "报警设置", "Alarms", subs, pages};

}  // namespace varnello::base

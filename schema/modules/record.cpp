// Module "record": the recording pages.
#include "schema/base.h"

namespace varnello::base {

namespace {

constexpr PageLabel subs[] = {
    {"recbasic", "录像基本", "Recording Basic"},
    {"timing", "定时录像", "Scheduled Recording"},
    {"snap", "定时抓拍", "Scheduled Snapshot"},
};

constexpr Page pages[] = {
    {"recbasic", "", {}},
    {"timing", "", {}},
    {"snap", "", {}},
};

}  // namespace

const Module recordModule = {"record", "录像设置", "Recording", subs, pages};

}  // namespace varnello::base

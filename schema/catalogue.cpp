// The nine modules in navigation order and the pages in schema order.
#include <array>

#include "schema/base.h"

namespace varnello::base {

namespace {

// Holds addresses of modules defined in their own source files. Being static, they stay valid for
// the life of the program.
constexpr std::array<const Module*, 9> moduleOrder = {
    &basicModule, &videoModule, &recordModule, &networkModule, &platformModule,
    &alarmModule, &aiModule,    &serialModule, &otherModule,
};

// Page ids in schema order, 45 in all, apart from each module's own page order.
constexpr std::string_view pageOrder[] = {
    "time",  "info",    "power",  "encbase", "mainstream", "mirror",     "osd",      "netmode",
    "gnet",  "wifi",    "lan",    "zud",     "p808",       "ttcms",      "ptt",      "factory",
    "uirim", "webpwd",  "devcmd", "query",   "sub",        "ipc",        "recbasic", "timing",
    "snap",  "gat",     "mqtt",   "xfrpc",   "ftp",        "alarmbasic", "adcin",    "speed",
    "temp",  "gsensor", "aibase", "adas",    "dsm",        "plate",      "ioin",     "ioout",
    "bsd",   "serial",  "trash",  "road",    "gb",
};

}  // namespace

// Returns a view over the static array of module pointers; no copy is made.
std::span<const Module* const> modules() {
  return moduleOrder;
}

// Returns a view over the static page id array, valid for the life of the program.
std::span<const std::string_view> pageFieldsOrder() {
  return pageOrder;
}

}  // namespace varnello::base

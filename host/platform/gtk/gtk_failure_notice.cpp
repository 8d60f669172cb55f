// On Linux the error stream is always the launcher's (a terminal, or the session's journal for a
// program started from a menu), so the text written there is where it is looked for.
#include <cstdio>

#include "host/platform/failure_notice.h"

namespace varnello::platform {

void tell_failure(std::string_view, std::string_view report, std::string_view) {
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
}

}  // namespace varnello::platform

#include "host/platform/win32/dpi.h"

#include <windows.h>

#include <mutex>

namespace varnello::platform {

// The second form where the first is unknown (Windows 10 before 1703).
void declare_dpi_awareness() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
      SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    }
  });
}

}  // namespace varnello::platform

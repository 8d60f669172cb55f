// Where a window lies, as the system tells it, in physical pixels (the window test's stand-in and
// the live check read it).
#pragma once

#include <windows.h>

#include "host/platform/win32/dpi.h"

namespace varnello {

struct WindowFrame {
  RECT frame, inner, work, monitor;  // the inner area on the screen; its monitor's work area
  UINT dpi;
  bool zoomed;
};

inline WindowFrame window_frame(HWND window) {
  WindowFrame seen{};
  GetWindowRect(window, &seen.frame);
  GetClientRect(window, &seen.inner);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&seen.inner), 2);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  seen.work = monitor.rcWork;
  seen.monitor = monitor.rcMonitor;
  seen.dpi = platform::window_dpi(window);
  seen.zoomed = IsZoomed(window);
  return seen;
}

}  // namespace varnello

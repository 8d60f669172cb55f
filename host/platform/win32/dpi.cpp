#include "host/platform/win32/dpi.h"

#include <mutex>

namespace varnello::platform {
namespace {

// PROCESS_PER_MONITOR_DPI_AWARE and MDT_EFFECTIVE_DPI of shellscalingapi.h.
constexpr int kPerMonitorAware = 2;
constexpr int kEffectiveDpi = 0;

const DpiCalls& calls() {
  static const DpiCalls looked_up = look_up_dpi_calls();
  return looked_up;
}

// The DPI of the screen's device context: the system's, which is the window's where the
// monitor's own cannot be asked for.
UINT screen_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

void declare_dpi_awareness() {
  static std::once_flag once;
  std::call_once(once, [] {
    const DpiCalls& system = calls();
    if (system.setProcessContext &&
        (system.setProcessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
         system.setProcessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE))) {
      return;
    }
    if (system.setProcessAwareness && SUCCEEDED(system.setProcessAwareness(kPerMonitorAware))) {
      return;
    }
    SetProcessDPIAware();  // aware of the system's DPI, since Windows Vista
  });
}

UINT window_dpi(HWND window) {
  const DpiCalls& system = calls();
  if (system.forWindow) {
    if (const UINT dpi = system.forWindow(window)) return dpi;
  }
  UINT x = 0, y = 0;
  if (system.forMonitor &&
      SUCCEEDED(system.forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                  kEffectiveDpi, &x, &y)) &&
      x > 0) {
    return x;
  }
  return screen_dpi();
}

void scale_frame_for_dpi(HWND window) {
  if (const DpiCalls& system = calls(); system.scaleFrame) system.scaleFrame(window);
}

// Without the DPI's own call the frame is the system DPI's, as the system draws it: the frame of
// a per-monitor (v1) or system-aware window is not scaled for its monitor.
void adjust_for_dpi(RECT& rect, DWORD style, UINT dpi) {
  const DpiCalls& system = calls();
  if (system.adjustForDpi) {
    system.adjustForDpi(&rect, style, FALSE, 0, dpi);
  } else {
    AdjustWindowRectEx(&rect, style, FALSE, 0);
  }
}

}  // namespace varnello::platform

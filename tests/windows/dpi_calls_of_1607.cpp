// Replaces the look-up of the DPI calls for this test executable: the system has those of
// Windows 10 1607 (per-monitor awareness of the first version, the window's DPI and frame for a
// DPI, the frame's scaling) and not 1703's awareness contexts. Each call of the frame's scaling is
// told on the error stream with the class of the window, which is then being made.
#include <cstdio>

#include "host/platform/win32/dpi.h"

namespace varnello::platform {
namespace {

template <typename Call>
Call found(HMODULE module, const char* name) {
  return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

BOOL(WINAPI* scale_frame)(HWND) = nullptr;

BOOL WINAPI told_scale_frame(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  std::fprintf(stderr, "EnableNonClientDpiScaling %s %s\n", name,
               IsWindowVisible(window) ? "shown" : "being made");
  std::fflush(stderr);
  return scale_frame ? scale_frame(window) : TRUE;
}

}  // namespace

DpiCalls look_up_dpi_calls() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  scale_frame = found<decltype(scale_frame)>(user32, "EnableNonClientDpiScaling");
  DpiCalls calls{};
  calls.forWindow = found<decltype(calls.forWindow)>(user32, "GetDpiForWindow");
  calls.adjustForDpi = found<decltype(calls.adjustForDpi)>(user32, "AdjustWindowRectExForDpi");
  calls.scaleFrame = told_scale_frame;
  calls.setProcessAwareness =
      found<decltype(calls.setProcessAwareness)>(shcore, "SetProcessDpiAwareness");
  calls.forMonitor = found<decltype(calls.forMonitor)>(shcore, "GetDpiForMonitor");
  return calls;
}

}  // namespace varnello::platform

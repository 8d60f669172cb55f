#include "host/platform/win32/dpi.h"

namespace varnello::platform {
namespace {

template <typename Call>
Call found(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

}  // namespace

DpiCalls look_up_dpi_calls() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  // shcore is the system's own, from its folder only.
  HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  DpiCalls calls{};
  calls.setProcessContext =
      found<decltype(calls.setProcessContext)>(user32, "SetProcessDpiAwarenessContext");
  calls.forWindow = found<decltype(calls.forWindow)>(user32, "GetDpiForWindow");
  calls.adjustForDpi = found<decltype(calls.adjustForDpi)>(user32, "AdjustWindowRectExForDpi");
  calls.scaleFrame = found<decltype(calls.scaleFrame)>(user32, "EnableNonClientDpiScaling");
  calls.setProcessAwareness =
      found<decltype(calls.setProcessAwareness)>(shcore, "SetProcessDpiAwareness");
  calls.forMonitor = found<decltype(calls.forMonitor)>(shcore, "GetDpiForMonitor");
  return calls;
}

}  // namespace varnello::platform

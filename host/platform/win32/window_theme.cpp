#include "host/platform/win32/window_theme.h"

#include <dwmapi.h>

#include "host/platform/page_colours.h"

namespace varnello::platform {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE, which older mingw-w64 headers lack (Windows 10 20H1 and later;
// earlier systems refuse it and keep the light title bar).
constexpr DWORD kUseImmersiveDarkMode = 20;

}  // namespace

bool apps_use_dark_mode() {
  DWORD light = 1;
  DWORD size = sizeof light;
  const LSTATUS read = RegGetValueW(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  return read == ERROR_SUCCESS && light == 0;
}

void follow_theme(HWND window) {
  const BOOL dark = apps_use_dark_mode();
  DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof dark);
}

HBRUSH page_background_brush() {
  return CreateSolidBrush(RGB(kBg0.red, kBg0.green, kBg0.blue));
}

}  // namespace varnello::platform

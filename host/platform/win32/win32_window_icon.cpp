// The default window icon on Windows: icon 32512 of the program's own module at the system's
// icon size, as RGBA.
#include <windows.h>

#include "host/platform/win32/dpi.h"
#include "host/platform/win32/icon_pixels.h"
#include "host/platform/window_icon.h"

namespace varnello::platform {

namespace {

constexpr WORD kIconGroup = 32512;

int size_or_32(int metric) {
  const int size = GetSystemMetrics(metric);
  return size > 0 ? size : 32;
}

}  // namespace

// A failure on the way costs only the icon: the window then has none of its own.
std::vector<manifest::RgbaImage> load_default_window_icon() {
  declare_dpi_awareness();
  const int width = size_or_32(SM_CXICON);
  const int height = size_or_32(SM_CYICON);
  HMODULE module = GetModuleHandleW(nullptr);
  if (module == nullptr) return {};
  // The system picks the best image of the group and scales it to exactly this size.
  auto* icon = static_cast<HICON>(
      LoadImageW(module, MAKEINTRESOURCEW(kIconGroup), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
  if (icon == nullptr) return {};
  std::optional<manifest::RgbaImage> image = icon_rgba(icon, width, height);
  DestroyIcon(icon);
  if (!image) return {};
  return {std::move(*image)};
}

}  // namespace varnello::platform

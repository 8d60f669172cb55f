// An icon's pixels as RGBA, and an icon made from RGBA pixels.
#pragma once

#include <windows.h>

#include <optional>

#include "manifest/window_icon.h"

namespace varnello::platform {

// The colour bitmap of `icon` read top-down as `width` by `height` 32-bit pixels, in red, green,
// blue, alpha order. When every alpha is 0 the alpha comes from the mask: 255 where the mask is
// 0, else 0. Nothing for an icon without a colour bitmap (monochrome) or a bitmap that cannot be
// read. Releases the bitmaps it takes; the icon stays the caller's.
std::optional<manifest::RgbaImage> icon_rgba(HICON icon, int width, int height);

// An icon of `image`'s pixels and alpha; null when the system cannot make one. The caller
// destroys it.
HICON icon_of(const manifest::RgbaImage& image);

}  // namespace varnello::platform

// The default window icon as the platform makes it, for the application context.
#pragma once

#include <vector>

#include "manifest/window_icon.h"

namespace varnello::platform {

// The icon that the window "main" gets when it is made: the images the platform offers the
// window, of which it takes the one of the system's icon size; empty when none could be had.
std::vector<manifest::RgbaImage> load_default_window_icon();

}  // namespace varnello::platform

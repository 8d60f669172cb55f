// The default window icon on GTK: the artwork at each size, of which the window takes the one of
// the system's icon size (gtk_desktop.cpp).
#include "host/platform/window_icon.h"

namespace varnello::platform {

std::vector<manifest::RgbaImage> load_default_window_icon() {
  return manifest::icon_artwork();
}

}  // namespace varnello::platform

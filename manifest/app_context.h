// The compiled-in application context that the host's build step consumes.
#pragma once

#include <vector>

#include "embedded/page_files.h"
#include "manifest/access_list.h"
#include "manifest/app_settings.h"
#include "manifest/window_icon.h"

namespace varnello::manifest {

struct AppContext {
  AppSettings settings;
  embedded::PageFiles pageFiles;
  std::vector<RgbaImage> defaultWindowIcon;  // the platform's images; empty: none
  PackageDetails packageDetails;
  AccessList accessList;  // resolved once; the command channel reads it for every page command
};

// Assembles the context once per process, on the context thread, with the default window icon
// that `loadIcon` gives. Reads nothing from outside but the icon, whose absence only costs the
// icon. Throws std::logic_error when a fixed text of the configuration does not parse (a defect).
AppContext build_app_context(embedded::PageFiles pageFiles, IconLoader loadIcon);

}  // namespace varnello::manifest

#include "manifest/app_context.h"

#include <stdexcept>

namespace varnello::manifest {

AppContext build_app_context(host::PageFiles pageFiles) {
  AppSettings settings = app_settings();
  std::optional<PackageDetails> package = package_details();
  if (!package) throw std::logic_error("the version text is not a semantic version");
  std::optional<RgbaImage> icon = load_default_window_icon();
  return AppContext{settings, pageFiles, std::move(icon), *package};
}

}  // namespace varnello::manifest

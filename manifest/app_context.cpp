#include "manifest/app_context.h"

#include <stdexcept>

#include "manifest/capability.h"

namespace varnello::manifest {

AppContext build_app_context(embedded::PageFiles pageFiles, IconLoader loadIcon) {
  AppSettings settings = app_settings();
  std::optional<PackageDetails> package = package_details();
  if (!package) throw std::logic_error("the version text is not a semantic version");
  std::vector<RgbaImage> icon = loadIcon();
  // The Windows resolution on every platform, so that the web view's profile is denied here too.
  return AppContext{settings, pageFiles, std::move(icon), *package,
                    derive_access_list(TargetOs::Windows)};
}

}  // namespace varnello::manifest

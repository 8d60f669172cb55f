#include "manifest/app_settings.h"

#include <charconv>

namespace varnello::manifest {
namespace {

constexpr WindowSettings kMainWindow{
    .label = "main",
    .url = "index.html",
    .title = "Varnello",
    .width = 1440.0,
    .height = 900.0,
    .minWidth = 1100.0,
    .minHeight = 700.0,
    .center = true,
    .create = true,
    .resizable = true,
    .maximizable = true,
    .minimizable = true,
    .closable = true,
    .decorations = true,
    .shadow = true,
    .visible = true,
    .focus = true,
    .focusable = true,
    .fullscreen = false,
    .maximized = false,
    .transparent = false,
    .alwaysOnTop = false,
    .alwaysOnBottom = false,
    .skipTaskbar = false,
    .contentProtected = false,
    .visibleOnAllWorkspaces = false,
    .dragDropEnabled = true,
    .zoomHotkeysEnabled = false,
    .browserAcceleratorKeys = true,
    .generalAutofillEnabled = true,
    .browserExtensionsEnabled = false,
    .incognito = false,
    .useHttpsScheme = false,
    .javascriptDisabled = false,
    .x = std::nullopt,
    .y = std::nullopt,
    .maxWidth = std::nullopt,
    .maxHeight = std::nullopt,
    .devtools = std::nullopt,
    .theme = std::nullopt,
};

}  // namespace

AppSettings app_settings() {
  return AppSettings{
      .productName = "Varnello",
      .version = VARNELLO_VERSION,  // the project's, from package.json
      .identifier = "com.ostrel.varnello.desktop",
      .windows = {kMainWindow},
      .devUrl = {.scheme = "http", .host = "localhost", .port = 5173, .path = "/"},
      .frontendDist = "../dist",
      .bundleIcons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                      "icons/icon.ico"},
      .contentSecurityPolicy = std::nullopt,
      .devContentSecurityPolicy = std::nullopt,
      .headers = {},
      .freezePrototype = false,
      .inlineCapabilities = {},
      .withGlobalApi = false,
      .assetProtocol = false,
      .serviceConfig = {},
      .trayIcon = false,
      .appMenu = false,
  };
}

std::optional<SemVer> parse_semver(std::string_view text) {
  unsigned parts[3] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at == end || *at != '.') return std::nullopt;
      ++at;
    }
    if (at == end || *at < '0' || *at > '9') return std::nullopt;
    auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc()) return std::nullopt;
    at = next;
  }
  if (at != end) return std::nullopt;
  return SemVer{parts[0], parts[1], parts[2]};
}

std::optional<PackageDetails> package_details() {
  const AppSettings settings = app_settings();
  const std::optional<SemVer> version = parse_semver(settings.version);
  if (!version) return std::nullopt;
  return PackageDetails{
      .name = settings.productName,
      .version = *version,
      .authors = "Ostrel",
      .description = "Varnello - 桌面版",
      .packageName = "varnello",
  };
}

}  // namespace varnello::manifest

// The compiled-in configuration of the program: identity, the one window, build, packaging and
// security settings, and what the program reports about itself.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace varnello::manifest {

// Window appearance theme; unset means the system's.
enum class Theme { light, dark };

// The one window. Sizes are logical pixels; unset optionals leave the platform's defaults.
struct WindowSettings {
  std::string_view label;
  std::string_view url;  // relative to the page's origin
  std::string_view title;
  double width;
  double height;
  double minWidth;
  double minHeight;
  bool center;
  bool create;
  bool resizable;
  bool maximizable;
  bool minimizable;
  bool closable;
  bool decorations;
  bool shadow;
  bool visible;
  bool focus;
  bool focusable;
  bool fullscreen;
  bool maximized;
  bool transparent;
  bool alwaysOnTop;
  bool alwaysOnBottom;
  bool skipTaskbar;
  bool contentProtected;
  bool visibleOnAllWorkspaces;
  bool dragDropEnabled;
  bool zoomHotkeysEnabled;
  bool browserAcceleratorKeys;
  bool generalAutofillEnabled;
  bool browserExtensionsEnabled;
  bool incognito;
  bool useHttpsScheme;
  bool javascriptDisabled;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> maxWidth;
  std::optional<double> maxHeight;
  std::optional<bool> devtools;
  std::optional<Theme> theme;
};

// A development server the build may use; the shipped program never contacts it.
struct DevServerAddress {
  std::string_view scheme;
  std::string_view host;
  int port;
  std::string_view path;
};

struct AppSettings {
  std::string_view productName;
  std::string_view version;
  std::string_view identifier;  // names the per-user folders
  std::array<WindowSettings, 1> windows;
  DevServerAddress devUrl;                      // build setting
  std::string_view frontendDist;                // build setting, relative to the configuration
  std::array<std::string_view, 4> bundleIcons;  // installer inputs, in order
  std::optional<std::string_view> contentSecurityPolicy;
  std::optional<std::string_view> devContentSecurityPolicy;
  std::span<const std::pair<std::string_view, std::string_view>> headers;  // added to page answers
  bool freezePrototype;
  std::span<const std::string_view> inlineCapabilities;
  bool withGlobalApi;
  bool assetProtocol;
  std::span<const std::string_view> serviceConfig;  // services configured beyond their defaults
  bool trayIcon;
  bool appMenu;
};

// A semantic version without pre-release part or build metadata.
struct SemVer {
  unsigned major;
  unsigned minor;
  unsigned patch;
  friend bool operator==(const SemVer&, const SemVer&) = default;
};

struct PackageDetails {
  std::string_view name;
  SemVer version;
  std::string_view authors;
  std::string_view description;
  std::string_view packageName;
};

// The settings above with every value in place.
AppSettings app_settings();

// Reads "major.minor.patch" of decimal numbers; nothing when the text is not of that form.
std::optional<SemVer> parse_semver(std::string_view text);

// The package details; the version is `app_settings().version` read as a semantic version.
std::optional<PackageDetails> package_details();

}  // namespace varnello::manifest

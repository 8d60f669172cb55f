// The context the host is built from: the settings it carries, each checked by its name against
// what the user meets (the window, its title and size, the program's identity, the page's
// rights), and the access list it carries, which must keep the file commands out of the web
// view's profile on this platform.
#include "manifest/app_context.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace varnello::manifest {
namespace {

// Built once, on the first call, from the embedded page files and the icon_artwork function
// itself, passed uncalled. Every test that calls this shares the same instance, so none may rely
// on a fresh one.
const AppContext& context() {
  static const AppContext built = build_app_context(embedded::embedded_page_files(), icon_artwork);
  return built;
}

// A setting as text, so that one table holds settings of every type.
std::string text(std::string_view value) {
  return std::string(value);
}
std::string text(bool value) {
  return value ? "true" : "false";
}
// Default stream formatting drops a zero fraction, so a width of 1440.0 reads "1440" and a port
// cast to double reads "5173".
std::string text(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
// Only Theme::light reads "light"; any other value reads "dark".
std::string text(Theme theme) {
  return theme == Theme::light ? "light" : "dark";
}
std::string text(SemVer v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}
// An empty optional reads "unset" and a set one reads as its inner value, so an unset w.x compares
// equal to "unset".
template <class T>
std::string text(const std::optional<T>& value) {
  return value ? text(*value) : "unset";
}
// Only the count is compared: an empty span reads "none", and three headers, for example, read "3
// entries" whatever they hold.
template <class T>
std::string text(std::span<const T> values) {
  return values.empty() ? "none" : std::to_string(values.size()) + " entries";
}

// One row of a check; name is the setting's source text, printed when actual and expected differ.
struct Field {
  const char* name;
  std::string actual;
  const char* expected;
};
// Stringifies the setting expression, so a failing row is reported as, for example, "w.width",
// while text() is picked by the setting's type.
#define FIELD(setting, expected)      \
  Field {                             \
#setting, text(setting), expected \
  }

// EXPECT rather than ASSERT, so every mismatching row is reported in one run instead of stopping
// at the first.
void expectFields(std::initializer_list<Field> fields) {
  for (const Field& f : fields) EXPECT_EQ(f.actual, f.expected) << f.name;
}

TEST(AppContext, TheWindowAsTheUserMeetsIt) {
  // Takes the first window only; the test assumes the settings hold at least one.
  const WindowSettings& w = context().settings.windows.front();
  expectFields({
      FIELD(w.label, "main"),
      FIELD(w.url, "index.html"),
      FIELD(w.title, "Varnello"),
      FIELD(w.width, "1440"),
      FIELD(w.height, "900"),
      FIELD(w.minWidth, "1100"),
      FIELD(w.minHeight, "700"),
      FIELD(w.center, "true"),
      FIELD(w.create, "true"),
      FIELD(w.resizable, "true"),
      FIELD(w.maximizable, "true"),
      FIELD(w.minimizable, "true"),
      FIELD(w.closable, "true"),
      FIELD(w.decorations, "true"),
      FIELD(w.shadow, "true"),
      FIELD(w.visible, "true"),
      FIELD(w.focus, "true"),
      FIELD(w.focusable, "true"),
      FIELD(w.fullscreen, "false"),
      FIELD(w.maximized, "false"),
      FIELD(w.transparent, "false"),
      FIELD(w.alwaysOnTop, "false"),
      FIELD(w.alwaysOnBottom, "false"),
      FIELD(w.skipTaskbar, "false"),
      FIELD(w.contentProtected, "false"),
      FIELD(w.visibleOnAllWorkspaces, "false"),
      FIELD(w.dragDropEnabled, "true"),
      FIELD(w.zoomHotkeysEnabled, "false"),
      FIELD(w.browserAcceleratorKeys, "true"),
      FIELD(w.generalAutofillEnabled, "true"),
      FIELD(w.browserExtensionsEnabled, "false"),
      FIELD(w.incognito, "false"),
      FIELD(w.useHttpsScheme, "false"),
      FIELD(w.javascriptDisabled, "false"),
      FIELD(w.x, "unset"),
      FIELD(w.y, "unset"),
      FIELD(w.maxWidth, "unset"),
      FIELD(w.maxHeight, "unset"),
      FIELD(w.devtools, "unset"),
      FIELD(w.theme, "unset"),
  });
}

TEST(AppContext, IdentityPackageAndWhatThePageMayDo) {
  const AppSettings& s = context().settings;
  const PackageDetails& p = context().packageDetails;
  expectFields({
      FIELD(s.productName, "Varnello"),
      FIELD(s.version, "1.0.0"),
      FIELD(s.identifier, "com.ostrel.varnello.desktop"),
      FIELD(p.name, "Varnello"),
      FIELD(p.version, "1.0.0"),
      FIELD(p.authors, "Ostrel"),
      FIELD(p.description, "Varnello - 桌面版"),
      FIELD(p.packageName, "varnello"),
      FIELD(s.contentSecurityPolicy, "unset"),
      FIELD(s.devContentSecurityPolicy, "unset"),
      FIELD(s.headers, "none"),
      FIELD(s.freezePrototype, "false"),
      FIELD(s.inlineCapabilities, "none"),
      FIELD(s.withGlobalApi, "false"),
      FIELD(s.assetProtocol, "false"),
      FIELD(s.serviceConfig, "none"),
      FIELD(s.trayIcon, "false"),
      FIELD(s.appMenu, "false"),
  });
}

// Inputs of the build and the installer: the running program never uses them.
TEST(AppContext, BuildSettings) {
  const AppSettings& s = context().settings;
  const DevServerAddress& d = s.devUrl;
  // The port is cast to double because no text overload takes an integer, and an integer would
  // convert equally well to bool and to double, which the compiler rejects as ambiguous. The
  // bundle icons are read by index, so the list must hold at least four.
  expectFields({
      FIELD(d.scheme, "http"),
      FIELD(d.host, "localhost"),
      FIELD(double(d.port), "5173"),
      FIELD(d.path, "/"),
      FIELD(s.frontendDist, "../dist"),
      FIELD(s.bundleIcons[0], "icons/32x32.png"),
      FIELD(s.bundleIcons[1], "icons/128x128.png"),
      FIELD(s.bundleIcons[2], "icons/128x128@2x.png"),
      FIELD(s.bundleIcons[3], "icons/icon.ico"),
  });
}

// Builds its own context instead of the shared one, so the result can be compared with this very
// PageFiles value. Equal data pointers mean the context refers to the same file storage, not to a
// copy of it.
TEST(AppContext, CarriesPageFilesAndIcon) {
  const embedded::PageFiles files = embedded::embedded_page_files();
  const AppContext built = build_app_context(files, icon_artwork);
  EXPECT_EQ(built.pageFiles.files().data(), files.files().data());
  EXPECT_EQ(built.pageFiles.scriptHash(), files.scriptHash());
  // ASSERT guards the index below; index 2 is expected to be the 32-pixel image, third after 16
  // and 24.
  ASSERT_EQ(built.defaultWindowIcon.size(), 6u);
  EXPECT_EQ(built.defaultWindowIcon[2].width, 32);
}

// The list the command channel consults: the profile folder is refused to every file command,
// while the editor's own commands reach any other path.
TEST(AppContext, AccessListKeepsTheFileCommandsOutOfTheProfile) {
  const AccessList& list = context().accessList;
  // Counted first so that at() below cannot throw when there is no fs entry.
  ASSERT_EQ(list.serviceScopes.count("fs"), 1u);
  // The deny list must hold exactly this one path pattern and nothing more.
  EXPECT_EQ(list.serviceScopes.at("fs").deny,
            (std::vector<ScopeEntry>{{ScopeKind::Path, "$APPLOCALDATA/EBWebView/**"}}));
  // Five folders, the second and third identical; the expected answers below hold only if
  // $APPLOCALDATA resolves to /h/.local/share/a.
  const AppFolders folders{"/h/.config/a", "/h/.local/share/a", "/h/.local/share/a", "/h/.cache/a",
                           "/h/.local/state/a"};
  // The profile folder itself is refused as well as what lies inside it, while a path outside
  // every app folder is allowed.
  const std::pair<const char*, bool> paths[] = {
      {"/h/.local/share/a/EBWebView/Default/Local Storage", false},
      {"/h/.local/share/a/EBWebView", false},
      {"/media/usb/mdvr-config.xml", true},
  };
  for (const char* command :
       {"plugin:fs|read_text_file", "plugin:fs|write_text_file", "plugin:fs|write_file"}) {
    // Each command is admitted for window "main" from a local origin, and the admission yields the
    // scopes that path_allowed then checks.
    const Admission admission = admit_command(list, command, {"main", "", Origin::Local});
    // ASSERT, because the scopes of a refused command mean nothing for the path checks.
    ASSERT_TRUE(admission.admitted) << command;
    for (const auto& [path, allowed] : paths) {
      EXPECT_EQ(path_allowed(path, admission.scopes, folders), allowed) << command << " " << path;
    }
  }
}

// Only exactly three dot-separated numbers parse. Two or four parts, a pre-release suffix,
// letters, an empty part, an empty text or a leading plus all give no version.
TEST(PackageDetails, SemanticVersionTexts) {
  const std::pair<std::string_view, std::optional<SemVer>> rows[] = {
      {"1.0.0", SemVer{1, 0, 0}},  {"10.20.30", SemVer{10, 20, 30}},
      {"1.0", std::nullopt},       {"1.0.0.0", std::nullopt},
      {"1.0.0-rc1", std::nullopt}, {"a.b.c", std::nullopt},
      {"1..0", std::nullopt},      {"", std::nullopt},
      {"+1.0.0", std::nullopt},
  };
  for (const auto& [given, version] : rows) EXPECT_EQ(parse_semver(given), version) << given;
}

}  // namespace
}  // namespace varnello::manifest

// The compiled-in configuration and the context built from it.
#include "manifest/app_context.h"

#include <gtest/gtest.h>

namespace varnello::manifest {
namespace {

TEST(AppSettings, IdentityAndBuildSettings) {
  const AppSettings s = app_settings();
  EXPECT_EQ(s.productName, "Varnello");
  EXPECT_EQ(s.version, "1.0.0");
  EXPECT_EQ(s.identifier, "com.ostrel.varnello.desktop");
  EXPECT_EQ(s.devUrl.scheme, "http");
  EXPECT_EQ(s.devUrl.host, "localhost");
  EXPECT_EQ(s.devUrl.port, 5173);
  EXPECT_EQ(s.devUrl.path, "/");
  EXPECT_EQ(s.frontendDist, "../dist");
  EXPECT_EQ(s.bundleIcons,
            (std::array<std::string_view, 4>{"icons/32x32.png", "icons/128x128.png",
                                             "icons/128x128@2x.png", "icons/icon.ico"}));
  EXPECT_EQ(s.contentSecurityPolicy, std::nullopt);
  EXPECT_EQ(s.devContentSecurityPolicy, std::nullopt);
  EXPECT_TRUE(s.headers.empty());
  EXPECT_FALSE(s.freezePrototype);
  EXPECT_TRUE(s.inlineCapabilities.empty());
  EXPECT_FALSE(s.withGlobalApi);
  EXPECT_FALSE(s.assetProtocol);
  EXPECT_TRUE(s.serviceConfig.empty());
  EXPECT_FALSE(s.trayIcon);
  EXPECT_FALSE(s.appMenu);
}

TEST(AppSettings, TheOneWindow) {
  const WindowSettings w = app_settings().windows.front();
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Varnello");
  EXPECT_EQ(w.width, 1440.0);
  EXPECT_EQ(w.height, 900.0);
  EXPECT_EQ(w.minWidth, 1100.0);
  EXPECT_EQ(w.minHeight, 700.0);
  const bool on[] = {w.center,
                     w.create,
                     w.resizable,
                     w.maximizable,
                     w.minimizable,
                     w.closable,
                     w.decorations,
                     w.shadow,
                     w.visible,
                     w.focus,
                     w.focusable,
                     w.dragDropEnabled,
                     w.browserAcceleratorKeys,
                     w.generalAutofillEnabled};
  for (bool flag : on) EXPECT_TRUE(flag);
  const bool off[] = {w.fullscreen,         w.maximized,
                      w.transparent,        w.alwaysOnTop,
                      w.alwaysOnBottom,     w.skipTaskbar,
                      w.contentProtected,   w.visibleOnAllWorkspaces,
                      w.zoomHotkeysEnabled, w.browserExtensionsEnabled,
                      w.incognito,          w.useHttpsScheme,
                      w.javascriptDisabled};
  for (bool flag : off) EXPECT_FALSE(flag);
  EXPECT_FALSE(w.x || w.y || w.maxWidth || w.maxHeight || w.devtools || w.theme);
}

TEST(PackageDetails, ReportVersionOneZeroZero) {
  const std::optional<PackageDetails> p = package_details();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name, "Varnello");
  EXPECT_EQ(p->version, (SemVer{1, 0, 0}));
  EXPECT_EQ(p->authors, "Ostrel");
  EXPECT_EQ(p->description, "Varnello - 桌面版");
  EXPECT_EQ(p->packageName, "varnello");
}

TEST(PackageDetails, SemanticVersionTexts) {
  const std::pair<std::string_view, std::optional<SemVer>> rows[] = {
      {"1.0.0", SemVer{1, 0, 0}},  {"10.20.30", SemVer{10, 20, 30}},
      {"1.0", std::nullopt},       {"1.0.0.0", std::nullopt},
      {"1.0.0-rc1", std::nullopt}, {"a.b.c", std::nullopt},
      {"1..0", std::nullopt},      {"", std::nullopt},
      {"+1.0.0", std::nullopt},
  };
  for (const auto& [text, version] : rows) EXPECT_EQ(parse_semver(text), version) << text;
}

TEST(AppContext, CarriesPageFilesIconAndPackage) {
  const embedded::PageFiles files = embedded::embedded_page_files();
  const AppContext context = build_app_context(files, icon_artwork);
  EXPECT_EQ(context.pageFiles.files().data(), files.files().data());
  EXPECT_EQ(context.pageFiles.scriptHash(), files.scriptHash());
  ASSERT_EQ(context.defaultWindowIcon.size(), 6u);
  EXPECT_EQ(context.defaultWindowIcon[2].width, 32);
  EXPECT_EQ(context.packageDetails.version, (SemVer{1, 0, 0}));
  EXPECT_EQ(context.settings.windows.front().label, "main");
}

}  // namespace
}  // namespace varnello::manifest

// The access list of the program's context against the resolved tables, and admission of
// commands, paths and addresses.
#include <gtest/gtest.h>

#include <string>

#include "manifest/app_context.h"
#include "manifest/capability.h"

namespace varnello::manifest {
namespace {

// The list that the program's context carries, which the command channel consults.
const AccessList& accessList() {
  static const AccessList list =
      build_app_context(embedded::embedded_page_files(), icon_artwork).accessList;
  return list;
}

// Service, commands, and the number of entries each has when it is not one.
struct ServiceRow {
  std::string_view service;
  std::string_view commands;
};

constexpr ServiceRow expectedCommands[] = {
    {"app",
     "bundle_type identifier name platform_version register_listener remove_listener "
     "supports_multiple_windows version"},
    {"dialog", "message open:2 save:2"},
    {"event", "emit emit_to listen unlisten"},
    {"fs",
     "exists mkdir open:2s read_dir read_file read_text_file:2 read_text_file_lines "
     "read_text_file_lines_next:2 write:2s write_file:2s write_text_file:3s"},
    {"image", "from_bytes from_path new rgba size"},
    {"menu",
     "append create_default get insert is_checked is_enabled items new popup prepend remove "
     "remove_at set_accelerator set_as_app_menu set_as_help_menu_for_nsapp "
     "set_as_window_menu set_as_windows_menu_for_nsapp set_checked set_enabled set_icon "
     "set_text text"},
    {"opener", "open_url:2 reveal_item_in_dir"},
    {"path",
     "basename dirname extname is_absolute join normalize resolve resolve_directory "
     "resolve_external_bin"},
    {"resources", "close"},
    {"tray",
     "get_by_id new remove_by_id set_icon set_icon_as_template set_icon_templated "
     "set_icon_with_as_template set_menu set_native_icon set_show_menu_on_left_click "
     "set_show_menu_on_right_click set_temp_dir_path set_title set_tooltip set_visible "
     "show_menu"},
    {"webview", "get_all_webviews internal_toggle_devtools webview_position webview_size"},
    {"window",
     "activity_name available_monitors current_monitor cursor_position get_all_windows "
     "inner_position inner_size internal_toggle_maximize is_always_on_top is_closable "
     "is_decorated is_enabled is_focused is_fullscreen is_maximizable is_maximized "
     "is_minimizable is_minimized is_resizable is_visible monitor_from_point "
     "outer_position outer_size primary_monitor scale_factor scene_identifier theme "
     "title"},
};

// "name", "name:2" (two entries) or "name:Ns" (one entry carrying command scope N), and
// "read_text_file:2" whose second entry carries scope 1.
std::vector<AccessEntry> expectedEntries(std::string_view spec, std::string_view name) {
  AccessEntry plain{{"main"}, {}, Origin::Local, std::nullopt};
  std::string_view suffix = spec.substr(name.size());
  if (suffix.empty()) return {plain};
  if (suffix == ":2") {
    if (name == "read_text_file") return {plain, {{"main"}, {}, Origin::Local, 1}};
    return {plain, plain};
  }
  AccessEntry scoped = plain;
  scoped.commandScope = suffix[1] - '0';
  return {scoped};
}

TEST(AccessList, EqualsTheResolvedTables) {
  std::map<std::string, std::vector<AccessEntry>> expected;
  std::size_t entries = 0;
  for (const auto& row : expectedCommands) {
    std::string_view words = row.commands;
    while (!words.empty()) {
      std::size_t end = words.find(' ');
      std::string_view spec = words.substr(0, end);
      std::string_view name = spec.substr(0, spec.find(':'));
      auto list = expectedEntries(spec, name);
      entries += list.size();
      expected["plugin:" + std::string(row.service) + "|" + std::string(name)] = list;
      words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
    }
  }
  EXPECT_EQ(expected.size(), 113u);
  EXPECT_EQ(entries, 118u);
  EXPECT_EQ(accessList().allowed, expected);
  EXPECT_TRUE(accessList().denied.empty());
}

TEST(AccessList, CommandAndServiceScopes) {
  const AccessList& list = accessList();
  ASSERT_EQ(list.commandScopes.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(list.commandScopes.at(n), (Scope{{{ScopeKind::Path, "**"}}, {}}));
  }
  std::vector<ScopeEntry> fsAllow;
  for (const char* p : {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG"}) {
    fsAllow.push_back({ScopeKind::Path, p});
  }
  for (const char* p : {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG"}) {
    fsAllow.push_back({ScopeKind::Path, p});
    fsAllow.push_back({ScopeKind::Path, std::string(p) + "/**"});
  }
  EXPECT_EQ(list.serviceScopes.at("fs"),
            (Scope{fsAllow, {{ScopeKind::Path, "$APPLOCALDATA/EBWebView/**"}}}));
  EXPECT_EQ(list.serviceScopes.at("opener"), (Scope{{{ScopeKind::Url, "mailto:*"},
                                                     {ScopeKind::Url, "tel:*"},
                                                     {ScopeKind::Url, "http://*"},
                                                     {ScopeKind::Url, "https://*"}},
                                                    {}}));
  EXPECT_EQ(list.serviceScopes.size(), 2u);
}

TEST(AccessList, LinuxResolutionWouldLoseTheProfileDeny) {
  // The reason the program keeps the Windows resolution on Linux.
  EXPECT_TRUE(derive_access_list(TargetOs::Linux).serviceScopes.at("fs").deny.empty());
}

struct AdmitCase {
  std::string_view identifier;
  std::string_view window;
  Origin origin;
  bool admitted;
  std::size_t scopes;
};

TEST(Admission, CommandsCallersAndOrigins) {
  const AdmitCase cases[] = {
      {"plugin:dialog|open", "main", Origin::Local, true, 0},
      {"plugin:dialog|message", "main", Origin::Local, true, 0},
      {"plugin:fs|read_text_file", "main", Origin::Local, true, 2},  // scope 1 and fs
      {"plugin:fs|write_file", "main", Origin::Local, true, 2},
      {"plugin:fs|read_file", "main", Origin::Local, true, 1},  // fs scope only
      {"plugin:opener|open_url", "main", Origin::Local, true, 1},
      {"plugin:tray|new", "main", Origin::Local, true, 0},
      {"plugin:resources|close", "main", Origin::Local, true, 0},
      {"plugin:fs|read", "main", Origin::Local, false, 0},
      {"plugin:fs|seek", "main", Origin::Local, false, 0},
      {"plugin:fs|fstat", "main", Origin::Local, false, 0},
      {"plugin:fs|ftruncate", "main", Origin::Local, false, 0},
      {"plugin:window|set_title", "main", Origin::Local, false, 0},
      {"plugin:window|close", "main", Origin::Local, false, 0},
      {"plugin:dialog|open", "second", Origin::Local, false, 0},
      {"plugin:dialog|open", "mainx", Origin::Local, false, 0},
      {"plugin:dialog|open", "main", Origin::Remote, false, 0},
      {"plugin:fs|write_file", "main", Origin::Remote, false, 0},
      {"open", "main", Origin::Local, false, 0},
  };
  for (const auto& c : cases) {
    Admission a = admit_command(accessList(), c.identifier, {c.window, "", c.origin});
    EXPECT_EQ(a.admitted, c.admitted) << c.identifier << " " << c.window;
    EXPECT_EQ(a.scopes.size(), c.scopes) << c.identifier;
    EXPECT_EQ(a.error,
              c.admitted ? "" : "Command " + std::string(c.identifier) + " not allowed by ACL");
  }
}

const AppFolders folders{"/home/u/.config/app", "/home/u/.local/share/app",
                         "/home/u/.local/share/app", "/home/u/.cache/app",
                         "/home/u/.local/state/app/logs"};

struct PathCase {
  std::string_view identifier;
  std::string_view path;
  bool allowed;
};

TEST(PathScopes, DenyWinsAndUnscopedCommandsStayInTheAppFolders) {
  const PathCase cases[] = {
      {"plugin:fs|read_text_file", "/tmp/picked.xml", true},
      {"plugin:fs|write_text_file", "/mnt/usb/mdvr-config.xml", true},
      {"plugin:fs|write_file", "/home/u/mdvr-config-qr.png", true},
      {"plugin:fs|read_text_file", "/home/u/.local/share/app/EBWebView/Default/Local Storage",
       false},
      {"plugin:fs|write_file", "/home/u/.local/share/app/EBWebView", false},
      {"plugin:fs|write_text_file", "/home/u/.local/share/app/EBWebViewX", true},
      {"plugin:fs|read_file", "/tmp/picked.xml", false},
      {"plugin:fs|read_file", "/home/u/.config/app", true},
      {"plugin:fs|read_file", "/home/u/.config/app/settings.json", true},
      {"plugin:fs|read_file", "/home/u/.config/appendix", false},
      {"plugin:fs|exists", "/home/u/.cache/app/x/y", true},
      {"plugin:fs|mkdir", "/home/u/.local/share/app/EBWebView/new", false},
  };
  for (const auto& c : cases) {
    Admission a = admit_command(accessList(), c.identifier, {"main", "", Origin::Local});
    ASSERT_TRUE(a.admitted) << c.identifier;
    EXPECT_EQ(path_allowed(c.path, a.scopes, folders), c.allowed) << c.identifier << " " << c.path;
  }
}

TEST(PathScopes, RulesCarryTheFoldersOfTheVariables) {
  Admission a = admit_command(accessList(), "plugin:fs|write_file", {"main", "", Origin::Local});
  PathRules rules = path_rules(a.scopes, folders);
  ASSERT_EQ(rules.deny.size(), 1u);
  EXPECT_FALSE(rules.deny[0].any);
  EXPECT_EQ(rules.deny[0].base, "/home/u/.local/share/app/EBWebView");
  EXPECT_TRUE(rules.deny[0].inside);
  ASSERT_EQ(rules.allow.size(), 16u);
  EXPECT_TRUE(rules.allow[0].any);
  EXPECT_EQ(rules.allow[1].base, "/home/u/.config/app");
  EXPECT_FALSE(rules.allow[1].inside);
  rules.deny[0].base = "/real/profile";
  EXPECT_FALSE(path_allowed("/real/profile/Default", rules));
  EXPECT_TRUE(path_allowed("/home/u/.local/share/app/EBWebView/Default", rules));
}

TEST(PathScopes, FolderNamesAreLiteral) {
  AppFolders starred = folders;
  starred.config = "/home/*/cfg";
  Scope scope{{{ScopeKind::Path, "$APPCONFIG/**"}}, {}};
  EXPECT_TRUE(path_allowed("/home/*/cfg/a", {&scope}, starred));
  EXPECT_FALSE(path_allowed("/home/u/cfg/a", {&scope}, starred));
}

TEST(UrlScopes, OnlyTheFourSchemes) {
  const Scope& scope = accessList().serviceScopes.at("opener");
  const std::pair<std::string_view, bool> cases[] = {
      {"https://example.com/varnello", true},
      {"http://example.com", true},
      {"mailto:support@example.com", true},
      {"tel:+861234", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"HTTPS://example.com", false},
      {"", false},
  };
  for (const auto& [address, allowed] : cases) {
    EXPECT_EQ(url_allowed(address, scope), allowed) << address;
  }
}

TEST(CommandName, SplitsPluginIdentifiers) {
  EXPECT_EQ(split_command("plugin:fs|read_text_file").service, "fs");
  EXPECT_EQ(split_command("plugin:fs|read_text_file").command, "read_text_file");
  EXPECT_EQ(split_command("fs|read").service, "");
  EXPECT_EQ(split_command("plugin:fs|").command, "");
  EXPECT_EQ(split_command("plugin:|x").service, "");
}

}  // namespace
}  // namespace varnello::manifest

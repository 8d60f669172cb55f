/*
 * Resolves the capability of the window "main" into an access list. derive_access_list walks the
 * grants in order and hands each permission id to expand, which recurses through the permission
 * sets, the core service defaults and the single permissions until it reaches entries that name
 * commands or scope patterns. Each command becomes an entry under the key
 * "plugin:<service>|<command>" for the window "main". Permissions without commands add their
 * patterns to the service's scope. Grants that carry their own allow path get a numbered command
 * scope that their commands' entries refer to.
 */
#include "manifest/capability.h"

#include <span>
#include <string>
#include <string_view>

namespace varnello::manifest {

namespace {

// Each core service's default set: one "allow-" permission per command.
struct CoreDefault {
  // Service name without the "core:" prefix; it becomes the service part of each allowed key, so
  // "path" gives keys such as "plugin:path|resolve".
  std::string_view service;
  // Split by forEachWord: a double or trailing space would produce an empty command name.
  std::string_view commands;  // separated by single spaces
};

// Each row answers only the id "core:<service>:default", built in expandCoreDefault, and yields
// one expanded entry per command.
constexpr CoreDefault coreDefaults[] = {
    {"path",
     "resolve_directory resolve normalize join dirname extname basename is_absolute "
     "resolve_external_bin"},
    {"event", "listen unlisten emit emit_to"},
    {"window",
     "get_all_windows scale_factor inner_position outer_position inner_size outer_size "
     "is_fullscreen is_minimized is_maximized is_focused is_decorated is_resizable "
     "is_maximizable is_minimizable is_closable is_visible is_enabled title "
     "current_monitor primary_monitor monitor_from_point available_monitors "
     "cursor_position theme is_always_on_top internal_toggle_maximize activity_name "
     "scene_identifier"},
    {"webview", "get_all_webviews webview_position webview_size internal_toggle_devtools"},
    {"app",
     "version name platform_version identifier bundle_type supports_multiple_windows "
     "register_listener remove_listener"},
    {"image", "new from_bytes from_path rgba size"},
    {"resources", "close"},
    {"menu",
     "new append prepend insert remove remove_at items get popup create_default "
     "set_as_app_menu set_as_window_menu text set_text is_enabled set_enabled "
     "set_accelerator set_as_windows_menu_for_nsapp set_as_help_menu_for_nsapp "
     "is_checked set_checked set_icon"},
    {"tray",
     "new get_by_id remove_by_id set_icon set_menu set_tooltip set_title set_visible "
     "set_temp_dir_path set_icon_as_template set_icon_templated set_icon_with_as_template "
     "set_native_icon set_show_menu_on_left_click set_show_menu_on_right_click show_menu"},
};

// WindowsOnly permissions are dropped by expand unless the target is TargetOs::Windows.
enum class Platforms { All, WindowsOnly };

// Fields after id are positional in the table below, so `{}` skips one to reach allowScope or
// denyScope.
struct Permission {
  std::string_view id;
  // Empty for pure scope permissions; derive_access_list records allowScope and denyScope only
  // when this is empty.
  std::string_view commands = {};    // allowed command names
  // The kind comes from scopeKindOf: URL patterns for the service "opener", path patterns for
  // every other service.
  std::string_view allowScope = {};  // patterns of the service's scope kind
  std::string_view denyScope = {};
  Platforms platforms = Platforms::All;
};

// Looked up after the permission sets and the core defaults. The service is taken from the id by
// serviceOf, so "fs:allow-mkdir" belongs to "fs".
constexpr Permission permissions[] = {
    {"dialog:allow-message", "message"},
    {"dialog:allow-save", "save"},
    {"dialog:allow-open", "open"},
    {"fs:allow-mkdir", "mkdir"},
    {"fs:allow-read-dir", "read_dir"},
    {"fs:allow-read-file", "read_file"},
    {"fs:allow-read-text-file", "read_text_file"},
    {"fs:allow-read-text-file-lines", "read_text_file_lines read_text_file_lines_next"},
    {"fs:allow-read-text-file-lines-next", "read_text_file_lines_next"},
    {"fs:allow-exists", "exists"},
    {"fs:allow-write-file", "write_file open write"},
    {"fs:allow-write-text-file", "write_text_file"},
    {"fs:scope-app-index", {}, "$APPCONFIG $APPDATA $APPLOCALDATA $APPCACHE $APPLOG"},
    {"fs:scope-app-recursive",
     {},
     "$APPCONFIG $APPCONFIG/** $APPDATA $APPDATA/** $APPLOCALDATA $APPLOCALDATA/** $APPCACHE "
     "$APPCACHE/** $APPLOG $APPLOG/**"},
    {"fs:deny-webview-data-windows", {}, {}, "$APPLOCALDATA/EBWebView/**", Platforms::WindowsOnly},
    {"opener:allow-open-url", "open_url"},
    {"opener:allow-reveal-item-in-dir", "reveal_item_in_dir"},
    {"opener:allow-default-urls", {}, "mailto:* tel:* http://* https://*"},
};

// Members may name other sets, core defaults or single permissions; expand follows them
// recursively.
struct PermissionSet {
  std::string_view id;
  // Space-separated ids, expanded in this order.
  std::string_view members;
};

// The Linux-only member of "fs:deny-default" denies another web view's folders and is not
// carried: the program resolves the list for Windows on every platform.
constexpr PermissionSet permissionSets[] = {
    {"core:default",
     "core:path:default core:event:default core:window:default "
     "core:webview:default core:app:default core:image:default "
     "core:resources:default core:menu:default core:tray:default"},
    {"dialog:default", "dialog:allow-message dialog:allow-save dialog:allow-open"},
    {"fs:default",
     "fs:create-app-specific-dirs fs:read-app-specific-dirs-recursive fs:deny-default"},
    {"fs:create-app-specific-dirs", "fs:allow-mkdir fs:scope-app-index"},
    {"fs:read-app-specific-dirs-recursive",
     "fs:allow-read-dir fs:allow-read-file fs:allow-read-text-file fs:allow-read-text-file-lines "
     "fs:allow-read-text-file-lines-next fs:allow-exists fs:scope-app-recursive"},
    {"fs:deny-default", "fs:deny-webview-data-windows"},
    {"opener:default",
     "opener:allow-open-url opener:allow-reveal-item-in-dir "
     "opener:allow-default-urls"},
};

// The capability of the window "main", in grant order; an own scope allows paths.
struct Grant {
  // Expanded in full, so a set grant such as "dialog:default" and a later single grant of one of
  // its members yield two entries under the same command key.
  std::string_view permission;
  // When not empty it is a path pattern, always of kind Path, placed in a new command scope. Every
  // command of this grant's expansion refers to that scope.
  std::string_view ownAllow = {};
};

// Order decides the scope numbers: the first grant with an own allow gets 1. With this table
// "fs:allow-read-text-file" is 1, "fs:allow-write-file" 2 and "fs:allow-write-text-file" 3.
constexpr Grant grants[] = {
    {"core:default"},
    {"dialog:default"},
    {"dialog:allow-open"},
    {"dialog:allow-save"},
    {"fs:default"},
    {"fs:allow-read-text-file", "**"},
    {"fs:allow-write-file", "**"},
    {"fs:allow-write-text-file", "**"},
    {"opener:default"},
    {"opener:allow-open-url"},
};

// The only window label put on allowed entries.
constexpr std::string_view mainWindow = "main";

// Calls f with each word of a single-space-separated list. An empty list makes no call.
template <typename F>
void forEachWord(std::string_view words, F&& f) {
  while (!words.empty()) {
    // npos on the last word; substr(0, npos) then gives the rest of the text.
    std::size_t end = words.find(' ');
    f(words.substr(0, end));
    // Example "listen unlisten": first "listen", then the text becomes "unlisten", then it becomes
    // empty and the loop stops.
    words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
  }
}

// A permission after expansion: what it allows, and for which service.
struct Expanded {
  // Core defaults put the bare name here, such as "window"; single permissions put the text before
  // their last ':'.
  std::string service;
  std::vector<std::string> commands;
  std::vector<std::string> allowScope;
  std::vector<std::string> denyScope;
};

// Example "fs:allow-read-dir" gives "fs". The "core:" strip covers any id shaped "core:x:y",
// giving "x".
std::string_view serviceOf(std::string_view id) {
  std::string_view service = id.substr(0, id.rfind(':'));
  return service.starts_with("core:") ? service.substr(5) : service;
}

// Declared ahead so the set branch can call it recursively.
void expand(std::string_view id, TargetOs os, std::vector<Expanded>& out);

// True when id is a core service default, after appending one entry per command; false leaves out
// unchanged.
bool expandCoreDefault(std::string_view id, std::vector<Expanded>& out) {
  for (const auto& core : coreDefaults) {
    // Matches only the exact form, so "core:path:resolve" is not a core default here.
    if (id != "core:" + std::string(core.service) + ":default") continue;
    forEachWord(core.commands, [&](std::string_view command) {
      out.push_back({std::string(core.service), {std::string(command)}, {}, {}});
    });
    return true;
  }
  return false;
}

// Appends the permissions that id reaches to out. Lookup order is sets, then core defaults, then
// single permissions, so an id present in a set takes the set's meaning. An unknown id appends
// nothing.
void expand(std::string_view id, TargetOs os, std::vector<Expanded>& out) {
  for (const auto& set : permissionSets) {
    if (set.id == id) {
      forEachWord(set.members, [&](std::string_view member) { expand(member, os, out); });
      return;
    }
  }
  if (expandCoreDefault(id, out)) return;
  for (const auto& permission : permissions) {
    if (permission.id != id) continue;
    // On Linux "fs:deny-webview-data-windows" expands to nothing, so "fs:deny-default" denies no
    // path there.
    if (permission.platforms == Platforms::WindowsOnly && os != TargetOs::Windows) return;
    Expanded result{std::string(serviceOf(id)), {}, {}, {}};
    // Returns a callback bound to one list; each call appends a word to that list as a new string.
    auto into = [](std::vector<std::string>& list) {
      return [&list](std::string_view word) { list.emplace_back(word); };
    };
    forEachWord(permission.commands, into(result.commands));
    forEachWord(permission.allowScope, into(result.allowScope));
    forEachWord(permission.denyScope, into(result.denyScope));
    out.push_back(std::move(result));
    return;
  }
}

// Only "opener" patterns are URLs; "fs" scopes and the own allow paths are treated as paths.
ScopeKind scopeKindOf(std::string_view service) {
  return service == "opener" ? ScopeKind::Url : ScopeKind::Path;
}

// Copies allow patterns to scope.allow and deny patterns to scope.deny, each tagged with the same
// kind.
void appendScope(Scope& scope, ScopeKind kind, const Expanded& permission) {
  for (const auto& pattern : permission.allowScope) scope.allow.push_back({kind, pattern});
  for (const auto& pattern : permission.denyScope) scope.deny.push_back({kind, pattern});
}

}  // namespace

// Example on Windows: "fs:allow-read-text-file" with own allow "**" gets scope 1, holding Path
// "**". The key "plugin:fs|read_text_file" then holds two entries: one from "fs:default" with no
// scope number, and one with scope 1.
AccessList derive_access_list(TargetOs os) {
  AccessList list;
  // Starts at 1 and grows only for grants with an own allow.
  int nextScope = 1;
  for (const auto& grant : grants) {
    std::vector<Expanded> expanded;
    expand(grant.permission, os, expanded);
    // Empty for grants without an own allow, so their entries carry no scope number.
    std::optional<int> scopeNumber;
    if (!grant.ownAllow.empty()) {
      scopeNumber = nextScope++;
      // operator[] creates the numbered scope on first use.
      list.commandScopes[*scopeNumber].allow.push_back(
          {ScopeKind::Path, std::string(grant.ownAllow)});
    }
    for (const auto& permission : expanded) {
      for (const auto& command : permission.commands) {
        // A key may collect several entries, one per grant that reaches the command, in grant
        // order.
        list.allowed["plugin:" + permission.service + "|" + command].push_back(
            {{std::string(mainWindow)}, {}, Origin::Local, scopeNumber});
      }
      // Only command-less permissions add patterns to serviceScopes, for example
      // "opener:allow-default-urls" adds four URL allow patterns under "opener". A permission with
      // both commands and patterns would keep only its commands.
      if (permission.commands.empty()) {
        appendScope(list.serviceScopes[permission.service], scopeKindOf(permission.service),
                    permission);
      }
    }
  }
  return list;
}

}  // namespace varnello::manifest

// The resolved access list: which host commands the page may call, and on which paths and
// addresses. Built once at start-up and only read afterwards, from any thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnello::manifest {

enum class ScopeKind { Path, Url };

struct ScopeEntry {
  ScopeKind kind;
  std::string pattern;  // a path glob with a leading folder variable, or an address pattern
  bool operator==(const ScopeEntry&) const = default;
};

struct Scope {
  std::vector<ScopeEntry> allow;
  std::vector<ScopeEntry> deny;
  bool operator==(const Scope&) const = default;
};

// Where a page comes from: the application's own page protocol, or anywhere else.
enum class Origin { Local, Remote };

struct AccessEntry {
  std::vector<std::string> windows;   // glob patterns of window labels
  std::vector<std::string> webviews;  // glob patterns of web view labels
  Origin origin = Origin::Local;
  std::optional<int> commandScope;  // a key of AccessList::commandScopes
  bool operator==(const AccessEntry&) const = default;
};

struct AccessList {
  std::map<std::string, std::vector<AccessEntry>> allowed;  // by command identifier
  std::map<std::string, std::vector<AccessEntry>> denied;
  std::map<int, Scope> commandScopes;
  std::map<std::string, Scope> serviceScopes;  // by service name
};

// The application's per-user folders that the path variables stand for.
struct AppFolders {
  std::string config;     // $APPCONFIG
  std::string data;       // $APPDATA
  std::string localData;  // $APPLOCALDATA
  std::string cache;      // $APPCACHE
  std::string log;        // $APPLOG
};

struct Caller {
  std::string_view window;
  std::string_view webview;
  Origin origin;
};

// The answer to one command: admitted with its scopes, or refused with the text for the page.
struct Admission {
  bool admitted = false;
  std::string error;
  std::vector<const Scope*> scopes;  // command scopes of the kept entries, then the service's
};

Admission admit_command(const AccessList& list, std::string_view identifier, const Caller& caller);

// One path pattern with its leading variable replaced: every path for "**"; else the folder
// `base` itself and, when `inside`, every path below it. `base` has no trailing "/" (but "/").
struct PathPattern {
  bool any = false;
  std::string base;
  bool inside = false;
};

// The path patterns of an admitted command's scopes, in the order of the scopes.
struct PathRules {
  std::vector<PathPattern> allow;
  std::vector<PathPattern> deny;
};

PathRules path_rules(const std::vector<const Scope*>& scopes, const AppFolders& folders);

// Whether a deny pattern matches `path`.
bool path_denied(std::string_view path, const PathRules& rules);

// Deny wins over allow; a path that no allow pattern matches is refused. `path` and the rules'
// folders must be in one form: absolute and free of "." and ".." parts and doubled "/".
bool path_allowed(std::string_view path, const PathRules& rules);
bool path_allowed(std::string_view path, const std::vector<const Scope*>& scopes,
                  const AppFolders& folders);

// Whether an address matches one of the allow patterns of `scope`; "*" matches any text.
bool url_allowed(std::string_view address, const Scope& scope);

// "plugin:fs|read" gives "fs" and "read"; anything else gives empty texts.
struct CommandName {
  std::string_view service;
  std::string_view command;
};
CommandName split_command(std::string_view identifier);

}  // namespace varnello::manifest

#include "manifest/access_list.h"

namespace varnello::manifest {

namespace {

// Wildcard match where "*" stands for any text, "/" included; backtracks only to the last "*".
bool wildcardMatch(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool anyMatches(const std::vector<std::string>& patterns, std::string_view text) {
  for (const auto& pattern : patterns) {
    if (wildcardMatch(pattern, text)) return true;
  }
  return false;
}

// The folder a leading variable stands for, and the rest of the pattern after it.
struct Resolved {
  std::string folder;  // literal; empty when the pattern has no variable
  std::string_view rest;
};

Resolved resolveVariable(std::string_view pattern, const AppFolders& folders) {
  const std::pair<std::string_view, const std::string*> variables[] = {
      {"$APPCONFIG", &folders.config},
      {"$APPDATA", &folders.data},
      {"$APPLOCALDATA", &folders.localData},
      {"$APPCACHE", &folders.cache},
      {"$APPLOG", &folders.log},
  };
  for (const auto& [name, folder] : variables) {
    if (!pattern.starts_with(name)) continue;
    std::string_view rest = pattern.substr(name.size());
    if (rest.empty() || rest.front() == '/') return {*folder, rest};
  }
  return {{}, pattern};
}

// Folder texts are literal, so characters of a user's folder name never act as wildcards.
PathPattern expandPattern(std::string_view pattern, const AppFolders& folders) {
  if (pattern == "**") return {.any = true};
  Resolved resolved = resolveVariable(pattern, folders);
  std::string_view rest = resolved.rest;
  bool inside = rest.ends_with("/**");
  if (inside) rest.remove_suffix(3);
  std::string base = resolved.folder;
  base += rest;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return {.base = std::move(base), .inside = inside};
}

bool pathMatches(const PathPattern& pattern, std::string_view path) {
  if (pattern.any) return true;
  const std::string& base = pattern.base;
  if (base.empty()) return false;
  if (path == base) return true;
  return pattern.inside && path.size() > base.size() && path.starts_with(base) &&
         (base.back() == '/' || path[base.size()] == '/');
}

}  // namespace

CommandName split_command(std::string_view identifier) {
  constexpr std::string_view prefix = "plugin:";
  if (!identifier.starts_with(prefix)) return {};
  std::string_view rest = identifier.substr(prefix.size());
  std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == rest.size()) return {};
  return {rest.substr(0, bar), rest.substr(bar + 1)};
}

Admission admit_command(const AccessList& list, std::string_view identifier, const Caller& caller) {
  Admission admission;
  auto it = list.allowed.find(std::string(identifier));
  if (it != list.allowed.end()) {
    for (const auto& entry : it->second) {
      if (entry.origin != caller.origin || !anyMatches(entry.windows, caller.window)) continue;
      admission.admitted = true;
      if (entry.commandScope)
        admission.scopes.push_back(&list.commandScopes.at(*entry.commandScope));
    }
  }
  if (!admission.admitted) {
    admission.scopes.clear();
    admission.error = "Command " + std::string(identifier) + " not allowed by ACL";
    return admission;
  }
  auto service = list.serviceScopes.find(std::string(split_command(identifier).service));
  if (service != list.serviceScopes.end()) admission.scopes.push_back(&service->second);
  return admission;
}

namespace {

void appendPatterns(const std::vector<ScopeEntry>& entries, const AppFolders& folders,
                    std::vector<PathPattern>& patterns) {
  for (const auto& entry : entries) {
    if (entry.kind == ScopeKind::Path) patterns.push_back(expandPattern(entry.pattern, folders));
  }
}

bool anyMatches(const std::vector<PathPattern>& patterns, std::string_view path) {
  for (const auto& pattern : patterns) {
    if (pathMatches(pattern, path)) return true;
  }
  return false;
}

}  // namespace

PathRules path_rules(const std::vector<const Scope*>& scopes, const AppFolders& folders) {
  PathRules rules;
  for (const Scope* scope : scopes) {
    appendPatterns(scope->allow, folders, rules.allow);
    appendPatterns(scope->deny, folders, rules.deny);
  }
  return rules;
}

bool path_denied(std::string_view path, const PathRules& rules) {
  return anyMatches(rules.deny, path);
}

bool path_allowed(std::string_view path, const PathRules& rules) {
  return !path_denied(path, rules) && anyMatches(rules.allow, path);
}

bool path_allowed(std::string_view path, const std::vector<const Scope*>& scopes,
                  const AppFolders& folders) {
  return path_allowed(path, path_rules(scopes, folders));
}

bool url_allowed(std::string_view address, const Scope& scope) {
  for (const auto& entry : scope.allow) {
    if (entry.kind == ScopeKind::Url && wildcardMatch(entry.pattern, address)) return true;
  }
  return false;
}

}  // namespace varnello::manifest

#include "host/services/file_paths.h"

#include "host/platform/files.h"

namespace varnello::host {

std::string backup_folder(const manifest::AppFolders& folders) {
  return folders.localData + "/write-backups";
}

FileScopes::FileScopes(const std::vector<const manifest::Scope*>& scopes,
                       const manifest::AppFolders& folders, const AllowedFiles& picked)
    : rules_(manifest::path_rules(scopes, folders)), picked_(picked) {
  rules_.deny.push_back({.base = backup_folder(folders), .inside = true});
  for (auto* patterns : {&rules_.allow, &rules_.deny}) {
    for (manifest::PathPattern& pattern : *patterns) {
      if (!pattern.base.empty()) pattern.base = platform::comparable_path(pattern.base);
    }
  }
}

bool FileScopes::denies(std::string_view path) const {
  return manifest::path_denied(path, rules_);
}

std::vector<std::string> FileScopes::denied_folders() const {
  std::vector<std::string> folders;
  for (const manifest::PathPattern& pattern : rules_.deny) {
    if (!pattern.base.empty()) folders.push_back(pattern.base);
  }
  return folders;
}

bool FileScopes::admits(std::string_view path) const {
  return picked_.contains(path) ? !denies(path) : manifest::path_allowed(path, rules_);
}

}  // namespace varnello::host

// Whether a file command may touch a path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/platform/files.h"
#include "host/services/allowed_files.h"
#include "manifest/access_list.h"

namespace varnello::host {

// The program's own folder in the local-data folder where a file written in place has its old
// content kept until the new content is complete. No file command reaches it.
std::string backup_folder(const manifest::AppFolders& folders);

// What one admitted file command may touch, never the backup folder. The folders of its patterns
// are taken in the platform's comparable form when it is made, so one made per request sees each
// folder as it is then.
class FileScopes final : public platform::PathGate {
 public:
  FileScopes(const std::vector<const manifest::Scope*>& scopes, const manifest::AppFolders& folders,
             const AllowedFiles& picked);

  // `path` in comparable form. A deny pattern wins over a picked file and an allow pattern.
  bool denies(std::string_view path) const override;
  bool admits(std::string_view path) const override;
  std::vector<std::string> denied_folders() const override;

 private:
  manifest::PathRules rules_;
  const AllowedFiles& picked_;
};

}  // namespace varnello::host

// The file-system service: reading and writing whole files by path.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/byte_budget.h"
#include "host/commands/command.h"
#include "host/platform/failure.h"
#include "host/services/allowed_files.h"
#include "manifest/access_list.h"

namespace varnello::host {

// Why the read options `options` (an object, or nullptr for none) cannot be honoured, if so.
Failure read_options_refusal(const nlohmann::json* options);

// The commands answer synchronously; run them off the window's thread. A path is resolved
// already; `scopes` are those of the command's admission.
class FsService {
 public:
  // A file is read only once `budget` holds room for it.
  FsService(manifest::AppFolders folders, const AllowedFiles& picked, ByteBudget budget);

  CommandAnswer read_text_file(const std::string& path,
                               const std::vector<const manifest::Scope*>& scopes) const;
  // `options` the parsed write options, nullptr for none; the bytes are `request`'s body: raw, or
  // a JSON array of numbers when its content type is "application/json".
  CommandAnswer write_file(const std::string& path, const nlohmann::json* options,
                           const CommandRequest& request,
                           const std::vector<const manifest::Scope*>& scopes) const;

 private:
  manifest::AppFolders folders_;
  const AllowedFiles& picked_;
  ByteBudget budget_;
};

}  // namespace varnello::host

// The file-system service: reading and writing whole files by path.
#pragma once

#include "host/services/allowed_files.h"
#include "host/services/service.h"

namespace varnello::host {

class FsService final : public Service {
 public:
  FsService(manifest::AppFolders folders, const AllowedFiles& picked);

  std::string_view name() const override { return "fs"; }
  bool start(ServiceCall call) override;

  // The commands, each answering synchronously; run them off the window's thread.
  CommandAnswer readTextFile(const CommandRequest& request,
                             const std::vector<const manifest::Scope*>& scopes) const;
  CommandAnswer writeFile(const CommandRequest& request,
                          const std::vector<const manifest::Scope*>& scopes) const;

 private:
  manifest::AppFolders folders_;
  const AllowedFiles& picked_;
};

}  // namespace varnello::host

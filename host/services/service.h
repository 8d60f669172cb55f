// A native service as the command channel sees it.
#pragma once

#include <string_view>
#include <vector>

#include "host/commands/command.h"
#include "manifest/access_list.h"

namespace varnello::host {

// One admitted command handed to its service.
struct ServiceCall {
  std::string_view command;  // the name after "|"
  const CommandRequest& request;
  const std::vector<const manifest::Scope*>& scopes;  // from the admission
  Reply reply;
};

class Service {
 public:
  virtual ~Service() = default;
  virtual std::string_view name() const = 0;
  // Starts the command and later answers through `call.reply`; false when the service has no
  // such command (nothing is answered then).
  virtual bool start(ServiceCall call) = 0;
};

}  // namespace varnello::host

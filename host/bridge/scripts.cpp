#include "host/bridge/scripts.h"

#include "host/commands/invoke_request.h"

namespace varnello::host {
namespace {

void replace_once(std::string& text, std::string_view placeholder, std::string_view value) {
  std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string host_bridge_script(std::string_view runKey) {
  std::string script(kHostBridgeTemplate);
  replace_once(script, "__VARNELLO_RUN_KEY__", runKey);
  replace_once(script, "__VARNELLO_INVOKE_ADDRESS__", invoke_address());
  return script;
}

}  // namespace varnello::host

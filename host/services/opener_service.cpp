#include "host/services/opener_service.h"

#include <nlohmann/json.hpp>

#include "host/commands/args.h"
#include "host/utf8.h"

namespace varnello::host {

namespace {

bool addressAdmitted(const std::string& address,
                     const std::vector<const manifest::Scope*>& scopes) {
  for (const manifest::Scope* scope : scopes) {
    if (manifest::url_allowed(address, *scope)) return true;
  }
  return false;
}

}  // namespace

bool OpenerService::start(ServiceCall call) {
  if (call.command != "open_url") return false;
  NamedArgs args("open_url", call.request.body);
  const nlohmann::json* url = args.find("url");
  const nlohmann::json* with = args.find("with");
  if (url == nullptr) return call.reply(CommandAnswer::error(args.missing("url").text())), true;
  if (!url->is_string() || (with != nullptr && !with->is_string())) {
    std::string name = url->is_string() ? "with" : "url";
    call.reply(CommandAnswer::error(args.invalid(name, "invalid type: expected a string").text()));
    return true;
  }
  std::string address = url->get<std::string>();
  std::string program = with == nullptr ? "" : with->get<std::string>();
  // The system's handler would get the address cut at a NUL, or cut it there once decoded.
  if (address.find('\0') != std::string::npos ||
      percent_decode(address).find('\0') != std::string::npos) {
    call.reply(
        CommandAnswer::error("Not allowed to open url " + address + ": it holds a NUL character"));
    return true;
  }
  if (!addressAdmitted(address, call.scopes)) {
    call.reply(CommandAnswer::error("Not allowed to open url " + address +
                                    (program.empty() ? "" : " with " + program)));
    return true;
  }
  // No program is known by name: only the system's default handler opens addresses.
  if (with != nullptr) {
    call.reply(CommandAnswer::error("unknown program " + program));
    return true;
  }
  Failure refused = ui_.openUri(address);
  call.reply(refused ? CommandAnswer::error(*refused) : CommandAnswer::null());
  return true;
}

}  // namespace varnello::host

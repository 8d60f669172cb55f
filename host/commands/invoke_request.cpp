#include "host/commands/invoke_request.h"

#include "host/bridge/scripts.h"
#include "host/commands/args.h"
#include "host/utf8.h"

namespace varnello::host {
namespace {

std::string media_type(std::string_view contentType) {
  std::string out(trim_blanks(contentType.substr(0, contentType.find(';'))));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string header(const std::map<std::string, std::string>& headers, const std::string& name) {
  auto found = headers.find(name);
  return found == headers.end() ? "" : found->second;
}

void replace_once(std::string& text, std::string_view placeholder, std::string_view value) {
  std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string invoke_address() {
  return std::string(kPageOrigin) + std::string(kInvokePath);
}

std::string host_bridge_script(std::string_view runKey) {
  std::string script(kHostBridgeTemplate);
  replace_once(script, "__VARNELLO_RUN_KEY__", runKey);
  replace_once(script, "__VARNELLO_INVOKE_KEY_HEADER__", kInvokeKeyHeader);
  replace_once(script, "__VARNELLO_INVOKE_ADDRESS__", invoke_address());
  return script;
}

std::optional<CommandRequest> command_request(const platform::SchemeRequest& request) {
  const std::string prefix = invoke_address();
  if (request.method != "POST" || !request.address.starts_with(prefix)) return std::nullopt;
  std::string_view encoded = std::string_view(request.address).substr(prefix.size());
  encoded = encoded.substr(0, encoded.find_first_of("?#"));
  return CommandRequest{
      .identifier = percent_decode(encoded),
      .key = header(request.headers, std::string(kInvokeKeyHeader)),
      .contentType = media_type(header(request.headers, "content-type")),
      .headers = request.headers,
      .body = request.body,
      .pageUrl = request.documentAddress,
  };
}

bool carries_bridge_body(const CommandRequest& command) {
  return command.contentType == kJsonType || command.contentType == kBytesType;
}

platform::PageAnswer command_response(CommandAnswer answer) {
  const std::pair<std::string, std::string> origin{"Access-Control-Allow-Origin", kPageOrigin};
  switch (answer.kind) {
    case CommandAnswer::Kind::Json:
      return {200,
              {{"Content-Type", std::string(kJsonType)}, origin},
              std::move(answer.payload),
              std::move(answer.held)};
    case CommandAnswer::Kind::Raw:
      return {200,
              {{"Content-Type", std::string(kBytesType)}, origin},
              std::move(answer.payload),
              std::move(answer.held)};
    case CommandAnswer::Kind::Error:
      break;
  }
  return {400, {{"Content-Type", std::string(kJsonType)}, origin}, json_text(answer.payload), {}};
}

}  // namespace varnello::host

// The wire form of a page command on the page protocol's scheme: a POST to the invoke address
// followed by the percent-encoded identifier, the per-run key in a header of its own, named
// arguments as JSON or raw bytes as the body, each named by its content type. The bridge script
// speaks the other end, with the names of this header written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/commands/command.h"
#include "host/page_protocol.h"
#include "host/platform/scheme_request.h"

namespace varnello::host {

inline constexpr std::string_view kInvokePath = "/__host__/invoke/";
// In lower case, as the host reads header names.
inline constexpr std::string_view kInvokeKeyHeader = "varnello-invoke-key";
// The content types of the two forms of arguments, and of the two kinds of success answers.
inline constexpr std::string_view kJsonType = "application/json";
inline constexpr std::string_view kBytesType = "application/octet-stream";

// kPageOrigin + kInvokePath: what the bridge puts before the encoded identifier.
std::string invoke_address();

// The page bridge for this run: `runKey` (hex digits only), kInvokeKeyHeader and the invoke
// address written into the stored script.
std::string host_bridge_script(std::string_view runKey);

// The command that `request` carries; none when it is not a POST to the invoke address, so that
// it asks for a page file. The content type is kept without its parameters.
std::optional<CommandRequest> command_request(const platform::SchemeRequest& request);

// The answer as the bridge reads it: status 200 with the JSON text ("application/json") or the
// raw bytes ("application/octet-stream"); status 400 with the error text as a JSON string. The
// payload moves into the answer: a large body is never held twice.
platform::PageAnswer command_response(CommandAnswer answer);

// Whether the command's body is of a kind that the bridge sends: JSON text or bytes, by their
// content types. No other body is asked of the web view: WebKitGTK 2.50.6 ends the program when
// asked for a body that holds a blob, whose request names another content type or none (unless
// its sender names one of these two).
bool carries_bridge_body(const CommandRequest& command);

}  // namespace varnello::host

// The scripts that the host adds to every document of the window, before the document's own.
// Their texts are the .js files beside this header, embedded at build time.
#pragma once

#include <string>
#include <string_view>

namespace varnello::host {

// The page bridge `window.__HOST_BRIDGE__` as stored, with the placeholders of the run's key
// and of the invoke address still in it.
extern const std::string_view kHostBridgeTemplate;
// The dialog service's script: `window.alert` and `window.confirm` as native message boxes.
extern const std::string_view kDialogPromptsScript;
// The link opener's script: outward links to the system's default handler.
extern const std::string_view kLinkOpenerScript;

// The page bridge for this run: `runKey` (hex digits only) and the invoke address written in.
std::string host_bridge_script(std::string_view runKey);

}  // namespace varnello::host

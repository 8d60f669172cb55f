// The scripts that the host adds to every document of the window, before the document's own: the
// .js files beside this header, embedded at build time.
#pragma once

#include <string_view>

namespace varnello::host {

// The page bridge `window.__HOST_BRIDGE__` as stored, with the placeholders of the run's key, of
// its header and of the invoke address still in it (invoke_request.h writes them in).
extern const std::string_view kHostBridgeTemplate;
// The dialog service's script: `window.alert` and `window.confirm` as native message boxes.
extern const std::string_view kDialogPromptsScript;
// The link opener's script: outward links to the system's default handler.
extern const std::string_view kLinkOpenerScript;

}  // namespace varnello::host

// The page protocol's answer rule: how a request of the web view for an address under the page's
// origin is answered from the embedded page files, in the platform's own terms of a request.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "embedded/page_files.h"
#include "host/platform/addresses.h"
#include "host/platform/scheme_request.h"

namespace varnello::host {

// The page's origin: the custom scheme "varnello" on the host "localhost". The window's start
// address is "index.html" under it.
inline constexpr std::string_view kPageScheme = "varnello";
inline constexpr std::string_view kPageOrigin = "varnello://localhost";

// The platform's rule of what is under an origin, which the channel's admission follows too.
using platform::is_of_origin;

// The policy that every page file carries, on every platform: nothing by default; scripts, style
// sheets, images, fonts and connections from the page's own origin alone; no base address, no form
// target, and no page may frame this one. So media, frames, objects, manifests and the rest reach
// nothing. WebKitGTK 2.50 compiles WebAssembly only under 'unsafe-eval' (it ignores
// 'wasm-unsafe-eval'), and the page's core is WebAssembly.
inline constexpr std::string_view kPagePolicy =
    "default-src 'none'; script-src 'self' 'unsafe-eval'; style-src 'self'; img-src 'self'; "
    "font-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'none'; "
    "frame-ancestors 'none'";

// Answers `address` (the request's whole address text). Every answer carries `Content-Type`,
// `Access-Control-Allow-Origin` with `kPageOrigin` and `Content-Security-Policy` with
// kPagePolicy; status 500 only when even "/index.html" is not stored.
platform::PageAnswer answer_page_request(const embedded::PageFiles& files,
                                         std::string_view address);

// The path part of `address`: query and fragment cut, the origin prefix and one trailing "/"
// removed, percent-decoded with invalid UTF-8 as U+FFFD, "" made "index.html", one leading "/"
// removed.
std::string requested_path(std::string_view address);

// "/" + the segments of `path` split at "/" and "\", without empty and "." segments (".." kept).
std::string lookup_key(std::string_view path);

// The content type of a requested path, by the text after its last "." in lower case; an
// extension not known here is told from the body's leading bytes.
std::string content_type_for(std::string_view path, std::string_view body);

}  // namespace varnello::host

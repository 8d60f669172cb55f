// The options the web view's environment is created with: the page protocol's scheme registered
// for this environment alone.
#pragma once

#include <WebView2.h>

#include <string>

#include "host/platform/win32/com_ptr.h"

namespace varnello::platform {

// Options that register `scheme` ("varnello") as a secure scheme with a host part
// ("varnello://localhost/..."), its requests raised as resource requests; only `origin` may
// reach it from a document.
Com<ICoreWebView2EnvironmentOptions> environment_options(const std::wstring& scheme,
                                                         const std::wstring& origin);

}  // namespace varnello::platform

// Building the application context on a thread of its own with a fixed 8 MiB stack.
#pragma once

#include "embedded/page_files.h"
#include "manifest/app_context.h"

namespace varnello::host {

inline constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;
inline constexpr const char* kContextThreadName = "generated-ctx";

// Runs `build_app_context(files)` on the context thread and waits for it at once. A thread that
// cannot be created, or that fails while building, ends the process with code 101.
manifest::AppContext build_context_on_thread(embedded::PageFiles files);

}  // namespace varnello::host

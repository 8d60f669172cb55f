// The one guard where the platform's callbacks (GLib's, a dialog thread's) meet the host's code.
#pragma once

#include <functional>

namespace varnello::platform {

// Runs `step` of the callback `where`; an exception ends here with one line on the error stream
// instead of crossing into the system's code or ending the thread's process.
void guarded(const char* where, const std::function<void()>& step);

}  // namespace varnello::platform

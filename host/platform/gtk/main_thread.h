// GTK and WebKit are used from the main thread only; other threads hand their work over here.
#pragma once

#include <functional>

namespace varnello::platform {

// Queues `work` on the main loop, from any thread (the main thread included, where it runs on a
// later turn of the loop). What `work` throws ends at this boundary with one line on the error
// stream.
void on_main_thread(std::function<void()> work);

// Runs `step` of the GLib callback `where`; an exception ends here with one line on the error
// stream instead of crossing into GLib.
void guarded(const char* where, const std::function<void()>& step);

}  // namespace varnello::platform

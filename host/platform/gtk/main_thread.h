// GTK and WebKit are used from the main thread only; other threads hand their work over here.
#pragma once

#include <functional>

#include "host/platform/guarded.h"

namespace varnello::platform {

// Queues `work` on the main loop, from any thread (the main thread included, where it runs on a
// later turn of the loop). What `work` throws ends at this boundary with one line on the error
// stream.
void on_main_thread(std::function<void()> work);

}  // namespace varnello::platform

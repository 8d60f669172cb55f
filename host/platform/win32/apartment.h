// Threads for the shell's dialogs and its open action, which want a single-threaded COM apartment
// of their own.
#pragma once

#include <functional>
#include <thread>

namespace varnello::platform {

// Starts a thread that enters a single-threaded apartment, runs `work` and leaves the apartment;
// the caller joins or detaches it. What `work` throws ends on that thread with one line on the
// error stream, naming `where`.
std::thread apartment_thread(const char* where, std::function<void()> work);

}  // namespace varnello::platform

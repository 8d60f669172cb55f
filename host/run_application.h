// The host's start-up: services, context, window, event loop.
#pragma once

namespace varnello::host {

// Assembles and runs the application. Ends the process: with code 0 after the window "main" has
// closed, with code 101 and a text on the error stream after a start-up failure.
[[noreturn]] void run_application();

}  // namespace varnello::host

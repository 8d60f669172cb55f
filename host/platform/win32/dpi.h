// The process's DPI awareness, declared at run time (the application manifest declares none).
#pragma once

namespace varnello::platform {

// Declares the process aware of each monitor's DPI, once, before anything asks the system for a
// size: the default window icon is then loaded at the size of the display's DPI, and the window
// is laid out in physical pixels.
void declare_dpi_awareness();

}  // namespace varnello::platform

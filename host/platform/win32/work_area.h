// The window's frame inside its monitor's work area (the screen less the taskbar and docked
// bars), at every size and DPI.
#pragma once

#include <windows.h>

namespace varnello::platform {

// The work area of the monitor.
RECT work_area(HMONITOR monitor);

// The least frame that the work area can hold: `least` along each axis where it fits, else the
// work area's own extent.
SIZE least_within(SIZE least, const RECT& work);

// Whether a frame of `size` fits the work area along both axes.
bool fits(SIZE size, const RECT& work);

// `frame` inside the work area: along each axis no larger than the work area and no smaller than
// least_within(least); then centred in it when `centre`, else moved only as far as it must be.
RECT fit_frame(const RECT& frame, const RECT& work, SIZE least, bool centre);

}  // namespace varnello::platform

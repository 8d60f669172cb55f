// The process's DPI awareness and its windows' DPI on every Windows 10. The calls that came after
// Windows 10's first release (1507) are looked up at run time, never imported, so that the
// program loads there; where one is missing, the older way stands in.
#pragma once

#include <windows.h>

namespace varnello::platform {

// The system's DPI calls, each null where the system lacks it.
struct DpiCalls {
  BOOL(WINAPI* setProcessContext)(DPI_AWARENESS_CONTEXT);        // user32, 10 1703
  UINT(WINAPI* forWindow)(HWND);                                 // user32, 10 1607
  BOOL(WINAPI* adjustForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT);  // user32, 10 1607
  BOOL(WINAPI* scaleFrame)(HWND);                                // user32, 10 1607
  HRESULT(WINAPI* setProcessAwareness)(int);                     // shcore, 8.1
  HRESULT(WINAPI* forMonitor)(HMONITOR, int, UINT*, UINT*);      // shcore, 8.1
};

// Looks the calls up in user32 and shcore (dpi_calls.cpp), once.
DpiCalls look_up_dpi_calls();

// Declares the process aware of each monitor's DPI, once, before anything asks the system for a
// size: the default window icon is then loaded at the size of the display's DPI, and the window
// is laid out in physical pixels. Per-monitor v2 where the system has it, else per-monitor (v1),
// else aware of the system's DPI.
void declare_dpi_awareness();

// The DPI of the monitor the window lies on.
UINT window_dpi(HWND window);

// Has the system scale the frame of `window` (title bar, menus, scroll bars) for its monitor's
// DPI, which a per-monitor (v1) window of Windows 10 1607 gets only when asked; per-monitor v2
// scales it by itself. Called on the window's WM_NCCREATE.
void scale_frame_for_dpi(HWND window);

// Grows a client rectangle to the window's, for the frame of `style` at `dpi`.
void adjust_for_dpi(RECT& rect, DWORD style, UINT dpi);

}  // namespace varnello::platform

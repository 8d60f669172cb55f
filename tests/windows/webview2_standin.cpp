// Stands in for the WebView2 runtime in this test executable: the environment's creation begins
// and never ends, so the window "main" shows as it does before its web view fills it. Once the
// loop runs, one line on the error stream tells where the window lies, in physical pixels:
// "frame L T R B client L T R B dpi D work L T R B zoomed Z" (the frame, the inner area, the
// window's DPI, the work area of its monitor and whether the window is maximised). With
// VARNELLO_WINDOW_NEW_DPI set, the window is then told of that DPI as the system tells it when
// the window moves to a monitor of that DPI (the frame it had, scaled, suggested), and a second
// line tells where it lies then.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "host/platform/win32/webview2_environment.h"
#include "tests/windows/window_frame.h"

namespace {

HWND shown_window = nullptr;

BOOL CALLBACK find_shown(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  shown_window = window;
  return FALSE;
}

void report_frame(HWND window) {
  const varnello::WindowFrame seen = varnello::window_frame(window);
  const RECT &frame = seen.frame, &inner = seen.inner, &work = seen.work;
  std::fprintf(
      stderr,
      "frame %ld %ld %ld %ld client %ld %ld %ld %ld dpi %u work %ld %ld %ld %ld zoomed %d\n",
      frame.left, frame.top, frame.right, frame.bottom, inner.left, inner.top, inner.right,
      inner.bottom, seen.dpi, work.left, work.top, work.right, work.bottom, seen.zoomed ? 1 : 0);
  std::fflush(stderr);
}

void CALLBACK report(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  EnumThreadWindows(GetCurrentThreadId(), find_shown, 0);
  if (shown_window == nullptr) return;
  report_frame(shown_window);
  const char* asked = std::getenv("VARNELLO_WINDOW_NEW_DPI");
  if (asked == nullptr) return;
  const int dpi = std::atoi(asked),
            old = static_cast<int>(varnello::platform::window_dpi(shown_window));
  RECT frame{};
  GetWindowRect(shown_window, &frame);
  RECT suggested{frame.left, frame.top, frame.left + MulDiv(frame.right - frame.left, dpi, old),
                 frame.top + MulDiv(frame.bottom - frame.top, dpi, old)};
  SendMessageW(shown_window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
               reinterpret_cast<LPARAM>(&suggested));
  report_frame(shown_window);
}

}  // namespace

varnello::Failure varnello::platform::create_webview2_environment(const std::wstring&,
                                                                  ICoreWebView2EnvironmentOptions*,
                                                                  EnvironmentDone) {
  SetTimer(nullptr, 0, 0, report);
  return std::nullopt;
}

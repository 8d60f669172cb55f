// The desktop platform on Win32: the window "main", its message loop and the web view in it
// (webview2_page).
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "host/platform/desktop.h"
#include "host/platform/guarded.h"
#include "host/platform/win32/dpi.h"
#include "host/platform/win32/icon_pixels.h"
#include "host/platform/win32/system_error.h"
#include "host/platform/win32/webview2_page.h"
#include "host/platform/win32/wide_text.h"
#include "host/platform/win32/win32_native_ui.h"
#include "host/platform/win32/window_theme.h"
#include "host/platform/win32/work_area.h"

namespace varnello::platform {

struct Desktop::Impl {
  std::wstring windowClass;
  std::atomic<HWND> window{nullptr};
  SIZE minimum{};  // the window's least inner size in logical pixels
  HICON icon = nullptr;
  std::unique_ptr<WebView2Page> page;  // the web view in the window, once it opened
  Failure failure;                     // the first that ended the loop
  Win32NativeUi ui{window};
};

namespace {

// Posted to the main thread's queue: the loop runs, `ready` may open the window.
constexpr UINT kLoopReady = WM_APP + 1;

Desktop::Impl* impl_of(HWND window) {
  return reinterpret_cast<Desktop::Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A standard window: resizable, with its frame and the three title-bar buttons.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

// The outer size whose inner size is `inner` logical pixels at `dpi`.
SIZE outer_size(SIZE inner, UINT dpi) {
  RECT rect{0, 0, MulDiv(inner.cx, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
            MulDiv(inner.cy, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)};
  adjust_for_dpi(rect, kWindowStyle, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// What the web view is told of the window: the keyboard focus whenever the window gets it (on
// activation, which Alt+Tab and a closed dialog bring, and after the last of its dialogs), each
// move, each resize, and whether it is minimised.
std::optional<LRESULT> page_message(WebView2Page& page, UINT message, WPARAM w) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE || HIWORD(w) != 0) return std::nullopt;
      page.focus();
      return 0;
    case WM_SETFOCUS:
      page.focus();
      return 0;
    case WM_MOVE:
      page.moved();
      return 0;
    case WM_SIZE:
      page.show(w != SIZE_MINIMIZED);
      if (w != SIZE_MINIMIZED) page.fit();
      return 0;
  }
  return std::nullopt;
}

LRESULT handle_message(HWND window, UINT message, WPARAM w, LPARAM l) {
  Desktop::Impl* impl = impl_of(window);
  if (impl && impl->page) {
    if (std::optional<LRESULT> handled = page_message(*impl->page, message, w)) return *handled;
  }
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(
          window, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
      scale_frame_for_dpi(window);
      break;
    // Disabled while any dialog it owns is open: the one that closes first enables it regardless.
    case WM_ENABLE:
      if (w && impl && impl->ui.dialogs_open()) EnableWindow(window, FALSE);
      return 0;
    // The last one closed: usable again, active, and the focus back in the web view.
    case kDialogClosed:
      if (!impl || impl->ui.dialogs_open()) return 0;
      EnableWindow(window, TRUE);
      SetActiveWindow(window);
      if (impl->page) impl->page->focus();
      return 0;
    // The least size is kept where the work area holds it: the system also keeps a maximised
    // window no smaller than this.
    case WM_GETMINMAXINFO:
      if (impl) {
        const SIZE least =
            least_within(outer_size(impl->minimum, window_dpi(window)),
                         work_area(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)));
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {least.cx, least.cy};
      }
      return 0;
    // The frame that the system suggests for the new DPI, inside the work area of the monitor it
    // lies on; a maximised or minimised window keeps the system's.
    case WM_DPICHANGED: {
      RECT frame = *reinterpret_cast<const RECT*>(l);
      if (impl && !IsZoomed(window) && !IsIconic(window)) {
        frame = fit_frame(frame, work_area(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST)),
                          outer_size(impl->minimum, LOWORD(w)), false);
      }
      SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left,
                   frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETTINGCHANGE:
      if (impl && l &&
          std::wstring_view(reinterpret_cast<const wchar_t*>(l)) == L"ImmersiveColorSet")
        follow_theme(window);
      break;
    case WM_DESTROY:
      if (impl) impl->window = nullptr;
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

// What the host's code under a message throws ends in the guard; the message then has the
// system's own handling.
LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  LRESULT result = 0;
  if (guarded("a message of the window", [&] { result = handle_message(window, message, w, l); })) {
    return result;
  }
  return DefWindowProcW(window, message, w, l);
}

// Sized for the DPI of the monitor it lies on, its whole frame inside that monitor's work area;
// gives how it is to be shown: maximised where even its least size does not fit there.
int place(HWND window, const WindowSettings& settings) {
  const UINT dpi = window_dpi(window);
  const SIZE least = outer_size({settings.minWidth, settings.minHeight}, dpi);
  const SIZE outer = outer_size({settings.width, settings.height}, dpi);
  const RECT work = work_area(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY));
  const RECT frame = fit_frame({0, 0, outer.cx, outer.cy}, work, least, settings.center);
  SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  return fits(least, work) ? SW_SHOW : SW_SHOWMAXIMIZED;
}

Failure create_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) return std::nullopt;
  return "cannot create the web view's profile folder " + narrow(folder.wstring()).value_or("") +
         ": " + system_error_text(static_cast<DWORD>(error.value()));
}

}  // namespace

Desktop::Desktop() : impl_(std::make_unique<Impl>()) {}

Desktop::~Desktop() {
  if (HWND window = impl_->window.exchange(nullptr)) DestroyWindow(window);
  impl_->page.reset();
  if (impl_->icon) DestroyIcon(impl_->icon);
}

NativeUi& Desktop::native_ui() {
  return impl_->ui;
}

// The main thread joins a single-threaded apartment, which the web view asks of its thread.
Failure Desktop::connect(std::string_view programName) {
  declare_dpi_awareness();
  const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(apartment))
    return "cannot enter a single-threaded apartment: " + hresult_text(apartment);
  impl_->windowClass = widen(programName);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = window_procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = page_background_brush();
  windowClass.lpszClassName = impl_->windowClass.c_str();
  if (RegisterClassExW(&windowClass) == 0) {
    return "cannot register the window class: " + system_error_text(GetLastError());
  }
  return std::nullopt;
}

Failure Desktop::run(const std::function<Failure()>& ready) {
  MSG message;
  // The thread's queue exists from the first look at it; the note to start waits there.
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  PostThreadMessageW(GetCurrentThreadId(), kLoopReady, 0, 0);
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.hwnd == nullptr && message.message == kLoopReady) {
      try {
        keep_first(impl_->failure, ready());
      } catch (const std::exception& error) {
        keep_first(impl_->failure, error.what());
      }
      if (impl_->failure) break;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return impl_->failure;
}

// The window stays hidden until its web view's environment is being made: a window that cannot
// have a web view is never shown.
Failure Desktop::open_window(const WindowSettings& settings, WindowContent content) {
  if (Failure failure = create_folder(content.profileFolder)) return failure;
  impl_->minimum = {settings.minWidth, settings.minHeight};
  HWND window =
      CreateWindowExW(0, impl_->windowClass.c_str(), widen(settings.title).c_str(), kWindowStyle,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                      GetModuleHandleW(nullptr), impl_.get());
  if (window == nullptr) return "cannot create the window: " + system_error_text(GetLastError());
  impl_->window = window;
  follow_theme(window);
  const int show = place(window, settings);
  if (!content.icon.empty() && (impl_->icon = icon_of(content.icon.front()))) {
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(impl_->icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(impl_->icon));
  }
  Impl* impl = impl_.get();
  impl_->page =
      std::make_unique<WebView2Page>(window, std::move(content), impl_->ui, [impl](Failure why) {
        keep_first(impl->failure, std::move(why));
        if (HWND shown = impl->window.exchange(nullptr)) DestroyWindow(shown);
      });
  Failure failure = impl_->page->start();
  if (failure) {
    impl_->window = nullptr;
    DestroyWindow(window);
    return failure;
  }
  // The creation may have ended already, and failed: the loop then ends with its failure.
  if (impl_->window == nullptr) return std::nullopt;
  ShowWindow(window, show);
  return std::nullopt;
}

}  // namespace varnello::platform

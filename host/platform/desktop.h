// The desktop platform under the host: display connection, event loop, the window with its web
// view, the page protocol's custom scheme, native dialogs and the per-user folders. One backend
// implements it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/failure.h"
#include "host/platform/native_ui.h"
#include "host/platform/scheme_request.h"
#include "manifest/access_list.h"
#include "manifest/window_icon.h"

namespace varnello::platform {

// Takes every request on the window's custom scheme, on the main thread; it must return at once
// and answer later through the sink, exactly once.
using SchemeHandler = std::function<void(SchemeRequest, SchemeSink)>;

// What every backend applies of the window, each field: what the user sees of it when it is made.
// The rest of the configuration's window settings hold by the platform's own behaviour (a
// standard window, resizable, with its frame and three title-bar buttons, shown at once in the
// normal state, taking the keyboard focus, its title bar in the system's light or dark mode; a
// web view with scripts on, developer tools off and its profile kept) and never reach it.
struct WindowSettings {
  std::string title;
  int width = 0;  // the initial inner size, in logical pixels
  int height = 0;
  int minWidth = 0;  // the least inner size that dragging the frame can make it
  int minHeight = 0;
  bool center = false;  // placed in the middle of the screen when made
};

// What a window shows and where its web view keeps its profile.
struct WindowContent {
  std::string_view scheme;  // the custom scheme whose requests `handler` takes
  std::string startAddress;
  SchemeHandler handler;
  // Whether the request that a head begins has a body for `handler`: no other body is asked of
  // the web view, and other requests reach `handler` with an empty one.
  std::function<bool(const SchemeRequest& head)> takesBody;
  // Reads a body whole through `read`, waiting for its room in the page's byte budget, so called
  // off the page's thread only; fails with the page's text. Usable after the Desktop is gone.
  std::function<Checked<Body>(const ReadPiece& read)> readBody;
  // The largest body handed on: a backend that reads bodies on the page's thread, where nothing
  // may wait, refuses a larger one unread.
  std::uint64_t mostBody = 0;
  std::vector<std::string> documentScripts;  // run in order at the start of every document
  std::string scriptOrigin;  // the origin whose documents get them, such as "varnello://localhost"
  std::filesystem::path profileFolder;  // the web view's persistent data, created when missing
  std::span<const manifest::RgbaImage> icon;  // at each size; empty: no icon of its own
  // Takes the address that a document asked to open in a new window, and the document's own
  // address, on the main thread; returns at once. The window itself opens no other window.
  std::function<void(std::string address, std::string documentAddress)> openNewWindow;
  // Shown when the page is lost, and while it does not answer (page_lost.h says when, and what
  // follows once each is closed).
  MessageRequest pageLostNotice;
  MessageRequest pageBusyNotice;
};

// The application's per-user folders, each named after `identifier`.
manifest::AppFolders app_folders(std::string_view identifier);

class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Connects to the display under `programName`; reads no command-line argument.
  Failure connect(std::string_view programName);

  // Runs the event loop on the calling thread until the last window has closed. `ready` runs
  // once the loop runs; a failure it returns ends the loop and is returned, as is a failure of
  // the window that comes later, while it is still being made.
  Failure run(const std::function<Failure()>& ready);

  // Creates a window as `settings` describe it, showing `content`; the loop ends when it closes.
  Failure open_window(const WindowSettings& settings, WindowContent content);

  // Dialogs and message boxes owned by the open window (unowned before it opens), and the
  // system's default handler for addresses. Callable from any thread while the Desktop lives.
  NativeUi& native_ui();

  struct Impl;  // the backend's state

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace varnello::platform

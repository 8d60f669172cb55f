// The desktop platform under the host: display connection, event loop, the window with its web
// view, the page protocol's custom scheme and the per-user folders. One backend implements it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/page_protocol.h"
#include "manifest/app_settings.h"
#include "manifest/window_icon.h"

namespace varnello::platform {

// An error text for the caller to report; none means success.
using Failure = std::optional<std::string>;

// Answers one request of the page protocol given its whole address. Called on worker threads,
// so it must touch only immutable state.
using PageRequestHandler = std::function<host::PageAnswer(std::string_view address)>;

// What a window shows and where its web view keeps its profile.
struct WindowContent {
  std::string_view scheme;  // the custom scheme whose requests `answer` serves
  std::string startAddress;
  PageRequestHandler answer;
  std::vector<std::string_view> documentScripts;  // run in order before any script of a document
  std::filesystem::path profileFolder;  // the web view's persistent data, created when missing
  const manifest::RgbaImage* icon;      // may be null: the window gets no icon of its own
};

// The user's local (non-roaming) data folder, the base of the application's own folder.
std::filesystem::path user_local_data_folder();

class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Connects to the display under `programName`; reads no command-line argument.
  Failure connect(std::string_view programName);

  // Runs the event loop on the calling thread until the last window has closed. `ready` runs
  // once the loop runs; a failure it returns ends the loop and is returned.
  Failure run(const std::function<Failure()>& ready);

  // Creates a window as `settings` describe it, showing `content`; the loop ends when it closes.
  Failure open_window(const manifest::WindowSettings& settings, WindowContent content);

  struct Impl;  // the backend's state

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace varnello::platform

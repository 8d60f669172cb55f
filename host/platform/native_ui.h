// What the services need of the desktop: dialogs and message boxes owned by the window, and
// the system's default handler for addresses. The platform implements it; every callback may
// run on any thread and runs exactly once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/failure.h"

namespace varnello::platform {

struct FileFilter {
  std::string name;                   // shown in the dialog's type list
  std::vector<std::string> patterns;  // "*.xml"
};

struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  std::optional<std::string> title;
  std::vector<FileFilter> filters;  // never empty
  std::string defaultExtension;     // without the dot; may be empty
  std::string startFolder;          // may be empty
  std::string proposedName;         // the file name offered, or selected when opening; may be empty
  bool multiple = false;
  bool directory = false;
  bool canCreateDirectories = true;
};

enum class MessageIcon { Info, Warning, Error };

struct MessageRequest {
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::Info;
  // Labels, the last being the default button, which Return presses. GTK shows them in this
  // order; Windows, which puts the default button first, in the reverse order.
  std::vector<std::string> buttons;
  friend bool operator==(const MessageRequest&, const MessageRequest&) = default;
};

// Closes a message box that is still open as though it was dismissed (its callback gets nothing);
// does nothing once the box was answered. Callable from any thread, any number of times.
using Withdraw = std::function<void()>;

class NativeUi {
 public:
  virtual ~NativeUi() = default;
  // The picked paths, or nothing when the dialog was cancelled.
  virtual void showFileDialog(
      FileDialogRequest request,
      std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
  // The index of the pressed button, or nothing when the box was dismissed or withdrawn.
  virtual Withdraw showMessage(MessageRequest request,
                               std::function<void(std::optional<std::size_t>)> done) = 0;
  // Hands the address to the system's default handler; fails with its text when it refused.
  virtual Failure openUri(const std::string& uri) = 0;
};

}  // namespace varnello::platform

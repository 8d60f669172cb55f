// The native dialogs on Win32: the shell's file dialogs, task dialogs as message boxes, and the
// shell's default handler for addresses.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "host/platform/native_ui.h"

namespace varnello::platform {

// Posted to the owner window once a dialog or message box it owned has closed, before the
// dialog's callback runs: Windows gives the focus back to the owner itself, not to what held it.
// The dialog that closes first enables its owner although another may still be open: the owner
// keeps itself disabled while `dialogs_open` holds, and is enabled on the notice of the last.
constexpr UINT kDialogClosed = WM_APP + 3;

// Each dialog and message box runs on a short-lived thread of its own, in a single-threaded COM
// apartment, modal to the window that `owner` holds when it is asked for (unowned while it holds
// null); its callback runs on that thread, which touches nothing of this object. The owner's
// thread must keep handling messages while a dialog is open.
class Win32NativeUi final : public NativeUi {
 public:
  explicit Win32NativeUi(const std::atomic<HWND>& owner) : owner_(owner) {}

  void showFileDialog(FileDialogRequest request,
                      std::function<void(std::optional<std::vector<std::string>>)> done) override;
  Withdraw showMessage(MessageRequest request,
                       std::function<void(std::optional<std::size_t>)> done) override;
  // The shell's "open" action on the address, as an address: never a file, a program or a command
  // line. The link opener's scope admits only web, mail and telephone addresses; none with a
  // control character is handed over (a NUL would cut it short), so that the address opened is
  // the one admitted.
  Failure openUri(const std::string& uri) override;

  // Whether a dialog or message box is asked for or open: from its request until its notice of
  // kDialogClosed is posted.
  bool dialogs_open() const { return *open_ > 0; }

 private:
  // Runs `show` on a dialog's own thread, counted as open until it has returned; the answer it
  // returns is given after the owner's notice.
  void on_dialog_thread(const char* what, std::function<std::function<void()>(HWND owner)> show);

  const std::atomic<HWND>& owner_;
  // Shared with the dialogs' threads, which may outlive this object.
  std::shared_ptr<std::atomic<int>> open_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace varnello::platform

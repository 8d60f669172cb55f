// The native dialogs on GTK 3 and the desktop's default handler for addresses.
#pragma once

#include <gtk/gtk.h>

#include "host/platform/native_ui.h"

namespace varnello::platform {

// Dialogs are built and answered on the main thread, modal to the window that `*owner` names
// when they are shown (unowned while it is null); the callbacks run on the main thread.
class GtkNativeUi final : public NativeUi {
 public:
  explicit GtkNativeUi(GtkWidget* const* owner) : owner_(owner) {}

  void showFileDialog(FileDialogRequest request,
                      std::function<void(std::optional<std::vector<std::string>>)> done) override;
  Withdraw showMessage(MessageRequest request,
                       std::function<void(std::optional<std::size_t>)> done) override;
  // GIO's launch of the default application for the address's scheme; no shell is involved.
  Failure openUri(const std::string& uri) override;

 private:
  GtkWindow* owner() const { return *owner_ ? GTK_WINDOW(*owner_) : nullptr; }

  GtkWidget* const* owner_;
};

}  // namespace varnello::platform

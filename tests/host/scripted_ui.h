// A desktop for the host's tests: answers dialogs and message boxes from a script and records what
// was asked. Unscripted, it cancels every dialog and dismisses every box.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/platform/native_ui.h"

namespace varnello::host {

class ScriptedUi : public platform::NativeUi {
 public:
  std::optional<std::vector<std::string>> pick;
  std::optional<std::size_t> press;
  Failure launchError;
  std::vector<platform::FileDialogRequest> dialogs;
  std::vector<platform::MessageRequest> messages;
  std::vector<std::string> opened;

  void showFileDialog(platform::FileDialogRequest request,
                      std::function<void(std::optional<std::vector<std::string>>)> done) override {
    dialogs.push_back(std::move(request));
    done(pick);
  }
  platform::Withdraw showMessage(platform::MessageRequest request,
                                 std::function<void(std::optional<std::size_t>)> done) override {
    messages.push_back(std::move(request));
    done(press);
    return [] {};
  }
  Failure openUri(const std::string& uri) override {
    opened.push_back(uri);
    return launchError;
  }
};

}  // namespace varnello::host

// A desktop for the host's tests: answers dialogs and message boxes from a script and records what
// was asked. Unscripted, it cancels every dialog and dismisses every box.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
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

// A desktop whose message boxes stay open until the test answers them or their asker withdraws
// them, while `hold` is set.
class HeldUi : public ScriptedUi {
 public:
  using Box = std::shared_ptr<std::function<void(std::optional<std::size_t>)>>;
  bool hold = false;
  std::vector<Box> open;
  int withdrawn = 0;

  platform::Withdraw showMessage(platform::MessageRequest request,
                                 std::function<void(std::optional<std::size_t>)> done) override {
    if (!hold) return ScriptedUi::showMessage(std::move(request), std::move(done));
    messages.push_back(std::move(request));
    auto box = std::make_shared<std::function<void(std::optional<std::size_t>)>>(std::move(done));
    open.push_back(box);
    return [this, box] { withdrawn += close(box, std::nullopt); };
  }
  // Closes the boxes still open, as their button `pressed` does (the first: OK).
  void answer(std::optional<std::size_t> pressed = 0) {
    for (const Box& box : std::vector<Box>(open)) close(box, pressed);
  }

 private:
  bool close(const Box& box, std::optional<std::size_t> pressed) {
    const auto at = std::find(open.begin(), open.end(), box);
    if (at == open.end()) return false;
    open.erase(at);
    (*box)(pressed);
    return true;
  }
};

}  // namespace varnello::host

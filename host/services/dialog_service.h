// The dialog service: open and save dialogs, and message boxes.
#pragma once

#include <string>

#include "host/platform/native_ui.h"
#include "host/services/allowed_files.h"
#include "host/services/service.h"

namespace varnello::host {

class DialogService final : public Service {
 public:
  DialogService(platform::NativeUi& ui, AllowedFiles& picked, std::string productName);

  std::string_view name() const override { return "dialog"; }
  bool start(ServiceCall call) override;

 private:
  void open(ServiceCall& call);
  void save(ServiceCall& call);
  void message(ServiceCall& call);

  platform::NativeUi& ui_;
  AllowedFiles& picked_;
  std::string productName_;
};

// A default path split as the save dialog uses it: an existing folder starts the dialog
// there; otherwise its last part is the proposed name and its folder part the start folder.
struct DefaultPath {
  std::string folder;
  std::string name;
};
DefaultPath split_default_path(const std::string& defaultPath);

}  // namespace varnello::host

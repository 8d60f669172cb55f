// The link opener: hands mail, telephone and web addresses to the system's default handler.
#pragma once

#include "host/platform/native_ui.h"
#include "host/services/service.h"

namespace varnello::host {

class OpenerService final : public Service {
 public:
  explicit OpenerService(platform::NativeUi& ui) : ui_(ui) {}

  std::string_view name() const override { return "opener"; }
  bool start(ServiceCall call) override;

 private:
  platform::NativeUi& ui_;
};

}  // namespace varnello::host

#include "host/app_builder.h"

#include <algorithm>

#include "host/bridge/scripts.h"

namespace varnello::host {

void AppBuilder::register_service(ServiceRegistration service) {
  auto same = std::find_if(services_.begin(), services_.end(),
                           [&](const ServiceRegistration& s) { return s.name == service.name; });
  if (same != services_.end()) {
    *same = service;
  } else {
    services_.push_back(service);
  }
}

std::vector<std::string_view> AppBuilder::page_scripts() const {
  std::vector<std::string_view> scripts;
  for (const ServiceRegistration& service : services_) {
    if (!service.pageScript.empty()) scripts.push_back(service.pageScript);
  }
  return scripts;
}

AppBuilder default_app_builder() {
  AppBuilder builder;
  builder.register_service({.name = "dialog", .pageScript = kDialogPromptsScript});
  builder.register_service({.name = "fs"});
  // Opening links on click is what adds the link opener's script.
  builder.register_service(
      {.name = "opener", .pageScript = kLinkOpenerScript, .linkClicks = LinkClicks::opened});
  return builder;
}

}  // namespace varnello::host

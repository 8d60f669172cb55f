// The application as assembled before it is built: the native services in registration order.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace varnello::host {

// Whether the link opener sends clicks on outward links to the system's handler.
enum class LinkClicks { leftToPage, opened };

struct ServiceRegistration {
  std::string_view name;
  std::string_view pageScript;                     // runs in every document first; "" for none
  LinkClicks linkClicks = LinkClicks::leftToPage;  // meaningful for the link opener only
};

class AppBuilder {
 public:
  // Appends `service`, or replaces in place the one registered under the same name.
  void register_service(ServiceRegistration service);

  std::span<const ServiceRegistration> services() const { return services_; }

  // The services' page scripts in registration order.
  std::vector<std::string_view> page_scripts() const;

 private:
  std::vector<ServiceRegistration> services_;
};

// The builder with the dialog, file-system and link opener services registered, in that order.
AppBuilder default_app_builder();

}  // namespace varnello::host

// The platform's errors: a text for the caller to report.
#pragma once

#include <optional>
#include <string>

namespace varnello::platform {

// An error text for the caller to report; none means success.
using Failure = std::optional<std::string>;

}  // namespace varnello::platform

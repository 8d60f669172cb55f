// The system's text of an error number, as the host's failures quote it.
#pragma once

#include <string>

namespace varnello::host {

// As "Permission denied (os error 13)".
std::string os_error(int code);

}  // namespace varnello::host

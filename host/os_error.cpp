#include "host/os_error.h"

#include <cstring>

namespace varnello::host {

std::string os_error(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

}  // namespace varnello::host

#include <random>

#include "host/commands/channel.h"

namespace varnello::host {

std::string make_run_key() {
  std::random_device source;
  static constexpr char digits[] = "0123456789abcdef";
  std::string key;
  for (int i = 0; i < 32; ++i) {
    unsigned byte = source() & 0xFF;
    key.push_back(digits[byte >> 4]);
    key.push_back(digits[byte & 15]);
  }
  return key;
}

}  // namespace varnello::host

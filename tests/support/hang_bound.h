// The bound of every test's wait for what another process or thread does: only a hang reaches
// it, never a slow machine. The scripts' own is HANG_BOUND in tests/support/xvfb.sh.
#pragma once

#include <chrono>

namespace varnello::tests {

inline constexpr std::chrono::seconds kHangBound{60};

}  // namespace varnello::tests

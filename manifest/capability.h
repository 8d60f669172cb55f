// The permission catalogue that the grants reach, the window's capability, and the derivation
// of the access list from them.
#pragma once

#include "manifest/access_list.h"

namespace varnello::manifest {

enum class TargetOs { Windows, Linux };

// The access list that the capability grants on `os`. The program uses the Windows
// resolution on every platform, so that the web view's profile folder is denied everywhere.
AccessList derive_access_list(TargetOs os);

}  // namespace varnello::manifest

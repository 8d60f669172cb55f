// A schema with the real basic pages and element table and the encoding, AI and GB28181
// controls that the engine's examples name, with the targets those pages give them.
#pragma once

#include "schema/model.h"

namespace varnello::testing {

const ParamSchema& fixtureSchema();

}  // namespace varnello::testing

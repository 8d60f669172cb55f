// A request's body, read whole under the page's byte budget.
#pragma once

#include "host/byte_budget.h"
#include "host/platform/scheme_request.h"

namespace varnello::host {

// Reads the body through `read`. A body that ends within its first piece takes the room of its
// size; a longer one takes the room of the largest hold while it is read, then keeps only its
// own. Each reader waits for room holding none, so no two wait for each other's; the first piece,
// read before, is each reader's margin beside the budget. A body larger than one hold may take
// is refused once one byte more has been read.
Checked<platform::Body> read_request_body(const ByteBudget& budget,
                                          const platform::ReadPiece& read);

}  // namespace varnello::host

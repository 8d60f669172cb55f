// A start-up failure told where someone sees it: a Windows GUI program started from Explorer, a
// shortcut, a launcher or a scheduled task may have no error stream, or one that nobody reads.
#pragma once

#include <string_view>

namespace varnello::platform {

// Writes `report` to the error stream. Where it does not reach the stream (there is none, it is
// no file, pipe or console, or the write fails), also shows `text` in a message box titled
// `title` and comes back once the box is answered.
void tell_failure(std::string_view title, std::string_view report, std::string_view text);

}  // namespace varnello::platform

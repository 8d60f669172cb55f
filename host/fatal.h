// The process's fatal-error report for start-up failures.
#pragma once

#include <source_location>
#include <string_view>

namespace varnello::host {

// The exit code of every fatal start-up failure.
inline constexpr int kStartupFailureExitCode = 101;

// Writes `text` as one line to the error stream (shown in a message box too where it does not
// reach the stream, platform::tell_failure); gives kStartupFailureExitCode.
int report_failure(std::string_view text);

// Writes the report (a line naming the thread "main" and `where`, then `text`) to the error
// stream, as report_failure does; gives kStartupFailureExitCode.
int report_startup_failure(std::string_view text,
                           std::source_location where = std::source_location::current());

// report_startup_failure, then ends the process with kStartupFailureExitCode: for a failure
// before anything that needs closing exists.
[[noreturn]] void fail_startup(std::string_view text,
                               std::source_location where = std::source_location::current());

}  // namespace varnello::host

#include "host/fatal.h"

#include <cstdlib>
#include <string>

#include "host/platform/failure_notice.h"
#include "manifest/app_settings.h"

namespace varnello::host {
namespace {

int tell(std::string_view report, std::string_view text) {
  platform::tell_failure(manifest::app_settings().productName, report, text);
  return kStartupFailureExitCode;
}

}  // namespace

int report_failure(std::string_view text) {
  return tell(std::string(text) + "\n", text);
}

int report_startup_failure(std::string_view text, std::source_location where) {
  return tell("thread 'main' failed at " + std::string(where.file_name()) + ":" +
                  std::to_string(where.line()) + ":" + std::to_string(where.column()) + ":\n" +
                  std::string(text) + "\n",
              text);
}

void fail_startup(std::string_view text, std::source_location where) {
  std::_Exit(report_startup_failure(text, where));
}

}  // namespace varnello::host

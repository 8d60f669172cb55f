#include "host/context_thread.h"

#include <cstdio>
#include <optional>

#include "host/fatal.h"
#include "host/platform/thread.h"
#include "host/platform/window_icon.h"

namespace varnello::host {

manifest::AppContext build_context_on_thread(embedded::PageFiles files) {
  std::optional<manifest::AppContext> context;
  // The thread's own failure report goes to the error stream.
  Failure failure = platform::run_on_joined_thread(kContextThreadStack, kContextThreadName, [&] {
    try {
      context.emplace(manifest::build_app_context(files, platform::load_default_window_icon));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "thread '%s' failed:\n%s\n", kContextThreadName, error.what());
    } catch (...) {
      std::fprintf(stderr, "thread '%s' failed\n", kContextThreadName);
    }
  });
  if (failure) fail_startup("unable to create thread with 8MiB stack: " + *failure);
  if (!context) fail_startup("the generated context failed during creation");
  return std::move(*context);
}

}  // namespace varnello::host

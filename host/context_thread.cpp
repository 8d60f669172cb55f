#include "host/context_thread.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "host/fatal.h"
#include "host/os_error.h"

namespace varnello::host {
namespace {

struct ContextJob {
  PageFiles files;
  std::optional<manifest::AppContext> context;
};

// The thread's body; its own failure report goes to the error stream.
void* build_context(void* data) {
  auto* job = static_cast<ContextJob*>(data);
  pthread_setname_np(pthread_self(), kContextThreadName);
  try {
    job->context.emplace(manifest::build_app_context(job->files));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "thread '%s' failed:\n%s\n", kContextThreadName, error.what());
  } catch (...) {
    std::fprintf(stderr, "thread '%s' failed\n", kContextThreadName);
  }
  return nullptr;
}

}  // namespace

manifest::AppContext build_context_on_thread(PageFiles files) {
  ContextJob job{files, std::nullopt};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int status = pthread_attr_setstacksize(&attributes, kContextThreadStack);
  pthread_t thread;
  if (status == 0) status = pthread_create(&thread, &attributes, build_context, &job);
  pthread_attr_destroy(&attributes);
  if (status != 0) fail_startup("unable to create thread with 8MiB stack: " + os_error(status));
  pthread_join(thread, nullptr);
  if (!job.context) fail_startup("the generated context failed during creation");
  return std::move(*job.context);
}

}  // namespace varnello::host

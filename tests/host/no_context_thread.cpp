// Replaces the system's thread creation for this test executable: a thread asking for an 8 MiB
// stack fails to start, as when no memory is left for it. Other threads (the libraries' own)
// start as usual.
#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>

using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) noexcept {
  size_t stack = 0;
  if (attributes && pthread_attr_getstacksize(attributes, &stack) == 0 &&
      stack == 8 * 1024 * 1024) {
    return EAGAIN;
  }
  static const auto system = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  return system(thread, attributes, start, argument);
}

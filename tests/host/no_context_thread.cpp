// Replaces the system's thread creation for this test executable: every thread fails to start,
// as when no memory is left for an 8 MiB stack.
#include <cerrno>

extern "C" int pthread_create(void*, const void*, void* (*)(void*), void*) {
  return EAGAIN;
}

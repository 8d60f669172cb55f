// Replaces the system's thread creation for this test executable: a thread asking for an 8 MiB
// stack fails to start, as when no memory is left for it. Other threads start as usual. The
// program's calls reach CreateThread through its import slot, which this object fills instead of
// kernel32's import library.
#include <windows.h>

namespace {

HANDLE WINAPI create_thread(LPSECURITY_ATTRIBUTES security, SIZE_T stack,
                            LPTHREAD_START_ROUTINE start, LPVOID argument, DWORD flags,
                            LPDWORD id) {
  if (stack == 8 * 1024 * 1024) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  static const auto system = reinterpret_cast<decltype(&CreateThread)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CreateThread")));
  return system(security, stack, start, argument, flags, id);
}

}  // namespace

extern "C" {
void* __imp_CreateThread = reinterpret_cast<void*>(&create_thread);
}

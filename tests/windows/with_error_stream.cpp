// Starts a program with an error stream that nobody can read, as a launcher may pass one, waits
// for it and ends with its exit code (wine_test.sh).
// Usage: with_error_stream <kind> <program>, kind "pipe-without-reader" (the pipe's reading end
// closed before the program starts) or "closed" (a handle closed before it starts).
#include <windows.h>

#include <string>

namespace {

// The handle to pass, inheritable; null for an unknown kind.
HANDLE error_stream(const std::wstring& kind) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherited, 0)) return nullptr;
  CloseHandle(read);
  if (kind == L"pipe-without-reader") return write;
  CloseHandle(write);
  return kind == L"closed" ? write : nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  HANDLE stream = error_stream(argv[1]);
  if (stream == nullptr) return 2;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = stream;
  std::wstring line = L"\"" + std::wstring(argv[2]) + L"\"";
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 3;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 3;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}

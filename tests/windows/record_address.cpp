// A stand-in for the shell's default handler of addresses: appends its second argument, the
// address it was handed, as one line of UTF-8 to the file that its first argument names.
#include <windows.h>

#include <fstream>

#include "host/platform/win32/wide_text.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  std::ofstream(argv[1], std::ios::app | std::ios::binary)
      << varnello::platform::narrow(argv[2]).value_or("?") << '\n';
  return 0;
}

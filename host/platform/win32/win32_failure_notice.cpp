// A GUI program started from Explorer or a shortcut has no standard handles; one started by a
// launcher or a scheduled task may be given the null device, a pipe that nobody reads, a file it
// cannot write, a full disk or a handle already closed. The text counts as told only when a
// file, a pipe or a console took all of it.
#include <windows.h>

#include <string>

#include "host/platform/failure_notice.h"
#include "host/platform/win32/wide_text.h"

namespace varnello::platform {
namespace {

// Lines end as Windows's text files and consoles end them.
std::string windows_lines(std::string_view text) {
  std::string lines;
  for (char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

// Writes all of `text` with `write` (WriteFile's or WriteConsoleW's form, counting in units of
// the text), which may take it in parts.
template <typename Text, typename Write>
bool write_whole(const Text& text, Write write) {
  for (std::size_t done = 0; done < text.size();) {
    DWORD written = 0;
    if (!write(text.data() + done, static_cast<DWORD>(text.size() - done), &written) ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// A missing or closed handle is of no type; a character device other than a console (the null
// device, a port) is read by nobody.
bool told(HANDLE stream, std::string_view report) {
  DWORD mode = 0;
  switch (GetFileType(stream)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
      return write_whole(windows_lines(report),
                         [stream](const char* part, DWORD size, DWORD* done) {
                           return WriteFile(stream, part, size, done, nullptr);
                         });
    case FILE_TYPE_CHAR:
      return GetConsoleMode(stream, &mode) &&
             write_whole(widen(windows_lines(report)),
                         [stream](const wchar_t* part, DWORD size, DWORD* done) {
                           return WriteConsoleW(stream, part, size, done, nullptr);
                         });
    default:
      return false;
  }
}

}  // namespace

void tell_failure(std::string_view title, std::string_view report, std::string_view text) {
  if (told(GetStdHandle(STD_ERROR_HANDLE), report)) return;
  MessageBoxW(nullptr, widen(text).c_str(), widen(title).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace varnello::platform

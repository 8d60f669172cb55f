#include "host/platform/win32/win32_file_in_place.h"

#include <algorithm>

#include "host/platform/win32/system_error.h"
#include "host/platform/win32/win32_backups.h"

namespace varnello::platform {

FailureOf<FileError> write_in_place(HANDLE file, std::string_view bytes, const WriteOptions& with,
                                    KeptHead of, const std::string& backups) {
  const std::uint64_t at = with.append ? of.length : 0, end = at + bytes.size();
  of.keep = with.append ? Keep::Length : Keep::Content;
  Checked<Backup> kept = Backup::keep(backups, file, std::move(of));
  if (!kept) {
    return FileError{FileError::Kind::Write, "the old content could not be kept: " + kept.error()};
  }
  // Nothing has changed when the length cannot be had, nor when the handle may not write.
  if (!set_length(file, std::max(end, kept->length()))) {
    const DWORD error = GetLastError();
    kept->remove();
    return FileError{FileError::Kind::Write, system_error_text(error)};
  }
  if (write_at(file, bytes, at) && set_length(file, end) && FlushFileBuffers(file)) {
    if (Failure left = kept->remove()) {
      return FileError{FileError::Kind::Write, "the old content's copy " + kept->where() +
                                                   " could not be removed: " + *left};
    }
    return std::nullopt;
  }
  std::string reason = system_error_text(GetLastError());
  if (Failure unrestored = kept->restore(file)) {
    reason += "; the old content is kept in " + kept->where() + " (" + *unrestored + ")";
  }
  return FileError{FileError::Kind::Write, reason};
}

}  // namespace varnello::platform

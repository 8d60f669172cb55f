#include "host/platform/posix/posix_file_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/platform/posix/posix_backups.h"

namespace varnello::platform {

FailureOf<FileError> write_in_place(const AdmittedPlace& place, std::string_view bytes,
                                    const WriteOptions& with,
                                    const std::filesystem::path& backups) {
  using Kind = FileError::Kind;
  const int fd = place.file->descriptor.get();
  struct stat status {};
  if (::fstat(fd, &status) != 0) return FileError{Kind::Write, os_error(errno)};
  const auto old = static_cast<std::uint64_t>(status.st_size);
  Checked<Backup> kept =
      Backup::keep(backups, fd,
                   {status.st_dev, status.st_ino, old, with.append ? Keep::Length : Keep::Content,
                    path_in(place.folderPath, place.name)});
  if (!kept) {
    return FileError{Kind::Write, "the old content could not be kept: " + kept.error()};
  }
  const off_t at = with.append ? static_cast<off_t>(old) : 0;
  const off_t size = at + static_cast<off_t>(bytes.size());
  // posix_fallocate gives its error number instead of setting errno.
  const int secured = bytes.empty() ? 0 : ::posix_fallocate(fd, at, size - at);
  if (secured != 0) errno = secured;
  if (secured == 0 && write_at(fd, bytes, at) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0) {
    if (Failure left = kept->remove()) {
      return FileError{Kind::Write, "the old content's copy " + kept->where() +
                                        " could not be removed: " + *left};
    }
    return std::nullopt;
  }
  std::string reason = os_error(errno);
  if (Failure unrestored = kept->restore(fd)) {
    reason += "; the old content is kept in " + kept->where() + " (" + *unrestored + ")";
  }
  return FileError{Kind::Write, reason};
}

}  // namespace varnello::platform

// Finding and opening the file that a file command names, so that the file read or written is the
// file admitted.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "host/platform/files.h"

namespace varnello::platform {

// An open descriptor, closed when its owner goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  ~FileDescriptor();

  int get() const { return fd_; }
  // Closes it now: 0, or -1 with errno set. An error that shows only when the file is closed
  // must reach the caller.
  int close();

 private:
  int fd_;
};

// What the file is found for: to be read, or to be replaced by a new file of the same name.
enum class FileUse { Read, Replace };

// Whether the file may be missing or present; for reading it must exist.
enum class Presence { MustExist, MayBeMissing, MustBeMissing };

struct AdmittedFile {
  FileDescriptor descriptor;  // open for reading, or for writing when found for replacing
  std::uint64_t size;         // as it was when opened
  uid_t owner;
  gid_t group;
  mode_t mode;  // the permission bits (0777)
};

// Where the file at `path` lies once its links are followed: its folder, opened and named by the
// kernel, the name in it, and the regular file of that name if there is one, open for reading.
struct AdmittedPlace {
  FileDescriptor folder;   // opened with O_PATH
  std::string folderPath;  // the folder's real path
  std::string name;        // never "." or ".."
  std::optional<AdmittedFile> file;
};

// Finds the regular file at `path` (absolute, or relative to the working folder). Each folder is
// opened and named by the kernel, and the last part looked at relative to it without following a
// link; a link there is followed only from a place that no deny pattern matches, and only to a
// place that is admitted. A file that exists is opened without following a link, and its own
// path admitted again only where the kernel names it otherwise than the walk did. A file with
// several names is admitted by the name it is found by. Nothing is created or changed. Fails as
// forbidden, or as not opened with the system's reason; kNotRegular for a folder, FIFO, socket or
// device, which is never opened (a FIFO would block the worker).
Checked<AdmittedPlace, FileError> find_admitted(const std::string& path, FileUse use,
                                                Presence presence, const PathGate& scopes);

// Whether to wait for a lock that another holds.
enum class Wait { Yes, No };

// Takes on `fd` (open for writing) the write lock on the whole file that every writer of the
// program takes, other copies of it and other threads included, held until the descriptor is
// closed; false with errno set when it cannot be had (EAGAIN: another holds it, with Wait::No).
bool lock_for_writing(int fd, Wait wait);

// `name` in the folder whose real path is `folder`.
std::string path_in(const std::string& folder, const std::string& name);

// The system's text of an error number, as "Permission denied (os error 13)".
std::string os_error(int code);

}  // namespace varnello::platform

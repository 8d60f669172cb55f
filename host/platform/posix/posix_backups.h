// The kept copies of files written in place on POSIX (kept_copy.h says what they hold): made,
// found for the next write to their file, put back and removed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/platform/failure.h"
#include "host/platform/files.h"
#include "host/platform/kept_copy.h"
#include "host/platform/posix/posix_admitted_file.h"

namespace varnello::platform {

// A complete kept copy, open. Every use is under the write lock of the file it is of.
class Backup {
 public:
  // Keeps the content of `file` (open), as `head` says, in `folder`, made when missing; flushed
  // before it returns.
  static Checked<Backup> keep(const std::filesystem::path& folder, int file, KeptHead head);

  // The complete copy that a killed writer left in `folder` of the file that `of` names (its
  // volume, file and path), if there is one; a partial one is removed.
  static Checked<std::optional<Backup>> left(const std::filesystem::path& folder,
                                             const KeptHead& of);

  // Puts the old content back into `file` (open for writing), flushed, and removes the copy.
  Failure restore(int file);
  // Removes the copy for good, once the new content is complete and flushed.
  Failure remove();
  // The copy's path.
  std::string where() const;

 private:
  friend std::vector<KeptBackup> restore_backups(const std::string& backups);
  // The copy of the name `name` in `folder`.
  static Checked<Backup> open(FileDescriptor folder, std::string folderPath, std::string name);
  Backup(FileDescriptor folder, std::string folderPath, std::string name, FileDescriptor copy,
         KeptHead head);

  FileDescriptor folder_;
  std::string folderPath_;
  std::string name_;
  FileDescriptor copy_;
  KeptHead head_;
};

// `bytes` written to `fd` at `at`; false with errno set.
bool write_at(int fd, std::string_view bytes, off_t at);

// `length` bytes of `from` at `fromAt` written to `to` at `toAt`; false with errno set (EIO for
// a file that ends before them).
bool copy_range(int from, off_t fromAt, int to, off_t toAt, std::uint64_t length);

// The file that `fd` is open on, opened again for reading.
FileDescriptor reopened_for_reading(int fd);

}  // namespace varnello::platform

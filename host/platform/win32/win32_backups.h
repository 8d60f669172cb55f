// The kept copies of files written in place on Windows (kept_copy.h says what they hold): made,
// found for the next write to their file, put back and removed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/failure.h"
#include "host/platform/files.h"
#include "host/platform/kept_copy.h"

namespace varnello::platform {

// A complete kept copy, open. Every use is under the lock of the file it is of.
class Backup {
 public:
  Backup(Backup&& other) noexcept;
  Backup& operator=(Backup&&) = delete;
  ~Backup();

  // Keeps the content of `file` (open for reading), as `head` says, in `folder` (UTF-8), made
  // when missing; flushed before it returns.
  static Checked<Backup> keep(const std::string& folder, HANDLE file, KeptHead head);
  // The complete copy that a killed writer left in `folder` of the file that `of` names (its
  // volume, file and path), if there is one; a partial one is removed.
  static Checked<std::optional<Backup>> left(const std::string& folder, const KeptHead& of);

  // Puts the old content back into `file` (open for writing), flushed, and removes the copy.
  Failure restore(HANDLE file);
  // Removes the copy for good, once the new content is complete and flushed.
  Failure remove();
  const std::string& where() const { return path_; }
  // The old content's length.
  std::uint64_t length() const { return head_.length; }

 private:
  friend std::vector<KeptBackup> restore_backups(const std::string& backups);
  // The copy at `path`.
  static Checked<Backup> open(const std::string& path);
  Backup(HANDLE copy, std::string path, KeptHead head);

  HANDLE copy_;
  std::string path_;
  KeptHead head_;
};

// All of `bytes` written to `file` at `at`; false with the system's error.
bool write_at(HANDLE file, std::string_view bytes, std::uint64_t at);

// `length` bytes of `from` at `fromAt` written to `to` at `toAt`; false with the system's error.
bool copy_range(HANDLE from, std::uint64_t fromAt, HANDLE to, std::uint64_t toAt,
                std::uint64_t length);

// Sets the file's length; a longer one is given its space at once (NTFS allocates it, so that a
// full disk fails here; Wine's files are sparse, and the write fails later).
bool set_length(HANDLE file, std::uint64_t length);

// Takes the lock on `file` that every writer of the program takes, other copies of it included,
// held until the handle is closed: waits for it, or fails at once (ERROR_LOCK_VIOLATION) when
// another holds it and `wait` is false. The locked byte lies past any content, so readers are
// never refused.
bool lock_for_writing(HANDLE file, bool wait);

}  // namespace varnello::platform

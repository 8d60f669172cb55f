// The operating system's file opening for the file commands: the file read or written is the
// file admitted, compared in the one form that the platform gives its paths.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/failure.h"

namespace varnello::platform {

// The path in the platform's one form of comparison, which the allow and deny folders are given
// in too: absolute, every link of the part that exists followed, "/" between the parts, no "/"
// at the end but for a root; on Windows without prefixes, in upper case, 8.3 names long.
std::string comparable_path(const std::string& path);

// Whether `c` ends one part of a path and begins the next: "/", and on Windows "\" too.
bool is_path_separator(char c);

// The local path that a "file:" address names, given its host and its decoded path; nothing
// when it names none on this machine. The host is empty or "localhost" for this machine (on
// Windows another host names a share, and "/C:/x" is the drive's "C:/x").
std::optional<std::string> local_path_of(std::string_view host, std::string path);

// Which places a command may touch, asked with paths in comparable form. A deny wins.
class PathGate {
 public:
  virtual ~PathGate() = default;
  virtual bool denies(std::string_view path) const = 0;
  virtual bool admits(std::string_view path) const = 0;
  // The folders that deny patterns name, in comparable form: on Windows a file that lies in one
  // of them by what it is (its volume and file identity) is judged by that folder's name,
  // whatever path reached it.
  virtual std::vector<std::string> denied_folders() const = 0;
};

// Why a file command failed: the file is not admitted, is larger than a read may take, or could
// not be opened, read or written (`reason` the system's text).
struct FileError {
  enum class Kind { Forbidden, TooLarge, Open, Read, Write };
  Kind kind;
  std::string reason;
};

// The reason given for a folder, device, pipe or stream, which is never read or written.
inline constexpr std::string_view kNotRegular = "not a regular file";

// Told the size of the file that a read opened, before anything is read; a failure it returns is
// the read's.
using SizeGate = std::function<FailureOf<FileError>(std::uint64_t size)>;

// The whole content of the regular file at `path`, as it was when opened, if `gate` admits the
// file that is opened and `admitSize` its size.
Checked<std::string, FileError> read_admitted(const std::string& path, const PathGate& gate,
                                              const SizeGate& admitSize);

// How a write treats the file at its path, as the write command's options name it.
struct WriteOptions {
  bool append = false;     // the old content first, then the new bytes
  bool create = true;      // a missing file is made; else it must exist
  bool createNew = false;  // a file is made, and the write fails when one of the name exists
  unsigned mode = 0666;    // permission bits of a made file, before the umask (POSIX only)
};

// Writes `bytes` to the regular file at `path` if `gate` admits it, one writer at a time for each
// file across every copy of the program: the new content is written beside it, flushed and put
// in its place under its name, so that a failure at any step leaves the old file as it was and a
// reader sees the old content or the new. Where the new file could not be the old one's for who
// may use it, or the folder refuses a new file, the file is written in place instead: its old
// content (for an append, its old length) is first kept whole, flushed, in `backups`, a folder of
// the program's own that `gate` must deny, and the file's new length is secured before a byte of
// it changes; the kept copy goes once the new content is complete and flushed. A kept copy that a
// killed writer left is put back into its file (the same file at the same path) before the next
// write to it, and by restore_backups.
FailureOf<FileError> replace_admitted(const std::string& path, std::string_view bytes,
                                      const WriteOptions& with, const PathGate& gate,
                                      const std::string& backups);

// A kept old content that could not be put back into its file, and why.
struct KeptBackup {
  std::string backup;  // the kept copy's path
  std::string file;    // the path of the file it belongs to
  std::string reason;
};

// Puts back into its file every old content that a write in place left in `backups` when it was
// killed, unless that file's writer still runs; a kept copy that cannot be put back stays, and is
// told. A copy left before it was complete (the file then untouched) is removed.
std::vector<KeptBackup> restore_backups(const std::string& backups);

}  // namespace varnello::platform

// The file commands' files on POSIX: found folder by folder by the kernel (posix_admitted_file),
// replaced whole or not at all (posix_file_replacement), one writer at a time for each file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "host/platform/files.h"
#include "host/platform/posix/posix_admitted_file.h"
#include "host/platform/posix/posix_backups.h"
#include "host/platform/posix/posix_file_replacement.h"

namespace varnello::platform {
namespace {

// Up to `size` bytes, the file's size when it was opened, so that a file that grows while it is
// read still ends.
Checked<std::string, FileError> read_to_end(int fd, std::uint64_t size) {
  using Result = Checked<std::string, FileError>;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Result::fail({FileError::Kind::Read, os_error(errno)});
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return Result::ok(std::move(bytes));
}

// Whether the place's name still names its file, which another writer may have replaced while
// this one waited for the file's lock.
bool still_named(const AdmittedPlace& place) {
  struct stat named {};
  struct stat held {};
  return ::fstatat(place.folder.get(), place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(place.file->descriptor.get(), &held) == 0 && named.st_dev == held.st_dev &&
         named.st_ino == held.st_ino;
}

// Puts back the old content that a killed writer left kept for the place's file.
FailureOf<FileError> restore_left(const AdmittedPlace& place,
                                  const std::filesystem::path& backups) {
  const int fd = place.file->descriptor.get();
  struct stat status {};
  if (::fstat(fd, &status) != 0) return FileError{FileError::Kind::Write, os_error(errno)};
  Checked<std::optional<Backup>> left = Backup::left(
      backups,
      {status.st_dev, status.st_ino, 0, Keep::Content, path_in(place.folderPath, place.name)});
  Failure failed = left ? std::nullopt : Failure(left.error());
  if (left && *left) {
    if (Failure unrestored = (*left)->restore(fd)) failed = (*left)->where() + ": " + *unrestored;
  }
  if (!failed) return std::nullopt;
  return FileError{
      FileError::Kind::Write,
      "the old content kept when a write was stopped could not be put back: " + *failed};
}

}  // namespace

bool is_path_separator(char c) {
  return c == '/';
}

std::optional<std::string> local_path_of(std::string_view host, std::string path) {
  if (!host.empty() && host != "localhost") return std::nullopt;
  return path;
}

std::string comparable_path(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  std::filesystem::path real = std::filesystem::weakly_canonical(absolute, error);
  std::string text = (error ? absolute.lexically_normal() : real).string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

Checked<std::string, FileError> read_admitted(const std::string& path, const PathGate& gate,
                                              const SizeGate& admitSize) {
  using Result = Checked<std::string, FileError>;
  Checked<AdmittedPlace, FileError> found =
      find_admitted(path, FileUse::Read, Presence::MustExist, gate);
  if (!found) return Result::fail(std::move(found.error()));
  const AdmittedFile& file = *found->file;
  if (FailureOf<FileError> refused = admitSize(file.size)) {
    return Result::fail(std::move(*refused));
  }
  return read_to_end(file.descriptor.get(), file.size);
}

FailureOf<FileError> replace_admitted(const std::string& path, std::string_view bytes,
                                      const WriteOptions& with, const PathGate& gate,
                                      const std::string& backups) {
  const Presence presence = with.createNew ? Presence::MustBeMissing
                            : with.create  ? Presence::MayBeMissing
                                           : Presence::MustExist;
  // Found again only when the file changed while this writer waited: replaced by another writer,
  // or made by one where there was none.
  for (;;) {
    Checked<AdmittedPlace, FileError> found = find_admitted(path, FileUse::Replace, presence, gate);
    if (!found) return std::move(found.error());
    if (found->file) {
      if (!lock_for_writing(found->file->descriptor.get(), Wait::Yes)) {
        return FileError{FileError::Kind::Open, os_error(errno)};
      }
      if (!still_named(*found)) continue;
      if (FailureOf<FileError> failed = restore_left(*found, backups)) return failed;
    }
    Checked<Placed, FileError> done = replace_file(*found, bytes, with, gate, backups);
    if (!done) return std::move(done.error());
    if (*done == Placed::Done) return std::nullopt;
  }
}

}  // namespace varnello::platform

#include "host/platform/posix/posix_file_replacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "host/platform/posix/posix_backups.h"
#include "host/platform/posix/posix_file_in_place.h"
#include "host/platform/posix/posix_file_looks.h"
#include "host/platform/posix/posix_temporary_names.h"

namespace varnello::platform {

namespace {

using Kind = FileError::Kind;

// Tries at most this many names for the new file before giving up.
constexpr int kNameTries = 16;

// How a step of making the new file ended: `Unkept` when the new file cannot be given what says
// who may use the old one, or the old content cannot be read for it.
enum class Step { Done, Failed, Unkept };

// The new file while it is written: without a name, or under a temporary name that goes again
// unless the file is put in place.
struct NewFile {
  FileDescriptor file;
  std::string name;  // empty while it has none
};

std::string self_path(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// The old content, read again through the descriptor that was admitted, goes first.
Step copy_old(const AdmittedFile& old, int to) {
  FileDescriptor from = reopened_for_reading(old.descriptor.get());
  struct stat status {};
  if (from.get() < 0 || ::fstat(from.get(), &status) != 0) return Step::Unkept;
  return copy_range(from.get(), 0, to, 0, static_cast<std::uint64_t>(status.st_size))
             ? Step::Done
             : Step::Failed;
}

// The content, flushed, with the old file's owner before it and its access after it, so that the
// new file is never open to more than its creator before it is the old file's in all.
Step fill(const AdmittedPlace& place, std::string_view bytes, const WriteOptions& with, int fd) {
  const AdmittedFile* old = place.file ? &*place.file : nullptr;
  if (old && !give_owner(*old, fd)) return Step::Unkept;
  off_t at = 0;
  if (with.append && old) {
    if (Step copied = copy_old(*old, fd); copied != Step::Done) return copied;
    at = ::lseek(fd, 0, SEEK_END);
  }
  if (at < 0 || !write_at(fd, bytes, at) || ::fsync(fd) != 0) return Step::Failed;
  return old && !give_access(*old, fd) ? Step::Unkept : Step::Done;
}

// A temporary name beside the place that no deny pattern matches; nothing when one does.
std::optional<std::string> own_name(const AdmittedPlace& place, const PathGate& scopes) {
  std::string name = temporary_name(place.name);
  if (scopes.denies(path_in(place.folderPath, name))) return std::nullopt;
  return name;
}

// The new file in the place's folder, private to its creator if it is to replace a file; -1
// with errno set when it cannot be made, and `denied` when a deny pattern matches its name.
NewFile create_beside(const AdmittedPlace& place, const WriteOptions& with, const PathGate& scopes,
                      Unnamed unnamed, bool& denied) {
  const mode_t mode = place.file ? 0600 : with.mode;
  if (unnamed == Unnamed::Tried) {
    int fd = ::openat(place.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
      return {FileDescriptor(fd), ""};
    }
  }
  for (int tries = 0; tries < kNameTries; ++tries) {
    std::optional<std::string> name = own_name(place, scopes);
    denied = !name;
    if (denied) return {FileDescriptor(-1), ""};
    int fd = ::openat(place.folder.get(), name->c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Held while it is written, so that no other writer takes it for one left behind.
    if (fd >= 0) ::flock(fd, LOCK_EX);
    if (fd >= 0 || errno != EEXIST) return {FileDescriptor(fd), fd >= 0 ? *name : ""};
  }
  return {FileDescriptor(-1), ""};
}

// Gives the unnamed file a temporary name beside the place.
bool name_it(const AdmittedPlace& place, const PathGate& scopes, NewFile& fresh) {
  for (int tries = 0; tries < kNameTries; ++tries) {
    std::optional<std::string> name = own_name(place, scopes);
    if (!name) {
      errno = EACCES;
      return false;
    }
    if (::linkat(AT_FDCWD, self_path(fresh.file.get()).c_str(), place.folder.get(), name->c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
      fresh.name = *name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Puts the new file in the place; with `createNew`, or where no file was, only if the name is
// still free, so that a file that appeared meanwhile is never replaced.
bool put_in_place(const AdmittedPlace& place, const PathGate& scopes, bool createNew,
                  NewFile& fresh) {
  const int folder = place.folder.get();
  const char* name = place.name.c_str();
  if (fresh.name.empty() && !place.file) {
    return ::linkat(AT_FDCWD, self_path(fresh.file.get()).c_str(), folder, name,
                    AT_SYMLINK_FOLLOW) == 0;
  }
  if (fresh.name.empty() && !name_it(place, scopes, fresh)) return false;
  if (fresh.file.close() != 0) return false;
  const char* temporary = fresh.name.c_str();
  if (!createNew && place.file) return ::renameat(folder, temporary, folder, name) == 0;
  if (::renameat2(folder, temporary, folder, name, RENAME_NOREPLACE) == 0) return true;
  // A file system that cannot rename so: a second name, which cannot replace a file either.
  if (errno != EINVAL) return false;
  if (::linkat(folder, temporary, folder, name, 0) != 0) return false;
  ::unlinkat(folder, temporary, 0);
  return true;
}

// The renaming is kept once the folder is flushed.
bool flush_folder(const AdmittedPlace& place) {
  FileDescriptor folder(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return folder.get() >= 0 && ::fsync(folder.get()) == 0 && folder.close() == 0;
}

// Whether a folder's refusal of a new file is one of the permissions, which the old file's own
// may still allow writing it in place.
bool refused(int code) {
  return code == EACCES || code == EPERM;
}

}  // namespace

Checked<Placed, FileError> replace_file(const AdmittedPlace& place, std::string_view bytes,
                                        const WriteOptions& with, const PathGate& scopes,
                                        const std::filesystem::path& backups, Unnamed unnamed) {
  using Result = Checked<Placed, FileError>;
  auto in_place = [&]() -> Result {
    if (FailureOf<FileError> failed = write_in_place(place, bytes, with, backups)) {
      return Result::fail(std::move(*failed));
    }
    return Result::ok(Placed::Done);
  };
  remove_stale_names(place.folder.get());
  bool denied = false;
  NewFile fresh = create_beside(place, with, scopes, unnamed, denied);
  if (denied) return Result::fail({Kind::Forbidden, ""});
  if (fresh.file.get() < 0) {
    const int code = errno;
    if (place.file && refused(code)) return in_place();
    return Result::fail({Kind::Open, os_error(code)});
  }
  const Step filled = fill(place, bytes, with, fresh.file.get());
  const bool placed = filled == Step::Done && put_in_place(place, scopes, with.createNew, fresh);
  const int code = errno;
  if (!placed) {
    fresh.file.close();
    if (!fresh.name.empty()) ::unlinkat(place.folder.get(), fresh.name.c_str(), 0);
    if (filled == Step::Unkept) return in_place();
    const bool exists = code == EEXIST && (with.createNew || !place.file);
    if (exists && !with.createNew) return Result::ok(Placed::NameTaken);
    return Result::fail({exists ? Kind::Open : Kind::Write, os_error(code)});
  }
  if (fresh.file.close() != 0 || !flush_folder(place))
    return Result::fail({Kind::Write, os_error(errno)});
  return Result::ok(Placed::Done);
}

}  // namespace varnello::platform

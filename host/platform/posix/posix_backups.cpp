#include "host/platform/posix/posix_backups.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace varnello::platform {
namespace {

bool read_at(int fd, char* to, std::size_t size, off_t at) {
  while (size > 0) {
    ssize_t n = ::pread(fd, to, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    to += n;
    size -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
}

// The folder, made private to its user when missing.
Checked<FileDescriptor> open_folder(const std::filesystem::path& folder, bool make) {
  if (make) {
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      return Checked<FileDescriptor>::fail(folder.string() + ": " + os_error(errno));
    }
  }
  FileDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.get() < 0)
    return Checked<FileDescriptor>::fail(folder.string() + ": " + os_error(errno));
  return Checked<FileDescriptor>::ok(std::move(opened));
}

}  // namespace

bool write_at(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

bool copy_range(int from, off_t fromAt, int to, off_t toAt, std::uint64_t length) {
  return in_pieces(length, [&](char* buffer, std::size_t size, std::uint64_t done) {
    const auto offset = static_cast<off_t>(done);
    return read_at(from, buffer, size, fromAt + offset) &&
           write_at(to, std::string_view(buffer, size), toAt + offset);
  });
}

FileDescriptor reopened_for_reading(int fd) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return FileDescriptor(::open(self.c_str(), O_RDONLY | O_CLOEXEC));
}

Backup::Backup(FileDescriptor folder, std::string folderPath, std::string name, FileDescriptor copy,
               KeptHead head)
    : folder_(std::move(folder)),
      folderPath_(std::move(folderPath)),
      name_(std::move(name)),
      copy_(std::move(copy)),
      head_(std::move(head)) {}

Checked<Backup> Backup::keep(const std::filesystem::path& folder, int file, KeptHead head) {
  Checked<FileDescriptor> opened = open_folder(folder, true);
  if (!opened) return Checked<Backup>::fail(std::move(opened.error()));
  FileDescriptor dir = std::move(*opened);
  const std::string name = kept_name(head), partial = name + std::string(kPartial);
  FileDescriptor copy(::openat(dir.get(), partial.c_str(),
                               O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  const std::string bytes = encoded_head(head);
  bool kept = copy.get() >= 0 && write_at(copy.get(), bytes, 0);
  if (kept && head.keep == Keep::Content) {
    FileDescriptor from = reopened_for_reading(file);
    kept = from.get() >= 0 &&
           copy_range(from.get(), 0, copy.get(), static_cast<off_t>(bytes.size()), head.length);
  }
  kept = kept && ::fsync(copy.get()) == 0 &&
         ::renameat(dir.get(), partial.c_str(), dir.get(), name.c_str()) == 0 &&
         ::fsync(dir.get()) == 0;
  if (!kept) {
    const int code = errno;
    ::unlinkat(dir.get(), partial.c_str(), 0);
    return Checked<Backup>::fail((folder / partial).string() + ": " + os_error(code));
  }
  return Checked<Backup>::ok(
      Backup(std::move(dir), folder.string(), name, std::move(copy), std::move(head)));
}

Checked<Backup> Backup::open(FileDescriptor folder, std::string folderPath, std::string name) {
  FileDescriptor copy(::openat(folder.get(), name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  std::string fixed(kFixedHeadSize, '\0');
  if (copy.get() < 0 || !read_at(copy.get(), fixed.data(), fixed.size(), 0)) {
    return Checked<Backup>::fail(os_error(errno));
  }
  auto head = fixed_head(fixed);
  if (head) {
    head->first.path.resize(head->second);
    if (!read_at(copy.get(), head->first.path.data(), head->second, kFixedHeadSize)) head.reset();
  }
  if (!head) return Checked<Backup>::fail("not a kept copy of this program");
  return Checked<Backup>::ok(Backup(std::move(folder), std::move(folderPath), std::move(name),
                                    std::move(copy), std::move(head->first)));
}

Checked<std::optional<Backup>> Backup::left(const std::filesystem::path& folder,
                                            const KeptHead& of) {
  using Result = Checked<std::optional<Backup>>;
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Result::ok(std::nullopt);
  const std::string name = kept_name(of);
  ::unlinkat(dir.get(), (name + std::string(kPartial)).c_str(), 0);
  struct stat status {};
  if (::fstatat(dir.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return Result::ok(std::nullopt);
  }
  Checked<Backup> opened = open(std::move(dir), folder.string(), name);
  if (!opened) return Result::fail((folder / name).string() + ": " + opened.error());
  const KeptHead& head = opened->head_;
  if (head.volume != of.volume || head.file != of.file || head.path != of.path) {
    return Result::fail((folder / name).string() + ": kept for another file");
  }
  return Result::ok(std::move(*opened));
}

Failure Backup::restore(int file) {
  const auto length = static_cast<off_t>(head_.length);
  const auto contentAt = static_cast<off_t>(kFixedHeadSize + head_.path.size());
  const bool back =
      (head_.keep == Keep::Length || copy_range(copy_.get(), contentAt, file, 0, head_.length)) &&
      ::ftruncate(file, length) == 0 && ::fsync(file) == 0;
  if (!back) return os_error(errno);
  return remove();
}

Failure Backup::remove() {
  if (::unlinkat(folder_.get(), name_.c_str(), 0) != 0 || ::fsync(folder_.get()) != 0) {
    return os_error(errno);
  }
  return std::nullopt;
}

std::string Backup::where() const {
  return (std::filesystem::path(folderPath_) / name_).string();
}

namespace {

// The file `of` names, open for writing, if it is still the file the copy was kept of.
Checked<FileDescriptor> file_of(const KeptHead& of) {
  FileDescriptor file(
      ::open(of.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
    return Checked<FileDescriptor>::fail(os_error(errno));
  }
  if (!S_ISREG(status.st_mode) || status.st_dev != of.volume || status.st_ino != of.file) {
    return Checked<FileDescriptor>::fail("another file is at its path now");
  }
  return Checked<FileDescriptor>::ok(std::move(file));
}

// Whether `name` in `folder` is still the file open as `copy`: its writer may have finished
// before the lock was had.
bool still_there(int folder, const std::string& name, int copy) {
  struct stat named {};
  struct stat opened {};
  return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(copy, &opened) == 0 && named.st_ino == opened.st_ino;
}

}  // namespace

std::vector<KeptBackup> restore_backups(const std::string& folderPath) {
  const std::filesystem::path backups = folderPath;
  std::vector<KeptBackup> kept;
  DIR* entries = ::opendir(backups.c_str());
  if (entries == nullptr) return kept;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const bool partial = name.ends_with(kPartial);
    Checked<FileDescriptor> folder = open_folder(backups, false);
    if (!folder) break;
    const int folderFd = folder->get();
    Checked<Backup> opened = Backup::open(std::move(*folder), backups.string(), name);
    // A partial copy without its head may be one that its writer is just making.
    if (!opened) {
      if (!partial) kept.push_back({(backups / name).string(), "", opened.error()});
      continue;
    }
    Backup& backup = *opened;
    const KeptHead& of = backup.head_;
    // A partial copy was never used: its file was not touched.
    Checked<FileDescriptor> file = file_of(of);
    if (!file) {
      if (partial) {
        ::unlinkat(folderFd, name.c_str(), 0);
      } else {
        kept.push_back({backup.where(), of.path, file.error()});
      }
      continue;
    }
    if (!lock_for_writing(file->get(), Wait::No)) {
      // EAGAIN: its writer still runs.
      if (errno != EAGAIN && !partial) kept.push_back({backup.where(), of.path, os_error(errno)});
      continue;
    }
    if (!still_there(folderFd, name, backup.copy_.get())) continue;
    if (partial) {
      ::unlinkat(folderFd, name.c_str(), 0);
    } else if (Failure failed = backup.restore(file->get())) {
      kept.push_back({backup.where(), of.path, *failed});
    }
  }
  ::closedir(entries);
  return kept;
}

}  // namespace varnello::platform

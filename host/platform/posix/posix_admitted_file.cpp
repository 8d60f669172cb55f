#include "host/platform/posix/posix_admitted_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace varnello::platform {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int FileDescriptor::close() {
  return fd_ < 0 ? 0 : ::close(std::exchange(fd_, -1));
}

bool lock_for_writing(int fd, Wait wait) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  const int command = wait == Wait::Yes ? F_OFD_SETLKW : F_OFD_SETLK;
  for (;;) {
    if (::fcntl(fd, command, &whole) == 0) return true;
    if (errno != EINTR) return false;
  }
}

std::string os_error(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

namespace {

// The kernel's own limit on the links of one lookup.
constexpr int kMaxLinks = 40;

// A path split before its last part; a path ending in "/" names the folder itself, as ".".
struct Split {
  std::string folder;
  std::string name;
};

Split splitLast(const std::string& path) {
  if (path.ends_with('/')) return {path, "."};
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Where `name` lies in the folder whose real path is `folder`.
std::string placeIn(const std::string& folder, const std::string& name) {
  if (name == ".") return folder;
  if (name == "..") {
    std::size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
  }
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The kernel's name of what `fd` refers to: the real path; empty when it cannot tell.
std::string realPathOf(int fd) {
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::string path(PATH_MAX, '\0');
  ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) == path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

// The target of the link `name` in `folder`, whose real path is `folderPath`; empty on error,
// with errno set.
std::string linkTarget(int folder, const std::string& folderPath, const std::string& name) {
  std::string target(PATH_MAX, '\0');
  ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
  if (length <= 0) return {};
  if (static_cast<std::size_t>(length) == target.size()) {
    errno = ENAMETOOLONG;
    return {};
  }
  target.resize(static_cast<std::size_t>(length));
  return target.starts_with('/') ? target : placeIn(folderPath, target);
}

class Finder {
 public:
  Finder(const std::string& path, FileUse use, Presence presence, const PathGate& scopes)
      : path_(path), use_(use), presence_(presence), scopes_(scopes) {}

  using Result = Checked<AdmittedPlace, FileError>;
  Result find() const;

 private:
  Result forbidden() const { return Result::fail({FileError::Kind::Forbidden, ""}); }
  Result failed(std::string_view reason) const {
    return Result::fail({FileError::Kind::Open, std::string(reason)});
  }
  // The place with its file opened, which lies at `admitted` as the walk found it.
  Result handOut(AdmittedPlace place, const std::string& admitted, FileDescriptor file) const;

  const std::string& path_;
  FileUse use_;
  Presence presence_;
  const PathGate& scopes_;
};

Finder::Result Finder::find() const {
  std::string next = path_;
  for (int links = 0; links <= kMaxLinks; ++links) {
    Split split = splitLast(next);
    FileDescriptor folder(::open(split.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return failed(os_error(errno));
    std::string folderPath = realPathOf(folder.get());
    std::string place = placeIn(folderPath, split.name);
    if (folderPath.empty()) return forbidden();
    struct stat status {};
    bool exists = ::fstatat(folder.get(), split.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    // A link is followed only from a place that no deny pattern matches; a name that exists,
    // even as a link, is no new file.
    if (exists && (S_ISLNK(status.st_mode) || presence_ == Presence::MustBeMissing)) {
      if (scopes_.denies(place)) return forbidden();
      if (presence_ == Presence::MustBeMissing) return failed(os_error(EEXIST));
      next = linkTarget(folder.get(), folderPath, split.name);
      if (next.empty()) return failed(os_error(errno));
      continue;
    }
    // Each place is admitted once: the file opened there is checked again only if the kernel
    // names it otherwise (its folder moved meanwhile).
    if (!scopes_.admits(place)) return forbidden();
    if (exists && !S_ISREG(status.st_mode)) return failed(kNotRegular);
    AdmittedPlace found{std::move(folder), folderPath, split.name, std::nullopt};
    if (!exists) {
      if (presence_ == Presence::MustExist) return failed(os_error(ENOENT));
      return Result::ok(std::move(found));
    }
    // O_NONBLOCK and O_NOCTTY keep a FIFO or device swapped in since the look from blocking the
    // worker or becoming the process's terminal; O_NOFOLLOW refuses a link swapped in. A file to
    // be replaced is opened for writing, never truncated, so that one the user may not write
    // stays refused as before.
    int access = use_ == FileUse::Read ? O_RDONLY : O_WRONLY;
    FileDescriptor file(::openat(found.folder.get(), split.name.c_str(),
                                 access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() >= 0) return handOut(std::move(found), place, std::move(file));
    if (errno != ELOOP) return failed(os_error(errno));
  }
  return failed(os_error(ELOOP));
}

Finder::Result Finder::handOut(AdmittedPlace place, const std::string& admitted,
                               FileDescriptor file) const {
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return failed(os_error(errno));
  if (!S_ISREG(status.st_mode)) return failed(kNotRegular);
  std::string real = realPathOf(file.get());
  if (real.empty() || (real != admitted && !scopes_.admits(real))) return forbidden();
  int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return failed(os_error(errno));
  }
  place.file.emplace(AdmittedFile{std::move(file), static_cast<std::uint64_t>(status.st_size),
                                  status.st_uid, status.st_gid, status.st_mode & 0777});
  return Result::ok(std::move(place));
}

}  // namespace

Checked<AdmittedPlace, FileError> find_admitted(const std::string& path, FileUse use,
                                                Presence presence, const PathGate& scopes) {
  return Finder(path, use, presence, scopes).find();
}

std::string path_in(const std::string& folder, const std::string& name) {
  return placeIn(folder, name);
}

}  // namespace varnello::platform

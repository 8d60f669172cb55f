#include "host/services/admitted_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "host/os_error.h"

namespace varnello::host {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// The kernel's own limit on the links of one lookup.
constexpr int kMaxLinks = 40;

constexpr std::string_view kNotRegular = "not a regular file";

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

class Opener {
 public:
  Opener(const std::string& path, const OpenRequest& request, const FileScopes& scopes)
      : path_(path), request_(request), scopes_(scopes) {}

  Checked<AdmittedFile> open() const;

 private:
  Checked<AdmittedFile> forbidden() const {
    return Checked<AdmittedFile>::fail("forbidden path: " + path_);
  }
  Checked<AdmittedFile> failed(std::string_view reason) const {
    return Checked<AdmittedFile>::fail("failed to open file at path: " + path_ +
                                       " with error: " + std::string(reason));
  }
  Checked<AdmittedFile> handOut(FileDescriptor file) const;

  const std::string& path_;
  const OpenRequest& request_;
  const FileScopes& scopes_;
};

Checked<AdmittedFile> Opener::open() const {
  if (!scopes_.admits(real_form(path_))) return forbidden();
  std::string next = path_;
  for (int links = 0; links <= kMaxLinks; ++links) {
    Split split = splitLast(next);
    FileDescriptor folder(::open(split.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return failed(os_error(errno));
    std::string folderPath = realPathOf(folder.get());
    std::string place = placeIn(folderPath, split.name);
    if (folderPath.empty() || scopes_.denies(place)) return forbidden();
    struct stat status {};
    bool exists = ::fstatat(folder.get(), split.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(status.st_mode)) {
      if (request_.writeFlags & O_EXCL) return failed(os_error(EEXIST));
      next = linkTarget(folder.get(), folderPath, split.name);
      if (next.empty()) return failed(os_error(errno));
      continue;
    }
    if (exists && !S_ISREG(status.st_mode)) return failed(kNotRegular);
    if (!scopes_.admits(place)) return forbidden();
    // O_NONBLOCK and O_NOCTTY keep a FIFO or device swapped in since the look from blocking the
    // worker or becoming the process's terminal; O_NOFOLLOW refuses a link swapped in.
    int access = request_.use == FileUse::Read ? O_RDONLY : O_WRONLY | request_.writeFlags;
    FileDescriptor file(::openat(folder.get(), split.name.c_str(),
                                 access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                                 request_.mode));
    if (file.get() >= 0) return handOut(std::move(file));
    if (errno != ELOOP) return failed(os_error(errno));
  }
  return failed(os_error(ELOOP));
}

Checked<AdmittedFile> Opener::handOut(FileDescriptor file) const {
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return failed(os_error(errno));
  if (!S_ISREG(status.st_mode)) return failed(kNotRegular);
  std::string real = realPathOf(file.get());
  if (real.empty() || !scopes_.admits(real)) return forbidden();
  int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return failed(os_error(errno));
  }
  return Checked<AdmittedFile>::ok({std::move(file), static_cast<std::uint64_t>(status.st_size)});
}

}  // namespace

Checked<AdmittedFile> open_admitted(const std::string& path, const OpenRequest& request,
                                    const FileScopes& scopes) {
  return Opener(path, request, scopes).open();
}

}  // namespace varnello::host

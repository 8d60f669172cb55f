// Opening the file that a file command names, so that the file opened is the file admitted.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>

#include "host/commands/args.h"
#include "host/services/file_paths.h"

namespace varnello::host {

// An open descriptor, closed when its owner goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  ~FileDescriptor();

  int get() const { return fd_; }

 private:
  int fd_;
};

enum class FileUse { Read, Write };

struct OpenRequest {
  FileUse use = FileUse::Read;
  int writeFlags = 0;  // for writing: any of O_CREAT, O_EXCL and O_APPEND; never O_TRUNC
  mode_t mode = 0;     // permission bits of a created file, before the umask
};

struct AdmittedFile {
  FileDescriptor descriptor;
  std::uint64_t size;  // as it was when opened
};

// Opens the regular file at `path` (absolute, or relative to the working folder) without
// truncating it. Each folder is opened and named by the kernel, and the last part opened
// relative to it without following a link; a link there is followed only from a place that no
// deny pattern matches, and only to a file that is admitted. Nothing is created where `scopes`
// do not admit the file, and the opened file's own path is admitted again before it is handed
// out. A file with several names is admitted by the name it is opened by.
// Fails with the page's text: "forbidden path: " and `path`, or "failed to open file at path:
// {path} with error: {reason}", the reason "not a regular file" for a folder, FIFO, socket or
// device, which is never opened for the request (a FIFO would block the worker).
Checked<AdmittedFile> open_admitted(const std::string& path, const OpenRequest& request,
                                    const FileScopes& scopes);

}  // namespace varnello::host

// A file command's write into the file itself on Windows, for a file that no new one could stand
// in for.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "host/platform/files.h"
#include "host/platform/kept_copy.h"

namespace varnello::platform {

// Writes `bytes` into `file` (open for reading and writing, held under its lock), keeping its
// old content (for an append, its old length) whole in `backups` until the new content is
// complete and flushed: the new length is secured first, so that a full disk fails before a byte
// changes; a failure puts the old content back. `of` says which file it is, and its old length.
FailureOf<FileError> write_in_place(HANDLE file, std::string_view bytes, const WriteOptions& with,
                                    KeptHead of, const std::string& backups);

}  // namespace varnello::platform

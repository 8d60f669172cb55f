// Writing into the admitted file itself, for when no new file can take its place with the same
// owner, group and access (the folder refuses a new file, or the system refuses to give them).
#pragma once

#include <filesystem>
#include <string_view>

#include "host/platform/files.h"
#include "host/platform/posix/posix_admitted_file.h"

namespace varnello::platform {

// Writes `bytes` into the file of `place` (found, and held under its write lock), keeping its old
// content (for an append, its old length) whole in `backups` until the new content is complete
// and flushed: the new length is secured first, so that a full disk fails before a byte changes;
// a failure puts the old content back. A kill midway leaves the old content or the new, or the
// kept copy, complete, that the next write or start-up puts back.
FailureOf<FileError> write_in_place(const AdmittedPlace& place, std::string_view bytes,
                                    const WriteOptions& with, const std::filesystem::path& backups);

}  // namespace varnello::platform

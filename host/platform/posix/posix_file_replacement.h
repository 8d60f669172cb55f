// Replacing a file's content whole or not at all: the new content goes to a new file beside it,
// without a name where the file system can make one, and is flushed to the disk and put in the
// file's place. A reader sees the old content or the new, never part of either, and a failure
// at any step leaves the old file as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/platform/files.h"
#include "host/platform/posix/posix_admitted_file.h"

namespace varnello::platform {

// Whether the new file may be made without a name: `Never` writes it under a temporary name, as
// on a file system that has no such files.
enum class Unnamed { Tried, Never };

// How a replacement ended that did not fail: `NameTaken` where no file was, a file of the name
// appeared meanwhile and was kept, and the write may be found again to replace it.
enum class Placed { Done, NameTaken };

// Fails as forbidden when a deny pattern matches the new file's temporary name; as not opened
// when no new file could be made for a file that did not exist (or a file of the name appeared
// when `createNew`); as not written when the content could not be written, flushed or put in
// place.
// The new file gets the old file's owner, group, permission bits, ACL and extended attributes (a
// file that did not exist gets `mode` and the creator's); it is private to its creator until it
// has them. Where the folder refuses a new file, or the system refuses to give the new file any
// of those, the old file is written in place instead (write_in_place, its old content kept in
// `backups`). The place's other names,
// if the old file has several, keep the old content when it is replaced. Temporary names left
// in the folder by a writer that was killed are removed first; none is left behind on failure.
Checked<Placed, FileError> replace_file(const AdmittedPlace& place, std::string_view bytes,
                                        const WriteOptions& with, const PathGate& scopes,
                                        const std::filesystem::path& backups,
                                        Unnamed unnamed = Unnamed::Tried);

}  // namespace varnello::platform

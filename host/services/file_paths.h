// Turning a path argument of a file command into an absolute path, and deciding whether the
// command may touch it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/commands/args.h"
#include "host/services/allowed_files.h"
#include "manifest/access_list.h"

namespace varnello::host {

// A text path as it is, or a "file:" address as its local path. Fails with the page's text
// for a ".." part, for an address of another scheme, and for bytes that are not UTF-8.
Checked<std::string> resolve_path(std::string_view argument);

// Admits `path` when no deny pattern matches it and it is a picked file or matches an allow
// pattern. The path is checked as written and again with its links resolved, so a link cannot
// lead into a denied folder.
bool file_admitted(const std::string& path, const std::vector<const manifest::Scope*>& scopes,
                   const manifest::AppFolders& folders, const AllowedFiles& picked);

}  // namespace varnello::host

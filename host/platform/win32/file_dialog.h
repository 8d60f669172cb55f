// The shell's open and save dialogs (IFileOpenDialog, IFileSaveDialog).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "host/platform/native_ui.h"

namespace varnello::platform {

// Shows the dialog that `request` describes, modal to `owner` (may be null), on the calling
// thread, which must be in a single-threaded apartment. The picked paths in UTF-8, or nothing when
// it was cancelled or could not be shown. The dialog stays open, saying why, while a picked name
// cannot be carried to UTF-8 or a file to be replaced is not confirmed.
std::optional<std::vector<std::string>> show_file_dialog(const FileDialogRequest& request,
                                                         HWND owner);

}  // namespace varnello::platform

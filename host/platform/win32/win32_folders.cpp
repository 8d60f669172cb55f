// The application's per-user folders on Windows's known folders: configuration and data in the
// roaming application data, local data, cache and logs in the local application data.
#include <shlobj.h>
#include <windows.h>

#include "host/platform/desktop.h"
#include "host/platform/win32/wide_text.h"

namespace varnello::platform {
namespace {

// The known folder's path in UTF-8; empty when the system names none (or a name UTF-8 cannot
// carry).
std::string known_folder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring wide;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) wide = path;
  CoTaskMemFree(path);
  return narrow(wide).value_or("");
}

}  // namespace

manifest::AppFolders app_folders(std::string_view identifier) {
  const std::string name(identifier);
  const std::string roaming = known_folder(FOLDERID_RoamingAppData) + "\\" + name;
  const std::string local = known_folder(FOLDERID_LocalAppData) + "\\" + name;
  return {
      .config = roaming,
      .data = roaming,
      .localData = local,
      .cache = local,
      .log = local + "\\logs",
  };
}

}  // namespace varnello::platform

#include "host/platform/win32/file_dialog.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "host/platform/win32/com_ptr.h"
#include "host/platform/win32/system_error.h"
#include "host/platform/win32/task_dialog.h"
#include "host/platform/win32/wide_text.h"

namespace varnello::platform {
namespace {

using Paths = std::optional<std::vector<std::string>>;
using Request = FileDialogRequest;

bool is_save(const Request& request) {
  return request.mode == Request::Mode::Save;
}

std::optional<std::wstring> file_system_path(IShellItem* item) {
  PWSTR path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  std::wstring text = path;
  CoTaskMemFree(path);
  return text;
}

// The names that the dialog is about to answer, as it gives them: all of an open dialog's picks,
// the one name of a save dialog.
std::vector<std::wstring> chosen_names(IFileDialog* dialog) {
  std::vector<std::wstring> names;
  Com<IShellItemArray> items;
  if (auto open = Com<IFileDialog>::share(dialog).as<IFileOpenDialog>(IID_IFileOpenDialog);
      open && SUCCEEDED(open->GetResults(items.out()))) {
    DWORD count = 0;
    items->GetCount(&count);
    for (DWORD i = 0; i < count; ++i) {
      Com<IShellItem> item;
      if (FAILED(items->GetItemAt(i, item.out()))) continue;
      if (std::optional<std::wstring> path = file_system_path(item.get())) names.push_back(*path);
    }
    return names;
  }
  Com<IShellItem> item;
  if (SUCCEEDED(dialog->GetResult(item.out()))) {
    if (std::optional<std::wstring> path = file_system_path(item.get())) names.push_back(*path);
  }
  return names;
}

HWND window_of(IFileDialog* dialog) {
  HWND handle = nullptr;
  if (auto window = Com<IFileDialog>::share(dialog).as<IOleWindow>(IID_IOleWindow)) {
    window->GetWindow(&handle);
  }
  return handle;
}

bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Return presses Yes, as in the shell's own question; No and Escape go back to the dialog.
bool replace_confirmed(HWND dialog, const std::wstring& path) {
  const TaskButton buttons[] = {{IDYES, L"&Yes"}, {IDNO, L"&No"}};
  const std::wstring name = std::filesystem::path(path).filename().wstring();
  const TaskBox box{L"Confirm Save As", name + L" already exists.\nDo you want to replace it?",
                    TD_WARNING_ICON, buttons, IDYES};
  return ask(dialog, box) == IDYES;
}

void tell_name_unusable(HWND dialog) {
  const TaskButton buttons[] = {{IDOK, L"OK"}};
  ask(dialog, {L"Name not usable",
               L"This name holds a character that is not valid Unicode (a lone surrogate), so "
               L"it cannot be passed on. Pick another name.",
               TD_ERROR_ICON, buttons, IDOK});
}

// Checks, before the dialog closes, the names that it will answer, and keeps them in UTF-8: each
// must convert exactly, a saved name typed without an extension gets the default one, and a save
// over an existing file must be confirmed, asked about the very file that will be written. The
// dialog's own replace prompt is off: some dialogs ask before they append the extension.
class AnswerCheck final : public IFileDialogEvents {
 public:
  explicit AnswerCheck(const Request& request) : request_(request) {}

  Paths picked;  // set once the dialog accepted

  IFACEMETHODIMP OnFileOk(IFileDialog* dialog) override {
    std::vector<std::string> paths;
    for (std::wstring name : chosen_names(dialog)) {
      if (is_save(request_)) name = with_default_extension(std::move(name));
      std::optional<std::string> path = narrow(name);
      if (!path) return tell_name_unusable(window_of(dialog)), S_FALSE;
      if (is_save(request_) && exists(name) && !replace_confirmed(window_of(dialog), name)) {
        return S_FALSE;
      }
      paths.push_back(std::move(*path));
    }
    picked = std::move(paths);
    return S_OK;
  }

  // The object lives on its thread's stack, longer than the dialog that holds it.
  IFACEMETHODIMP QueryInterface(REFIID id, void** out) override {
    if (id == IID_IUnknown || id == IID_IFileDialogEvents) {
      *out = static_cast<IFileDialogEvents*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  IFACEMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  IFACEMETHODIMP_(ULONG) Release() override { return --references_; }
  IFACEMETHODIMP OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
  IFACEMETHODIMP OnFolderChange(IFileDialog*) override { return S_OK; }
  IFACEMETHODIMP OnSelectionChange(IFileDialog*) override { return S_OK; }
  IFACEMETHODIMP OnShareViolation(IFileDialog*, IShellItem*,
                                  FDE_SHAREVIOLATION_RESPONSE* response) override {
    *response = FDESVR_DEFAULT;
    return S_OK;
  }
  IFACEMETHODIMP OnTypeChange(IFileDialog*) override { return S_OK; }
  IFACEMETHODIMP OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE* response) override {
    *response = FDEOR_DEFAULT;
    return S_OK;
  }

 private:
  std::wstring with_default_extension(std::wstring name) const {
    if (!request_.defaultExtension.empty() && std::filesystem::path(name).extension().empty()) {
      name += L"." + widen(request_.defaultExtension);
    }
    return name;
  }

  const Request& request_;
  std::atomic<ULONG> references_ = 1;
};

// The type list: each filter's patterns joined by ";", as the dialog reads them.
void set_filters(IFileDialog* dialog, const Request& request) {
  std::vector<std::wstring> texts;
  for (const FileFilter& filter : request.filters) {
    std::wstring patterns;
    for (const std::string& pattern : filter.patterns) {
      patterns += (patterns.empty() ? L"" : L";") + widen(pattern);
    }
    texts.push_back(widen(filter.name));
    texts.push_back(std::move(patterns));
  }
  std::vector<COMDLG_FILTERSPEC> specs;
  for (std::size_t i = 0; i < texts.size(); i += 2) {
    specs.push_back({texts[i].c_str(), texts[i + 1].c_str()});
  }
  if (!specs.empty()) dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
}

// Starts the dialog in `folder` when it names one; a relative name is taken in the working folder.
void set_start_folder(IFileDialog* dialog, const std::string& folder) {
  if (folder.empty()) return;
  std::error_code error;
  const std::filesystem::path absolute =
      std::filesystem::absolute(std::filesystem::path(widen(folder)).make_preferred(), error);
  Com<IShellItem> item;
  if (!error &&
      SUCCEEDED(SHCreateItemFromParsingName(absolute.c_str(), nullptr, IID_PPV_ARGS(item.out())))) {
    dialog->SetFolder(item.get());
  }
}

void set_options(IFileDialog* dialog, const Request& request) {
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // Paths only, and the process's working folder left alone. The dialog offers no way to hide
  // its "New folder" command, so canCreateDirectories is not honoured.
  options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST;
  options &= ~static_cast<FILEOPENDIALOGOPTIONS>(FOS_OVERWRITEPROMPT);
  if (!is_save(request) && request.multiple) options |= FOS_ALLOWMULTISELECT;
  if (!is_save(request) && request.directory) options |= FOS_PICKFOLDERS;
  dialog->SetOptions(options);
  if (request.title) dialog->SetTitle(widen(*request.title).c_str());
  if (!request.directory) set_filters(dialog, request);
  if (!request.defaultExtension.empty()) {
    dialog->SetDefaultExtension(widen(request.defaultExtension).c_str());
  }
  set_start_folder(dialog, request.startFolder);
  if (!request.proposedName.empty()) dialog->SetFileName(widen(request.proposedName).c_str());
}

Com<IFileDialog> create_dialog(const Request& request) {
  Com<IFileDialog> dialog;
  const CLSID& kind = is_save(request) ? CLSID_FileSaveDialog : CLSID_FileOpenDialog;
  const HRESULT created =
      CoCreateInstance(kind, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.out()));
  if (FAILED(created)) {
    std::fprintf(stderr, "varnello: the file dialog could not be created: %s\n",
                 hresult_text(created).c_str());
  }
  return dialog;
}

}  // namespace

Paths show_file_dialog(const Request& request, HWND owner) {
  Com<IFileDialog> dialog = create_dialog(request);
  if (!dialog) return std::nullopt;
  set_options(dialog.get(), request);
  AnswerCheck check(request);
  DWORD cookie = 0;
  const bool advised = SUCCEEDED(dialog->Advise(&check, &cookie));
  const HRESULT shown = dialog->Show(owner);
  if (advised) dialog->Unadvise(cookie);
  if (FAILED(shown) && shown != HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
    std::fprintf(stderr, "varnello: the file dialog failed: %s\n", hresult_text(shown).c_str());
  }
  if (FAILED(shown) || !check.picked || check.picked->empty()) return std::nullopt;
  return check.picked;
}

}  // namespace varnello::platform

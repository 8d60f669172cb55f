#include "host/platform/win32/win32_native_ui.h"

#include <shellapi.h>

#include "host/platform/addresses.h"
#include "host/platform/win32/apartment.h"
#include "host/platform/win32/file_dialog.h"
#include "host/platform/win32/system_error.h"
#include "host/platform/win32/task_dialog.h"
#include "host/platform/win32/wide_text.h"

namespace varnello::platform {
namespace {

void tell_closed(HWND owner) {
  if (owner) PostMessageW(owner, kDialogClosed, 0, 0);
}

Failure shell_open(const std::wstring& address, HWND owner) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // The failure is answered, not shown; the call returns once the handler has the address.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpVerb = L"open";
  info.lpFile = address.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExW(&info)) return std::nullopt;
  return system_error_text(GetLastError());
}

}  // namespace

void Win32NativeUi::on_dialog_thread(const char* what,
                                     std::function<std::function<void()>(HWND owner)> show) {
  ++*open_;
  apartment_thread(what, [open = open_, owner = owner_.load(), show = std::move(show)] {
    const std::function<void()> answer = show(owner);
    --*open;
    tell_closed(owner);
    answer();
  }).detach();
}

void Win32NativeUi::showFileDialog(
    FileDialogRequest request, std::function<void(std::optional<std::vector<std::string>>)> done) {
  on_dialog_thread("the file dialog",
                   [request = std::move(request), done = std::move(done)](HWND owner) {
                     return [done, picked = show_file_dialog(request, owner)] { done(picked); };
                   });
}

Withdraw Win32NativeUi::showMessage(MessageRequest request,
                                    std::function<void(std::optional<std::size_t>)> done) {
  auto open = std::make_shared<OpenBox>();
  on_dialog_thread(
      "the message box", [open, request = std::move(request), done = std::move(done)](HWND owner) {
        return [done, pressed = show_message_box(request, owner, open.get())] { done(pressed); };
      });
  return [open] { open->withdraw(); };
}

Failure Win32NativeUi::openUri(const std::string& uri) {
  if (!is_openable_address(uri)) return "Not allowed to open url " + uri;
  Failure failure;
  apartment_thread("opening an address", [&] {
    failure = shell_open(widen(uri), owner_.load());
  }).join();
  return failure;
}

}  // namespace varnello::platform

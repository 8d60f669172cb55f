#include "host/platform/win32/task_dialog.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "host/platform/win32/system_error.h"
#include "host/platform/win32/wide_text.h"

namespace varnello::platform {
namespace {

// The first id of the message box's buttons, clear of the system's IDOK to IDCONTINUE.
constexpr int kFirstButton = 100;

// The label with each "&" doubled, which task dialogs read as a literal "&".
std::wstring literal_label(std::wstring_view label) {
  std::wstring shown;
  for (wchar_t c : label) {
    if (c == L'&') shown += L'&';
    shown += c;
  }
  return shown;
}

// Wine's task dialog ignores Escape unless a button has the id IDCANCEL; the close command that
// Escape becomes is sent on as the window's closing, which dismisses the box on every system.
LRESULT CALLBACK escape_dismisses(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                  DWORD_PTR) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && lParam == 0) {
    return SendMessageW(box, WM_CLOSE, 0, 0);
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, escape_dismisses, id);
  return DefSubclassProc(box, message, wParam, lParam);
}

HRESULT CALLBACK box_event(HWND box, UINT event, WPARAM, LPARAM, LONG_PTR data) {
  auto* open = reinterpret_cast<OpenBox*>(data);
  if (event == TDN_CREATED) {
    SetWindowSubclass(box, escape_dismisses, 1, 0);
    if (open) open->shown(box);
  }
  if (event == TDN_DESTROYED && open) open->ended();
  return S_OK;
}

PCWSTR icon_of(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return TD_WARNING_ICON;
    case MessageIcon::Error:
      return TD_ERROR_ICON;
    case MessageIcon::Info:
      break;
  }
  return TD_INFORMATION_ICON;
}

}  // namespace

// The close command is the one that every task dialog allowed to be cancelled answers as IDCANCEL.
void OpenBox::shown(HWND box) {
  std::lock_guard lock(mutex_);
  box_ = box;
  if (withdrawn_) PostMessageW(box, WM_CLOSE, 0, 0);
}

void OpenBox::ended() {
  std::lock_guard lock(mutex_);
  box_ = nullptr;
}

void OpenBox::withdraw() {
  std::lock_guard lock(mutex_);
  withdrawn_ = true;
  if (box_) PostMessageW(box_, WM_CLOSE, 0, 0);
}

std::optional<int> ask(HWND owner, const TaskBox& box) {
  std::vector<TASKDIALOG_BUTTON> buttons;
  for (const TaskButton& button : box.buttons) buttons.push_back({button.id, button.label.c_str()});
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  // Cancellation: Escape, Alt+F4 and the close button answer IDCANCEL although no button says so.
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.pszWindowTitle = box.title.c_str();
  config.pszMainIcon = box.icon;
  config.pszContent = box.text.c_str();
  config.cButtons = static_cast<UINT>(buttons.size());
  config.pButtons = buttons.data();
  config.nDefaultButton = box.defaultId;
  config.pfCallback = box_event;
  config.lpCallbackData = reinterpret_cast<LONG_PTR>(box.open);
  int pressed = IDCANCEL;
  if (const HRESULT shown = TaskDialogIndirect(&config, &pressed, nullptr, nullptr);
      FAILED(shown)) {
    std::fprintf(stderr, "varnello: a message box could not be shown: %s\n",
                 hresult_text(shown).c_str());
    return std::nullopt;
  }
  if (pressed == IDCANCEL) return std::nullopt;
  return pressed;
}

std::optional<std::size_t> show_message_box(const MessageRequest& request, HWND owner,
                                            OpenBox* open) {
  const std::size_t count = request.buttons.size();
  std::vector<TaskButton> buttons;
  for (std::size_t i = count; i-- > 0;) {
    buttons.push_back(
        {kFirstButton + static_cast<int>(i), literal_label(widen(request.buttons[i]))});
  }
  const int defaultId = kFirstButton + static_cast<int>(count) - 1;
  const std::optional<int> pressed = ask(owner, {widen(request.title), widen(request.text),
                                                 icon_of(request.icon), buttons, defaultId, open});
  if (!pressed || *pressed < kFirstButton || *pressed >= kFirstButton + static_cast<int>(count)) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(*pressed - kFirstButton);
}

}  // namespace varnello::platform

// Message boxes as the shell's task dialogs, which take labels of their own, no headline and a
// default button.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>

#include "host/platform/native_ui.h"

namespace varnello::platform {

struct TaskButton {
  int id;              // what pressing it answers; not IDCANCEL, which answers a dismissal
  std::wstring label;  // "&" marks the next letter as the key that presses it; "&&" shows "&"
};

struct TaskBox {
  std::wstring title;
  std::wstring text;
  PCWSTR icon;                          // TD_INFORMATION_ICON, TD_WARNING_ICON or TD_ERROR_ICON
  std::span<const TaskButton> buttons;  // left to right
  int defaultId;                        // pressed by Return
};

// Shows `box` modal to `owner` (may be null) until it is answered; the id of the pressed button,
// or nothing when Escape, Alt+F4 or the close button dismissed it or the box could not be shown.
std::optional<int> ask(HWND owner, const TaskBox& box);

// The message box that `request` describes: the index of the pressed button, or nothing when it
// was dismissed. Windows puts the default button first, so the labels are shown from the last.
std::optional<std::size_t> show_message_box(const MessageRequest& request, HWND owner);

}  // namespace varnello::platform

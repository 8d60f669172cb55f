// Message boxes as the shell's task dialogs, which take labels of their own, no headline and a
// default button.
#pragma once

#include <windows.h>

#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "host/platform/native_ui.h"

namespace varnello::platform {

struct TaskButton {
  int id;              // what pressing it answers; not IDCANCEL, which answers a dismissal
  std::wstring label;  // "&" marks the next letter as the key that presses it; "&&" shows "&"
};

// A box that another thread may close while it is open: its window from its creation to its end.
class OpenBox {
 public:
  // On the box's thread: it shows (closed at once when withdrawn before), and it has ended.
  void shown(HWND box);
  void ended();
  // From any thread: closes the box as a dismissal, now or as soon as it shows.
  void withdraw();

 private:
  std::mutex mutex_;
  HWND box_ = nullptr;
  bool withdrawn_ = false;
};

struct TaskBox {
  std::wstring title;
  std::wstring text;
  PCWSTR icon;                          // TD_INFORMATION_ICON, TD_WARNING_ICON or TD_ERROR_ICON
  std::span<const TaskButton> buttons;  // left to right
  int defaultId;                        // pressed by Return
  OpenBox* open = nullptr;              // told of the box's window, when given
};

// Shows `box` modal to `owner` (may be null) until it is answered; the id of the pressed button,
// or nothing when Escape, Alt+F4 or the close button dismissed it or the box could not be shown.
std::optional<int> ask(HWND owner, const TaskBox& box);

// The message box that `request` describes: the index of the pressed button, or nothing when it
// was dismissed. Windows puts the default button first, so the labels are shown from the last.
std::optional<std::size_t> show_message_box(const MessageRequest& request, HWND owner,
                                            OpenBox* open);

}  // namespace varnello::platform

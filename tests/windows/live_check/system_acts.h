// What the live check does on the machine as a person at it would: type, answer a message box,
// end the web view's renderer (as from a task manager), look in the Downloads folder.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

namespace varnello::live_check {

// Types `letters` (a to z) on the keyboard, to whatever window has the keyboard focus.
void type_letters(const std::string& letters);

// Waits up to 20 s for a message box of this process titled `title`; its text once it is shown,
// after answering it with Enter, or nothing when none showed.
std::optional<std::string> answer_box(const std::wstring& title);

// Waits up to `most` for a message box of this process titled `title`; its text, left open, or
// nothing when none showed.
std::optional<std::string> wait_for_box(const std::wstring& title, std::chrono::milliseconds most);

// Waits up to `most` for every message box of this process titled `title` to close; whether
// they did.
bool box_gone(const std::wstring& title, std::chrono::milliseconds most);

// Presses the mouse's Back, then its Forward button over the middle of the shown window titled
// `title`.
void press_side_buttons(const std::wstring& title);

// Ends every renderer process of the WebView2 runtime's processes under this one; how many.
int end_renderers();

// Whether the user's Downloads folder holds a file of this name.
bool in_downloads(const std::wstring& name);

}  // namespace varnello::live_check

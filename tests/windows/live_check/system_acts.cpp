#include "tests/windows/live_check/system_acts.h"

#include <shlobj.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "host/platform/win32/wide_text.h"
#include "tests/windows/longest_text.h"

namespace varnello::live_check {
namespace {

void key(WORD code, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = code;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

void press(WORD code) {
  key(code, false);
  key(code, true);
}

struct Search {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK box_of_this_process(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<Search*>(search);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[16], title[256];
  if (process != GetCurrentProcessId() || !IsWindowVisible(window) ||
      !GetClassNameW(window, name, 16) || lstrcmpW(name, L"#32770") != 0 ||
      !GetWindowTextW(window, title, 256) || wanted->title != title) {
    return TRUE;
  }
  wanted->found = window;
  return FALSE;
}

// The processes under `root`, however deep, with their executables' names.
std::vector<PROCESSENTRY32W> descendants(DWORD root) {
  std::vector<PROCESSENTRY32W> all, under;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return under;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    all.push_back(entry);
  CloseHandle(snapshot);
  std::vector<DWORD> parents{root};
  for (std::size_t at = 0; at < parents.size(); ++at) {
    for (const PROCESSENTRY32W& process : all) {
      if (process.th32ParentProcessID == parents[at] && process.th32ProcessID != root) {
        under.push_back(process);
        parents.push_back(process.th32ProcessID);
      }
    }
  }
  return under;
}

// The command line of another process (ProcessCommandLineInformation, Windows 8.1 and later).
std::wstring command_line(HANDLE process) {
  using Query = NTSTATUS(NTAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
  static const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  std::vector<unsigned char> buffer(65536);
  ULONG length = 0;
  if (!query || query(process, 60, buffer.data(), static_cast<ULONG>(buffer.size()), &length) != 0)
    return L"";
  const auto* text = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
  return std::wstring(text->Buffer, text->Length / sizeof(wchar_t));
}

// The shown message box of this process titled `title`, waited for up to `most`.
HWND box_within(const std::wstring& title, std::chrono::milliseconds most) {
  Search search{title};
  const auto until = std::chrono::steady_clock::now() + most;
  EnumWindows(box_of_this_process, reinterpret_cast<LPARAM>(&search));
  while (!search.found && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EnumWindows(box_of_this_process, reinterpret_cast<LPARAM>(&search));
  }
  return search.found;
}

}  // namespace

void type_letters(const std::string& letters) {
  for (char letter : letters) press(static_cast<WORD>('A' + (letter - 'a')));
}

std::optional<std::string> wait_for_box(const std::wstring& title, std::chrono::milliseconds most) {
  const HWND box = box_within(title, most);
  if (box == nullptr) return std::nullopt;
  return platform::narrow(longest_text(box)).value_or("?");
}

bool box_gone(const std::wstring& title, std::chrono::milliseconds most) {
  const auto until = std::chrono::steady_clock::now() + most;
  while (box_within(title, std::chrono::milliseconds(0)) != nullptr) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

std::optional<std::string> answer_box(const std::wstring& title) {
  const HWND box = box_within(title, std::chrono::seconds(20));
  if (box == nullptr) return std::nullopt;
  const std::wstring text = longest_text(box);
  SetForegroundWindow(box);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  press(VK_RETURN);
  return platform::narrow(text).value_or("?");
}

void press_side_buttons(const std::wstring& title) {
  HWND window = FindWindowW(nullptr, title.c_str());
  RECT place{};
  if (window == nullptr || !GetWindowRect(window, &place)) return;
  SetForegroundWindow(window);
  SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  for (const DWORD button : {XBUTTON1, XBUTTON2}) {
    for (const DWORD edge : {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP}) {
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.mouseData = button;
      input.mi.dwFlags = edge;
      SendInput(1, &input, sizeof input);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
}

int end_renderers() {
  int ended = 0;
  for (const PROCESSENTRY32W& process : descendants(GetCurrentProcessId())) {
    if (lstrcmpiW(process.szExeFile, L"msedgewebview2.exe") != 0) continue;
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                                process.th32ProcessID);
    if (handle == nullptr) continue;
    if (command_line(handle).find(L"--type=renderer") != std::wstring::npos &&
        TerminateProcess(handle, 1)) {
      ++ended;
    }
    CloseHandle(handle);
  }
  return ended;
}

bool in_downloads(const std::wstring& name) {
  PWSTR folder = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_Downloads, 0, nullptr, &folder))) return false;
  const std::filesystem::path file = std::filesystem::path(folder) / name;
  CoTaskMemFree(folder);
  std::error_code error;
  return std::filesystem::exists(file, error);
}

}  // namespace varnello::live_check

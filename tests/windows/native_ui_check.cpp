// The dialog service and the link opener on the Win32 backend, with the real dialogs of the system
// (Wine's here). Keys come from outside, through the X server: before each key step the check
// looks at the window it waits for and prints "press\t<window title>\t<keys>\t<text>", and the
// driver (tests/windows/dialogs_test.sh) finds that window by name, types the text and presses the
// keys with xdotool. Prints one "ok"/"not ok" line a case; exit code 1 when any failed.
// Where Wine differs from Windows: its file dialogs are its own build of the shell's item dialog
// (a folder tree, a file list, name and type fields), not the old common dialog; its task dialog
// puts each button on a line of its own, and takes Escape only through the backend's own handling.
// Usage: native_ui_check <stand-in handler> <file it records addresses in>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/commands/channel.h"
#include "host/platform/win32/wide_text.h"
#include "host/platform/win32/win32_native_ui.h"
#include "host/services/services.h"
#include "manifest/capability.h"
#include "tests/support/hang_bound.h"

namespace {

namespace fs = std::filesystem;
using varnello::host::CommandAnswer;
using varnello::host::CommandChannel;
using varnello::platform::narrow;
using varnello::platform::widen;

int failures = 0;
// Dialogs and message boxes answered, and the notices of a closed dialog that their owner got.
int dialogsAnswered = 0;
int closedNotices = 0;

void report(bool ok, const std::string& what) {
  std::printf("%s - %s\n", ok ? "ok" : "not ok", what.c_str());
  std::fflush(stdout);
  failures += ok ? 0 : 1;
}

// Handles the owner window's messages until `done` holds: the dialogs' threads send it messages
// (being disabled and enabled again) and wait for them to be handled.
void pump_until(const std::function<bool()>& done) {
  while (!done()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

// The shown, enabled top-level window of this process titled `title`; disabled means that a box
// it owns is open over it.
HWND window_titled(const std::wstring& title) {
  HWND window = FindWindowW(nullptr, title.c_str());
  return window != nullptr && IsWindowVisible(window) && IsWindowEnabled(window) ? window : nullptr;
}

std::vector<HWND> children(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string class_of(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return narrow(name).value_or("?");
}

std::string text_of(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return narrow(text).value_or("?");
}

// The texts of the box's push buttons in reading order, joined by "|". (Wine 8 puts each button
// of a task dialog on a line of its own; Windows puts them on one line.)
std::string button_texts(HWND box) {
  std::vector<std::pair<std::pair<LONG, LONG>, std::string>> buttons;
  for (HWND child : children(box)) {
    RECT place;
    GetWindowRect(child, &place);
    if (class_of(child) == "Button" && IsWindowVisible(child)) {
      buttons.push_back({{place.top, place.left}, text_of(child)});
    }
  }
  std::sort(buttons.begin(), buttons.end());
  std::string texts;
  for (const auto& [place, text] : buttons) texts += (texts.empty() ? "" : "|") + text;
  return texts;
}

// The icon's colour pixels at `size`, drawn on white.
std::vector<DWORD> pixels(HICON icon, int size) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC canvas = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(canvas, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ before = SelectObject(canvas, bitmap);
  RECT all{0, 0, size, size};
  FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(canvas, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  GdiFlush();
  std::vector<DWORD> result(static_cast<const DWORD*>(bits),
                            static_cast<const DWORD*>(bits) + size * size);
  SelectObject(canvas, before);
  DeleteObject(bitmap);
  DeleteDC(canvas);
  ReleaseDC(nullptr, screen);
  return result;
}

// Which of the system's information, warning and error icons the box shows, or "none".
std::string icon_shown(HWND box) {
  const int size = GetSystemMetrics(SM_CXICON);
  for (HWND child : children(box)) {
    const auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    if (class_of(child) != "Static" || shown == nullptr) continue;
    const std::pair<LPCTSTR, const char*> icons[] = {
        {IDI_INFORMATION, "information"}, {IDI_WARNING, "warning"}, {IDI_ERROR, "error"}};
    for (const auto& [id, name] : icons) {
      // The ids are MAKEINTRESOURCE numbers, which name the same icon in either character set.
      const HICON system = LoadIconW(nullptr, reinterpret_cast<PCWSTR>(id));
      if (pixels(shown, size) == pixels(system, size)) return name;
    }
    return "another";
  }
  return "none";
}

// One window to wait for, look at, and press keys in.
struct Step {
  std::wstring title;
  std::string keys;                          // xdotool key names, separated by spaces
  std::function<void(HWND)> look = nullptr;  // reads the window before the keys, when given
  std::string typed = "";                    // typed over the focused field's text before the keys
};

// Sends the page's command through the channel, takes its steps in order and gives the answer as
// JSON text, or as "error: " and the text.
std::string answer_by_keys(const CommandChannel& channel, std::string identifier,
                           const std::string& body, const std::vector<Step>& steps) {
  std::optional<CommandAnswer> answer;
  channel.handle(
      {std::move(identifier), "k", "application/json", {}, body, "varnello://localhost/"},
      [&](CommandAnswer a) { answer = std::move(a); });
  for (const Step& step : steps) {
    HWND window = nullptr;
    pump_until([&] { return (window = window_titled(step.title)) != nullptr; });
    Sleep(300);  // the window drawn and its focus set
    if (step.look) step.look(window);
    std::printf("press\t%s\t%s\t%s\n", narrow(step.title).value_or("").c_str(), step.keys.c_str(),
                step.typed.c_str());
    std::fflush(stdout);
    pump_until([&] {
      return answer.has_value() || window_titled(step.title) != window || !IsWindowEnabled(window);
    });
  }
  pump_until([&] { return answer.has_value(); });
  // The owner was told before the answer came: its notice waits in the queue.
  if (!steps.empty()) {
    ++dialogsAnswered;
    pump_until([] { return closedNotices >= dialogsAnswered; });
  }
  if (answer->kind == CommandAnswer::Kind::Error) return "error: " + answer->payload;
  return answer->payload;
}

std::string json_text(const std::string& text) {
  return nlohmann::json(text).dump();
}

struct MessageCase {
  const char* body;
  const char* icon;
  const char* shown;  // the buttons' texts left to right, joined by "|"
  const char* keys;
  const char* answer;
};

// Windows puts the default button first; Return presses it, Tab moves on to the next, Escape and
// Alt+F4 dismiss. A "&" is shown as given, which a button's text says with "&&".
constexpr MessageCase kMessages[] = {
    {R"({"message":"plain"})", "information", "OK", "Return", R"("Ok")"},
    {R"({"message":"w","kind":"warning","buttons":"OkCancel"})", "warning", "OK|Cancel", "Return",
     R"("Ok")"},
    {R"({"message":"w","kind":"WARNING","buttons":"OkCancel"})", "warning", "OK|Cancel",
     "Tab Return", R"("Cancel")"},
    {R"({"message":"e","kind":"Error","buttons":"YesNo"})", "error", "Yes|No", "Return",
     R"("Yes")"},
    {R"({"message":"n","kind":"info","buttons":"YesNo"})", "information", "Yes|No", "Escape",
     R"("Cancel")"},
    {R"({"message":"y","buttons":"YesNoCancel"})", "information", "Yes|No|Cancel", "Tab Return",
     R"("No")"},
    {R"({"message":"y","buttons":"YesNoCancel"})", "information", "Yes|No|Cancel", "alt+F4",
     R"("Cancel")"},
    {R"({"message":"o","buttons":{"OkCustom":"Fine"}})", "information", "Fine", "Return",
     R"("Fine")"},
    {R"({"message":"o","buttons":{"OkCustom":["Fine"]}})", "information", "Fine", "Escape",
     R"("Cancel")"},
    {R"({"message":"c","buttons":{"OkCancelCustom":["Save & go","Stop"]}})", "information",
     "Save && go|Stop", "Return", R"("Save & go")"},
    {R"({"message":"c","buttons":{"OkCancelCustom":["Go","Stop"]}})", "information", "Go|Stop",
     "Escape", R"("Stop")"},
    {R"({"message":"y","buttons":{"YesNoCancelCustom":["Sure","Nope","Later"]}})", "information",
     "Sure|Nope|Later", "Return", R"("Sure")"},
    {R"({"message":"y","buttons":{"YesNoCancelCustom":["Sure","Nope","Later"]}})", "information",
     "Sure|Nope|Later", "Tab Tab Return", R"("Later")"},
};

void check_message_boxes(const CommandChannel& channel) {
  int number = 0;
  for (const MessageCase& c : kMessages) {
    const std::string title = "Box " + std::to_string(++number);
    nlohmann::json body = nlohmann::json::parse(c.body);
    body["title"] = title;
    std::string icon;
    std::string shown;
    const std::string answer = answer_by_keys(channel, "plugin:dialog|message", body.dump(),
                                              {{widen(title), c.keys, [&](HWND box) {
                                                  icon = icon_shown(box);
                                                  shown = button_texts(box);
                                                }}});
    report(icon == c.icon && shown == c.shown && answer == c.answer,
           std::string(c.body) + " " + c.keys + ": icon " + icon + ", buttons " + shown +
               ", answer " + answer);
  }
}

std::string dialog_body(const std::string& title, const fs::path& defaultPath) {
  nlohmann::json options{{"title", title}, {"defaultPath", narrow(defaultPath.wstring()).value()}};
  options["filters"] = nlohmann::json::array({{{"name", "XML"}, {"extensions", {"xml"}}}});
  return nlohmann::json{{"options", options}}.dump();
}

std::string utf8_path(const fs::path& path) {
  return narrow(path.wstring()).value();
}

void write_file(const fs::path& path, const char* text) {
  std::ofstream(path) << text;
}

// The confirmation, looked at: it must name `name`.
Step confirm(std::string keys, const std::string& name, std::string& asked) {
  return {L"Confirm Save As", std::move(keys), [&asked, name](HWND box) {
            for (HWND child : children(box)) {
              if (text_of(child).find(name) != std::string::npos) asked = name;
            }
          }};
}

void check_file_dialogs(const CommandChannel& channel, const fs::path& folder) {
  // A name outside ASCII is carried exactly, both ways.
  const fs::path proposed = folder / widen("proposé-中.xml");
  for (const fs::path& name : {folder / L"another.xml", folder / L"second.xml", proposed}) {
    write_file(name, "<a/>");
  }
  std::string answer = answer_by_keys(channel, "plugin:dialog|open",
                                      dialog_body("Open 1", proposed), {{L"Open 1", "Return"}});
  report(answer == json_text(utf8_path(proposed)),
         "the open dialog picks the proposed file: " + answer);

  answer = answer_by_keys(channel, "plugin:dialog|open", dialog_body("Open 2", proposed),
                          {{L"Open 2", "Escape"}});
  report(answer == "null", "a cancelled open dialog answers null: " + answer);

  // Several files picked by their names typed in quotes; a folder picked by its path typed (Wine's
  // folder dialog takes no empty name for the folder shown, as Windows's does).
  nlohmann::json options{
      {"title", "Open 3"}, {"multiple", true}, {"defaultPath", utf8_path(folder)}};
  answer =
      answer_by_keys(channel, "plugin:dialog|open", nlohmann::json{{"options", options}}.dump(),
                     {{L"Open 3", "Return", {}, R"("another.xml" "second.xml")"}});
  report(answer ==
             nlohmann::json({utf8_path(folder / L"another.xml"), utf8_path(folder / L"second.xml")})
                 .dump(),
         "the open dialog picks several files: " + answer);
  options = {{"title", "Open 4"}, {"directory", true}, {"defaultPath", utf8_path(folder)}};
  answer =
      answer_by_keys(channel, "plugin:dialog|open", nlohmann::json{{"options", options}}.dump(),
                     {{L"Open 4", "Return", {}, utf8_path(folder)}});
  report(answer == json_text(utf8_path(folder)), "the open dialog picks a folder: " + answer);

  // Saved, then written as the page writes it; saved again over it, confirmed or not.
  const fs::path written = folder / L"written.xml";
  answer = answer_by_keys(channel, "plugin:dialog|save", dialog_body("Save 1", written),
                          {{L"Save 1", "Return"}});
  if (answer.starts_with("\""))
    write_file(widen(nlohmann::json::parse(answer).get<std::string>()), "<b/>");
  report(answer == json_text(utf8_path(written)) && fs::exists(written),
         "the save dialog answers a new file, which is then written: " + answer);

  std::string asked;
  answer = answer_by_keys(channel, "plugin:dialog|save", dialog_body("Save 2", written),
                          {{L"Save 2", "Return"}, confirm("Return", "written.xml", asked)});
  report(answer == json_text(utf8_path(written)) && asked == "written.xml",
         "replacing a file is asked about and confirmed: " + answer);

  asked.clear();
  answer = answer_by_keys(
      channel, "plugin:dialog|save", dialog_body("Save 3", written),
      {{L"Save 3", "Return"}, confirm("alt+n", "written.xml", asked), {L"Save 3", "Escape"}});
  report(answer == "null" && asked == "written.xml",
         "a replacement refused keeps the dialog open, then cancelled: " + answer);

  // "mdvr" typed with the XML filter writes mdvr.xml, so that is the file asked about.
  write_file(folder / L"mdvr", "x");
  write_file(folder / L"mdvr.xml", "<a/>");
  asked.clear();
  answer = answer_by_keys(channel, "plugin:dialog|save", dialog_body("Save 4", folder / L"mdvr"),
                          {{L"Save 4", "Return"}, confirm("alt+y", "mdvr.xml", asked)});
  report(answer == json_text(utf8_path(folder / L"mdvr.xml")) && asked == "mdvr.xml",
         "a name typed without the extension is asked about with it: " + answer);
}

void check_conversion() {
  const std::wstring lone = L"name-\xD800.xml";
  report(!narrow(lone).has_value(), "a name with an unpaired surrogate is not carried");
  const std::string text = "é中😀";
  report(narrow(widen(text)) == text, "UTF-8 to UTF-16 and back is exact");
}

constexpr const wchar_t* kSchemes[] = {L"http", L"https", L"mailto", L"tel"};

std::wstring open_command_key(const wchar_t* scheme) {
  return std::wstring(L"Software\\Classes\\") + scheme + L"\\shell\\open\\command";
}

void set_open_command(const wchar_t* scheme, const std::wstring& command) {
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, open_command_key(scheme).c_str(), nullptr, REG_SZ,
                  command.c_str(), static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
}

// Makes `handler` the shell's handler of the four kinds of address, recording in `record`, until
// it goes; then the prefix's own handlers (Wine's browser) come back.
class StandInHandler {
 public:
  StandInHandler(const std::wstring& handler, const std::wstring& record) {
    for (const wchar_t* scheme : kSchemes) {
      wchar_t command[1024] = {};
      DWORD size = sizeof command;
      const bool had = RegGetValueW(HKEY_LOCAL_MACHINE, open_command_key(scheme).c_str(), nullptr,
                                    RRF_RT_REG_SZ, nullptr, command, &size) == ERROR_SUCCESS;
      before_.push_back(had ? std::optional<std::wstring>(command) : std::nullopt);
      set_open_command(scheme, L"\"" + handler + L"\" \"" + record + L"\" \"%1\"");
    }
  }
  ~StandInHandler() {
    for (std::size_t i = 0; i < before_.size(); ++i) {
      if (before_[i]) {
        set_open_command(kSchemes[i], *before_[i]);
      } else {
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, open_command_key(kSchemes[i]).c_str());
      }
    }
  }

 private:
  std::vector<std::optional<std::wstring>> before_;  // nothing where the scheme had no handler
};

// The lines that the stand-in handlers wrote, once there are `lines` of them, in sorted order: the
// shell starts a handler for each address, and they end in any order.
std::string recorded(const fs::path& record, std::size_t lines) {
  std::string text;
  const auto until = std::chrono::steady_clock::now() + varnello::tests::kHangBound;
  while (true) {
    std::ifstream in(record, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines ||
        std::chrono::steady_clock::now() > until) {
      break;
    }
    Sleep(50);
  }
  std::vector<std::string> got;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) got.push_back(line);
  std::sort(got.begin(), got.end());
  std::string sorted;
  for (const std::string& line : got) sorted += line + "\n";
  return sorted;
}

void check_opener(const CommandChannel& channel, varnello::platform::Win32NativeUi& ui,
                  const fs::path& handler, const fs::path& record) {
  const StandInHandler standIn(handler.wstring(), record.wstring());
  const std::pair<std::string, std::string> cases[] = {
      {"https://example.test/varnello?from=fixture&x=%22", "null"},
      {"mailto:tech@example.test?subject=Varnello", "null"},
      {"tel:+4930123456", "null"},
      {"http://example.test/", "null"},
      {"ftp://example.test/", "error: Not allowed to open url ftp://example.test/"},
      {std::string("https://example.test/\0.exe", 26),
       "error: " + std::string("Not allowed to open url https://example.test/\0.exe", 50) +
           ": it holds a NUL character"},
      {"https://example.test/%00.exe",
       "error: Not allowed to open url https://example.test/%00.exe: it holds a NUL character"},
      {"https://example.test/\x1b", "error: Not allowed to open url https://example.test/\x1b"},
  };
  for (const auto& [address, expected] : cases) {
    const std::string answer = answer_by_keys(channel, "plugin:opener|open_url",
                                              nlohmann::json{{"url", address}}.dump(), {});
    report(answer == expected,
           "open_url " + nlohmann::json(address).dump() + ": " + nlohmann::json(answer).dump());
  }
  // What the service never passes on is refused all the same: no file, no program.
  const std::string refusedByTheShell[] = {"C:\\windows\\system32\\notepad.exe",
                                           "file:///C:/windows/notepad.exe", "notepad",
                                           std::string("https://example.test/\0.exe", 26)};
  for (const std::string& address : refusedByTheShell) {
    const varnello::Failure refused = ui.openUri(address);
    report(refused == "Not allowed to open url " + address,
           "the shell is not handed " + nlohmann::json(address).dump());
  }
  const std::string got = recorded(record, 4);
  report(got ==
             "http://example.test/\nhttps://example.test/varnello?from=fixture&x=%22\n"
             "mailto:tech@example.test?subject=Varnello\ntel:+4930123456\n",
         "the default handler got the admitted addresses whole, and only them: " +
             nlohmann::json(got).dump());
}

// Counts the notices that a dialog it owned has closed.
LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == varnello::platform::kDialogClosed) ++closedNotices;
  return DefWindowProcW(window, message, w, l);
}

HWND owner_window() {
  WNDCLASSW kind{};
  kind.lpfnWndProc = owner_procedure;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.lpszClassName = L"native_ui_check";
  RegisterClassW(&kind);
  HWND window = CreateWindowW(L"native_ui_check", L"Native dialogs check", WS_OVERLAPPEDWINDOW, 100,
                              100, 800, 600, nullptr, nullptr, kind.hInstance, nullptr);
  ShowWindow(window, SW_SHOW);
  return window;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: native_ui_check <stand-in handler> <record file>\n");
    return 2;
  }
  std::atomic<HWND> owner{owner_window()};
  varnello::platform::Win32NativeUi ui(owner);
  const varnello::manifest::AccessList access =
      varnello::manifest::derive_access_list(varnello::manifest::TargetOs::Windows);
  varnello::host::Services services(ui, {}, "Varnello");
  const CommandChannel channel(access, varnello::host::service_table(), services, "k",
                               "varnello://localhost", "main");
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const fs::path folder =
      fs::path(temp) / (L"varnello-dialogs-" + std::to_wstring(GetCurrentProcessId()));
  fs::create_directories(folder);
  check_conversion();
  check_message_boxes(channel);
  check_file_dialogs(channel, folder);
  report(dialogsAnswered > 0 && closedNotices == dialogsAnswered,
         "the owner was told of each closed dialog and message box, before its answer: " +
             std::to_string(closedNotices) + " of " + std::to_string(dialogsAnswered));
  check_opener(channel, ui, argv[1], argv[2]);
  fs::remove_all(folder);
  DestroyWindow(owner.load());
  // The driver takes the run as whole only once it reads this line.
  std::printf("checks done\n");
  std::fflush(stdout);
  return failures == 0 ? 0 : 1;
}

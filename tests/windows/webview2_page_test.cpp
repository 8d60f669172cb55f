// The window's web view glue, run under Wine through the stand-in WebView2 runtime of
// webview2_stand_in/ (the WebView2Loader.dll beside this program): what the host asks of the
// runtime, and how it answers the requests and events the stand-in plays.
#include "host/platform/win32/webview2_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fstream>

#include "host/app_builder.h"
#include "host/commands/invoke_request.h"
#include "host/page_host.h"
#include "host/page_protocol.h"
#include "host/platform/win32/webview2_terms.h"
#include "host/platform/win32/wide_text.h"
#include "host/run_application.h"
#include "manifest/app_context.h"
#include "tests/host/scripted_ui.h"
#include "tests/platform/page_rule_cases.h"
#include "tests/support/hang_bound.h"

namespace varnello::platform {
namespace {

using Journal = const char* (*)();
using Request = void (*)(const char*, const char*, const char*, const char*);
using Navigate = int (*)(const char*, int, int);
using Download = int (*)();
using ContextMenu = void (*)(const char*, char*, int);
using NewWindow = int (*)(const char*, const char*);
using ProcessFailed = void (*)(int);
using FailControllers = void (*)(HRESULT);
using FailScripts = void (*)(HRESULT);
using BrowserExited = void (*)(int);
using Key = int (*)(int, UINT, int, int, int);
using PageAnswers = void (*)();

const std::string kOrigin(host::kPageOrigin);
const std::string kStart = "Navigate varnello://localhost/index.html\n";

// The page's background colour as the style sheet sets it (--bg-0), "A R G B" in decimal.
std::string sheet_background() {
  std::ifstream file(VARNELLO_STYLE_SHEET);
  const std::string sheet((std::istreambuf_iterator<char>(file)), {});
  const std::size_t at = sheet.find("--bg-0: #");
  if (at == std::string::npos) return "none";
  const std::string hex = sheet.substr(at + 9, 6);
  std::string color = "255";
  for (std::size_t i = 0; i < 6; i += 2)
    color += " " + std::to_string(std::stoi(hex.substr(i, 2), nullptr, 16));
  return color;
}

// How often `call` stands in the journal after `from`.
std::size_t count_of(const std::string& journal, const std::string& call, std::size_t from = 0) {
  std::size_t count = 0;
  for (std::size_t at = journal.find(call, from); at != std::string::npos;
       at = journal.find(call, at + call.size())) {
    ++count;
  }
  return count;
}

std::vector<manifest::RgbaImage> no_icon() {
  return {};
}

struct Asked {
  std::string address, documentAddress;
};

// The window content of the run, with what reaches the host recorded: each new window asked for.
// Host code throws for an address ending in "/throw", as it might for any.
WindowContent recorded_content(WindowContent content, std::vector<Asked>& asked) {
  content.openNewWindow = [&asked, open = std::move(content.openNewWindow)](std::string address,
                                                                            std::string document) {
    asked.push_back({address, document});
    if (address.ends_with("/throw")) throw std::runtime_error("the link opener failed");
    open(std::move(address), std::move(document));
  };
  content.handler = [handle = std::move(content.handler)](SchemeRequest request, SchemeSink sink) {
    if (request.address.ends_with("/throw")) throw std::runtime_error("the host's handler failed");
    handle(std::move(request), std::move(sink));
  };
  return content;
}

template <typename Function>
Function exported(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Handles the window's messages until `done` holds, for at most `most`.
template <typename Done>
bool pump_until(Done done, std::chrono::milliseconds most = tests::kHangBound) {
  const auto until = std::chrono::steady_clock::now() + most;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

// One window with its page for every test: the runtime starts once a process.
class WebView2PageTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    context = new manifest::AppContext(
        manifest::build_app_context(embedded::embedded_page_files(), no_icon));
    ui = new host::HeldUi;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "varnello-webview2";
    std::filesystem::create_directories(root / "data");
    folders = new manifest::AppFolders{(root / "config").string(), (root / "data").string(),
                                       (root / "local").string(), (root / "cache").string(),
                                       (root / "log").string()};
    host = new host::PageHost(host::default_app_builder(), *context, *ui, *folders);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"WebView2PageTest";
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, L"WebView2PageTest", L"main", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                             nullptr, nullptr, nullptr, nullptr);
    page = new WebView2Page(window,
                            recorded_content(host::main_window_content(host::default_app_builder(),
                                                                       *context, *host, *folders),
                                             windowsAsked),
                            *ui, [](Failure why) { failure = why; });
    started = page->start();
    HMODULE standIn = GetModuleHandleW(L"WebView2Loader.dll");
    journal = exported<Journal>(standIn, "stand_in_journal");
    request = exported<Request>(standIn, "stand_in_request");
    answer = exported<Journal>(standIn, "stand_in_answer");
    navigate = exported<Navigate>(standIn, "stand_in_navigate");
    download = exported<Download>(standIn, "stand_in_download");
    contextMenu = exported<ContextMenu>(standIn, "stand_in_context_menu");
    newWindow = exported<NewWindow>(standIn, "stand_in_new_window");
    processFailed = exported<ProcessFailed>(standIn, "stand_in_process_failed");
    failControllers = exported<FailControllers>(standIn, "stand_in_fail_controllers");
    failScripts = exported<FailScripts>(standIn, "stand_in_fail_scripts");
    browserExited = exported<BrowserExited>(standIn, "stand_in_browser_exited");
    key = exported<Key>(standIn, "stand_in_key");
    pageAnswers = exported<PageAnswers>(standIn, "stand_in_page_answers");
    pump_until(
        [] { return journal && std::string(journal()).find("Navigate ") != std::string::npos; });
  }

  // The window's client area as the stand-in records bounds.
  static std::string client_size() {
    RECT client{};
    GetClientRect(window, &client);
    return std::to_string(client.right) + "x" + std::to_string(client.bottom);
  }

  // The answer to one request the stand-in plays, as it recorded it.
  static std::string ask(const char* method, const std::string& uri, const char* headers,
                         const char* body = "") {
    request(method, uri.c_str(), headers, body);
    EXPECT_TRUE(pump_until([] { return answer() != nullptr; }));
    return answer() ? answer() : "";
  }

  static inline manifest::AppContext* context;
  static inline host::HeldUi* ui;
  static inline manifest::AppFolders* folders;
  static inline host::PageHost* host;
  static inline HWND window;
  static inline WebView2Page* page;
  static inline std::vector<Asked> windowsAsked;
  static inline Failure started;
  static inline Failure failure;
  static inline Journal journal, answer;
  static inline Request request;
  static inline Navigate navigate;
  static inline Download download;
  static inline ContextMenu contextMenu;
  static inline NewWindow newWindow;
  static inline ProcessFailed processFailed;
  static inline FailControllers failControllers;
  static inline FailScripts failScripts;
  static inline BrowserExited browserExited;
  static inline Key key;
  static inline PageAnswers pageAnswers;
};

// The runtime makes its profile folder EBWebView inside the folder it is given: the local-data
// folder, so that the profile is the one the access list denies.
TEST_F(WebView2PageTest, StartsOverTheInstalledRuntimeWithItsSchemeAndScriptsBeforeTheStart) {
  ASSERT_EQ(started, std::nullopt);
  ASSERT_EQ(failure, std::nullopt);
  ASSERT_NE(journal, nullptr);
  const std::string calls = journal();
  const std::vector<std::string> expected = {
      "CreateCoreWebView2EnvironmentWithOptions browser installed data " + folders->localData +
          "\n",
      "scheme varnello secure 1 authority 1 origins varnello://localhost",
      "add BrowserProcessExited",
      "CreateCoreWebView2Controller window",
      "put_Bounds " + client_size(),
      "put_DefaultBackgroundColor " + sheet_background() + "\n",
      "put_IsVisible 1",
      "MoveFocus 0",
      "settings IsScriptEnabled 1",
      "settings AreDevToolsEnabled 0",
      "settings IsStatusBarEnabled 0",
      "settings IsZoomControlEnabled 0",
      "settings AreDefaultScriptDialogsEnabled 1",
      "settings IsWebMessageEnabled 0",
      "settings AreBrowserAcceleratorKeysEnabled 1",
      "settings IsGeneralAutofillEnabled 1",
      "settings IsPasswordAutosaveEnabled 0",
      "settings IsSwipeNavigationEnabled 0",
      "add AcceleratorKeyPressed",
      "AddWebResourceRequestedFilter * 0",
      "add WebResourceRequested",
      "add NavigationStarting",
      "add FrameNavigationStarting",
      "add NewWindowRequested",
      "add ProcessFailed",
      "add DownloadStarting",
      "add ContextMenuRequested",
      "AddScriptToExecuteOnDocumentCreated (function () {\n  Object.defineProperty(window, "
      "'print', {value: function () {}, writable: false, configurable: false});\n  if (window "
      "!== window.top || window.location.origin !== 'varnello://localhost') return;\n",
      kStart,
  };
  // In this order.
  std::size_t at = 0;
  for (const std::string& call : expected) {
    const std::size_t found = calls.find(call, at);
    ASSERT_NE(found, std::string::npos) << call << "\nin:\n" << calls;
    at = found + call.size();
  }
  EXPECT_EQ(count_of(calls, "AddScriptToExecuteOnDocumentCreated"), 1u) << calls;
  EXPECT_EQ(sheet_background(), "255 7 13 24");
  const std::filesystem::path profile = std::filesystem::path(folders->localData) / "EBWebView";
  EXPECT_TRUE(std::filesystem::is_directory(profile));
  EXPECT_FALSE(std::filesystem::exists(profile / "EBWebView"));
}

// One script, added once: the bridge with this run's key, then the services' scripts, in the
// order the host registers them, each in its own block.
TEST_F(WebView2PageTest, ThePageScriptsAreOneScriptInTheirOrder) {
  const std::string calls = journal();
  const std::size_t added = calls.find("AddScriptToExecuteOnDocumentCreated ");
  ASSERT_NE(added, std::string::npos);
  const std::vector<std::string> scripts =
      host::main_window_content(host::default_app_builder(), *context, *host, *folders)
          .documentScripts;
  ASSERT_EQ(scripts.size(), 3u);
  EXPECT_NE(scripts.front().find("'" + host->run_key() + "'"), std::string::npos);
  std::size_t at = added;
  for (const std::string& script : scripts) {
    const std::string block = "  try {\n" + script + "\n  } catch (error) {\n";
    const std::size_t found = calls.find(block, at);
    ASSERT_NE(found, std::string::npos) << script;
    at = found + block.size();
  }
  EXPECT_LT(at, calls.find(kStart));
}

TEST_F(WebView2PageTest, TheWebViewFollowsTheClientArea) {
  SetWindowPos(window, nullptr, 0, 0, 1100, 700, SWP_NOZORDER | SWP_NOACTIVATE);
  page->fit();
  const std::string calls = journal();
  EXPECT_TRUE(calls.ends_with("put_Bounds " + client_size() + "\n")) << calls;
  EXPECT_NE(client_size(), "0x0");
}

// The window tells the web view of its focus, its moves and its minimising (the window procedure
// that does so is the program's, run whole in wine_test.sh).
TEST_F(WebView2PageTest, FocusMovesAndVisibilityReachTheController) {
  struct Case {
    std::function<void()> step;
    std::string calls;
  };
  const std::vector<Case> cases = {
      {[] { page->focus(); }, "MoveFocus 0\n"},
      {[] { page->moved(); }, "NotifyParentWindowPositionChanged\n"},
      {[] { page->moved(); }, "NotifyParentWindowPositionChanged\n"},
      {[] { page->show(false); }, "put_IsVisible 0\n"},
      {[] { page->show(false); }, ""},
      {[] { page->show(true); }, "put_IsVisible 1\n"},
  };
  for (const Case& c : cases) {
    const std::size_t before = std::string(journal()).size();
    c.step();
    EXPECT_EQ(std::string(journal()).substr(before), c.calls);
  }
}

// The keys that reload or leave the page are stopped before the web view acts on them; the
// editor's own keys and the other browser keys reach it.
TEST_F(WebView2PageTest, OnlyTheKeysThatReloadOrNavigateAreStopped) {
  constexpr int kDown = COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN;
  constexpr int kSystemDown = COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN;
  constexpr int kUp = COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP;
  struct Case {
    const char* name;
    int kind;
    UINT key;
    int ctrl, alt, shift;
    int stopped;
  };
  const Case cases[] = {
      {"F5", kDown, VK_F5, 0, 0, 0, 1},
      {"Ctrl+F5", kDown, VK_F5, 1, 0, 0, 1},
      {"Shift+F5", kDown, VK_F5, 0, 0, 1, 1},
      {"Ctrl+R", kDown, 'R', 1, 0, 0, 1},
      {"Ctrl+Shift+R", kDown, 'R', 1, 0, 1, 1},
      {"Alt+Left", kSystemDown, VK_LEFT, 0, 1, 0, 1},
      {"Alt+Right", kSystemDown, VK_RIGHT, 0, 1, 0, 1},
      {"Alt+Home", kSystemDown, VK_HOME, 0, 1, 0, 1},
      {"BrowserBack", kDown, VK_BROWSER_BACK, 0, 0, 0, 1},
      {"BrowserForward", kDown, VK_BROWSER_FORWARD, 0, 0, 0, 1},
      {"BrowserRefresh", kDown, VK_BROWSER_REFRESH, 0, 0, 0, 1},
      {"BrowserHome", kDown, VK_BROWSER_HOME, 0, 0, 0, 1},
      {"F5 let go", kUp, VK_F5, 0, 0, 0, 0},
      {"R alone", kDown, 'R', 0, 0, 0, 0},
      {"AltGr+R", kDown, 'R', 1, 1, 0, 0},
      {"Left alone", kDown, VK_LEFT, 0, 0, 0, 0},
      {"Ctrl+Left", kDown, VK_LEFT, 1, 0, 0, 0},
      {"Ctrl+C", kDown, 'C', 1, 0, 0, 0},
      {"Ctrl+V", kDown, 'V', 1, 0, 0, 0},
      {"Ctrl+A", kDown, 'A', 1, 0, 0, 0},
      {"Ctrl+K", kDown, 'K', 1, 0, 0, 0},
      {"Ctrl+F", kDown, 'F', 1, 0, 0, 0},
      {"Ctrl+P", kDown, 'P', 1, 0, 0, 1},
      {"Ctrl+Shift+P", kDown, 'P', 1, 0, 1, 1},
      {"Escape", kDown, VK_ESCAPE, 0, 0, 0, 0},
      {"Tab", kDown, VK_TAB, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key(c.kind, c.key, c.ctrl, c.alt, c.shift), c.stopped) << c.name;
  }
}

TEST_F(WebView2PageTest, RequestsForAnythingElsewhereAreRefusedWithNoBody) {
  for (const char* address : {"http://127.0.0.1:9/script.js", "https://example.test/beacon",
                              "varnello://elsewhere/index.html", "varnello://localhost.evil/"}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(ask("GET", address, ""), "403 Forbidden\n\n");
  }
}

TEST_F(WebView2PageTest, PageFilesAnswerWithTheProtocolsStatusHeadersAndBytes) {
  const std::string start = ask("GET", kOrigin + "/index.html", "");
  EXPECT_TRUE(start.starts_with(
      "200 OK\nContent-Type: text/html\r\n"
      "Access-Control-Allow-Origin: varnello://localhost\r\n"
      "Content-Security-Policy: default-src 'none'; script-src 'self' 'unsafe-eval'; "
      "style-src 'self'; img-src 'self'; font-src 'self'; connect-src 'self'; base-uri 'none'; "
      "form-action 'none'; frame-ancestors 'none'\r\n\n"))
      << start;
  const std::string stored = context->pageFiles.get("/index.html").value_or("missing");
  EXPECT_TRUE(start.ends_with(stored));
}

// A file of the program's data folder, read by the page's fs command through the channel.
TEST_F(WebView2PageTest, ACommandOfThePageGoesThroughTheChannelAndBack) {
  const std::filesystem::path file = std::filesystem::path(folders->data) / "device.xml";
  std::ofstream(file, std::ios::binary) << "<VariCfgSec Action=\"DEVICE_SET\" />\n";
  const std::string path = file.string();
  std::string escaped;
  for (char c : path) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  const std::string reply = ask("POST", host::invoke_address() + "plugin%3Afs%7Cread_text_file",
                                ("Origin: varnello://localhost\nContent-Type: application/json\n"
                                 "Varnello-Invoke-Key: " +
                                 host->run_key())
                                    .c_str(),
                                ("{\"path\":\"" + escaped + "\"}").c_str());
  EXPECT_TRUE(reply.starts_with("200 OK\n")) << reply;
  EXPECT_NE(reply.find("Content-Type: application/octet-stream\r\n"), std::string::npos) << reply;
  EXPECT_TRUE(reply.ends_with("\n\n<VariCfgSec Action=\"DEVICE_SET\" />\n")) << reply;
}

// The right key from a document of another origin, or from the page's origin with a wrong key:
// refused before any service is asked.
TEST_F(WebView2PageTest, ACommandFromAnotherOriginIsRefused) {
  struct Case {
    std::string origin, key;
  };
  for (const Case& c :
       {Case{"https://elsewhere.example", host->run_key()},
        Case{"varnello://localhostile", host->run_key()}, Case{"varnello://localhost", "wrong"}}) {
    const std::string headers =
        "Origin: " + c.origin + "\nContent-Type: application/json\nVarnello-Invoke-Key: " + c.key;
    const std::string reply = ask("POST", host::invoke_address() + "plugin%3Adialog%7Cmessage",
                                  headers.c_str(), R"({"message":"Saved"})");
    EXPECT_FALSE(reply.starts_with("200 ")) << c.origin << " " << c.key << ": " << reply;
  }
  EXPECT_TRUE(ui->messages.empty());
}

// The view's and every frame's navigation, by the table of page-rule cases.
TEST_F(WebView2PageTest, NavigationStaysUnderThePagesOrigin) {
  for (const cases::OriginCase& c : cases::kOriginCases) {
    for (int frame : {0, 1}) {
      EXPECT_EQ(navigate(std::string(c.address).c_str(), frame,
                         COREWEBVIEW2_NAVIGATION_KIND_NEW_DOCUMENT),
                c.underOrigin ? 0 : 1)
          << c.address << " frame " << frame;
    }
  }
}

// The mouse's Back and Forward buttons and a swipe step through the view's history, to an earlier
// document of the page's own origin: cancelled, whatever the address. A reload of the page's own
// document (the host's after a failure) and a new one go on.
TEST_F(WebView2PageTest, StepsBackOrForwardInTheHistoryAreCancelled) {
  struct Case {
    COREWEBVIEW2_NAVIGATION_KIND kind;
    int frame;
    int cancelled;
  };
  const std::string start = kOrigin + "/index.html";
  for (const Case& c : {Case{COREWEBVIEW2_NAVIGATION_KIND_BACK_OR_FORWARD, 0, 1},
                        Case{COREWEBVIEW2_NAVIGATION_KIND_BACK_OR_FORWARD, 1, 1},
                        Case{COREWEBVIEW2_NAVIGATION_KIND_RELOAD, 0, 0},
                        Case{COREWEBVIEW2_NAVIGATION_KIND_NEW_DOCUMENT, 0, 0}}) {
    EXPECT_EQ(navigate(start.c_str(), c.frame, c.kind), c.cancelled)
        << c.kind << " frame " << c.frame;
  }
}

TEST_F(WebView2PageTest, DownloadsAreCancelledAndHandled) {
  EXPECT_EQ(download(), 11);
}

// Each item of the runtime's menu beside a selection's Copy stays as the table of page-rule cases
// says its entry does; an item of a name not known never stays.
TEST_F(WebView2PageTest, TheContextMenuKeepsItsEntriesAsTheTableSays) {
  char left[512];
  for (const auto& [name, entry] : kWebView2MenuItems) {
    const std::string item = narrow(std::wstring(name)).value_or("");
    contextMenu((item + ",separator,copy").c_str(), left, sizeof left);
    EXPECT_EQ(std::string(left),
              cases::kept_by_the_table(entry) ? item + ",separator,copy" : "copy")
        << item;
  }
  contextMenu("back,forward,reload,saveAs,print,separator,copyLinkLocation", left, sizeof left);
  EXPECT_STREQ(left, "");
  contextMenu("cut,copy,separator,paste,extension,selectAll", left, sizeof left);
  EXPECT_STREQ(left, "cut,copy,separator,paste,selectAll");
}

// A new window's address goes on with the document that asked, by the table of page-rule cases.
TEST_F(WebView2PageTest, ANewWindowsAddressGoesOnWithTheDocumentThatAsked) {
  const std::size_t opened = ui->opened.size();
  for (const cases::NewWindowCase& c : cases::kNewWindowCases) {
    windowsAsked.clear();
    EXPECT_EQ(newWindow(std::string(c.address).c_str(), std::string(c.frame.value_or("")).c_str()),
              10);
    ASSERT_EQ(windowsAsked.size(), 1u) << c.address;
    EXPECT_EQ(windowsAsked[0].address, c.address);
    EXPECT_EQ(windowsAsked[0].documentAddress, c.documentAddress) << c.address;
  }
  // The page's own web and mail addresses reach the default handler before the next test looks.
  EXPECT_TRUE(pump_until([&] { return ui->opened.size() >= opened + 2; }));
}

// No window is ever made: the address goes to the link opener as a link of the document that
// asked, which opens the page's own links and nothing that a foreign document asks for.
TEST_F(WebView2PageTest, ANewWindowIsNeverMadeAndItsAddressGoesToTheLinkOpener) {
  const std::size_t before = ui->opened.size();
  EXPECT_EQ(newWindow("https://example.test/foreign", "https://elsewhere.test/page"), 10);
  EXPECT_EQ(newWindow("https://example.test/manual", (kOrigin + "/index.html").c_str()), 10);
  ASSERT_TRUE(pump_until([&] { return ui->opened.size() > before; }));
  // The opener's workers may take the requests in either order: the foreign one has its time too.
  pump_until([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(std::vector<std::string>(ui->opened.begin() + before, ui->opened.end()),
            std::vector<std::string>{"https://example.test/manual"});
}

// The calls in the journal since `before`.
std::string since(const char* journal, std::size_t before) {
  return std::string(journal).substr(before);
}

// Each failure is told by the page-lost notice, once until it is answered; then the editor is
// loaded again in the same view. A helper process is the runtime's to replace.
TEST_F(WebView2PageTest, AFailedRendererIsToldOnceAndTheEditorLoadedAgain) {
  // What each kind is, is the backend's table; what follows, the table of page-rule cases.
  for (const auto& [kind, end] : kWebView2ProcessEnds) {
    const bool browser = kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED;
    const bool busy = kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE;
    EXPECT_EQ(cases::return_by_the_table(end), browser ? PageReturn::NewView
                                               : busy  ? PageReturn::Asked
                                                       : PageReturn::Reload)
        << kind;
  }
  struct Case {
    COREWEBVIEW2_PROCESS_FAILED_KIND kind;
    int times;
    bool told;
  };
  const WindowContent content =
      host::main_window_content(host::default_app_builder(), *context, *host, *folders);
  ui->hold = true;
  for (const Case& c : {Case{COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED, 1, true},
                        Case{COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED, 3, true},
                        Case{COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED, 1, false}}) {
    const std::size_t before = std::string(journal()).size();
    const std::size_t shown = ui->messages.size();
    for (int i = 0; i < c.times; ++i) processFailed(c.kind);
    pump_until([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_EQ(ui->messages.size(), shown + (c.told ? 1 : 0)) << c.kind;
    EXPECT_EQ(since(journal(), before), "") << c.kind;  // nothing before the answer
    if (!c.told) continue;
    EXPECT_EQ(ui->messages.back(), cases::kPageLostNotice);
    ui->answer();
    ASSERT_TRUE(
        pump_until([&] { return since(journal(), before).find(kStart) != std::string::npos; }));
    EXPECT_EQ(since(journal(), before), kStart) << c.kind;
  }
  ui->hold = false;
  EXPECT_EQ(failure, std::nullopt);
}

// An unresponsive renderer, reported every few seconds, gets one notice that keeps the page:
// waiting (or dismissing it) asks for nothing anew; the page answering again closes it by itself;
// only its reload button, or a real failure meanwhile, loads the editor again.
TEST_F(WebView2PageTest, ABusyPageIsKeptUntilItsUserAsksForItAnew) {
  constexpr auto kBusy = COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE;
  struct Case {
    const char* what;
    std::function<void()> then;          // after three events and one notice
    std::string calls;                   // what the host asked of the runtime meanwhile
    std::optional<MessageRequest> next;  // the notice that follows
  };
  const std::vector<Case> cases = {
      {"wait", [] { ui->answer(cases::kBusyWait); }, "", std::nullopt},
      {"dismissed", [] { ui->answer(std::nullopt); }, "", std::nullopt},
      {"the page answers", [] { pageAnswers(); }, "", std::nullopt},
      {"reload", [] { ui->answer(cases::kBusyReload); }, kStart, std::nullopt},
      {"a real failure",
       [] { processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED); }, "",
       cases::kPageLostNotice},
  };
  ui->hold = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t shown = ui->messages.size();
    const int withdrawn = ui->withdrawn;
    for (int i = 0; i < 3; ++i) processFailed(kBusy);
    pump_until([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_EQ(ui->messages.size(), shown + 1);
    EXPECT_EQ(ui->messages.back(), cases::kPageBusyNotice);
    const std::size_t before = std::string(journal()).size();
    c.then();
    pump_until([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(since(journal(), before), c.calls);
    // Closed by itself when the page answered or was lost; a loss's notice follows it.
    const bool gone = std::string(c.what) == "the page answers" || c.next.has_value();
    EXPECT_EQ(ui->withdrawn, withdrawn + (gone ? 1 : 0));
    EXPECT_EQ(ui->messages.size(), shown + (c.next ? 2 : 1));
    if (c.next) {
      EXPECT_EQ(ui->messages.back(), *c.next);
      ui->answer();
      ASSERT_TRUE(pump_until([&] { return since(journal(), before).ends_with(kStart); }));
    }
    EXPECT_TRUE(ui->open.empty());
    pageAnswers();  // the probes of earlier notices end before the next case
    pump_until([] { return false; }, std::chrono::milliseconds(100));
  }
  ui->hold = false;
  EXPECT_EQ(failure, std::nullopt);
}

// After the browser process ended, the web view is made anew in a new environment once the
// notice is answered and the runtime has said that the process released the profile folder,
// whichever comes first.
TEST_F(WebView2PageTest, AnEndedBrowserGivesANewWebViewOnceItsFolderIsReleased) {
  const std::vector<std::string> anew = {"CreateCoreWebView2EnvironmentWithOptions",
                                         "add BrowserProcessExited",
                                         "CreateCoreWebView2Controller",
                                         "MoveFocus 0",
                                         "AddScriptToExecuteOnDocumentCreated",
                                         kStart};
  ui->hold = true;
  // The runtime does not say in which order the two events come ("not guaranteed"): the folder
  // may be released before the failure is reported.
  // https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2environment5
  enum class Order { FailedReleasedAnswered, FailedAnsweredReleased, ReleasedFailedAnswered };
  for (const Order order : {Order::FailedAnsweredReleased, Order::FailedReleasedAnswered,
                            Order::ReleasedFailedAnswered}) {
    const bool releasedFirst = order != Order::FailedAnsweredReleased;
    const std::size_t before = std::string(journal()).size();
    const std::size_t shown = ui->messages.size();
    if (order == Order::ReleasedFailedAnswered) {
      browserExited(COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND_FAILED);
    }
    processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
    processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);  // the same failure
    if (order == Order::FailedReleasedAnswered) {
      browserExited(COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND_FAILED);
    }
    pump_until([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(ui->messages.size(), shown + 1);
    EXPECT_EQ(since(journal(), before), "Close\n");
    ui->answer();
    if (!releasedFirst) {
      pump_until([] { return false; }, std::chrono::milliseconds(300));
      EXPECT_EQ(since(journal(), before), "Close\n");  // not before the folder is released
      browserExited(COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND_FAILED);
    }
    ASSERT_TRUE(pump_until([&] { return since(journal(), before).ends_with(kStart); }));
    const std::string calls = since(journal(), before);
    std::size_t at = 0;
    for (const std::string& call : anew) {
      const std::size_t found = calls.find(call, at);
      ASSERT_NE(found, std::string::npos) << call << " in\n" << calls;
      at = found + call.size();
    }
    EXPECT_EQ(count_of(calls, "CreateCoreWebView2EnvironmentWithOptions"), 1u) << calls;
  }
  ui->hold = false;
  // The new view answers as the first did; a normal end of a browser later makes nothing anew.
  EXPECT_TRUE(ask("GET", kOrigin + "/index.html", "").starts_with("200 OK\n"));
  const std::size_t before = std::string(journal()).size();
  browserExited(COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND_NORMAL);
  pump_until([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(since(journal(), before), "");
  EXPECT_EQ(failure, std::nullopt);
}

// What host code throws inside the runtime's event handlers ends in the guard: the request is
// answered as failed (no response), the new window is still never made, and the page goes on.
TEST_F(WebView2PageTest, HostCodeThatThrowsInAnEventIsAnsweredAsAFailure) {
  EXPECT_EQ(ask("GET", kOrigin + "/throw", ""), "no response");
  EXPECT_TRUE(ask("GET", kOrigin + "/index.html", "").starts_with("200 OK\n"));
  windowsAsked.clear();
  EXPECT_EQ(newWindow("https://example.test/throw", ""), 10);
  EXPECT_EQ(windowsAsked.size(), 1u);
}

// A controller the runtime cannot make is the window's failure, which ends the start.
TEST_F(WebView2PageTest, AControllerThatCannotBeMadeFailsThePage) {
  failControllers(E_ABORT);
  std::optional<Failure> failed;
  WebView2Page other(
      window, host::main_window_content(host::default_app_builder(), *context, *host, *folders),
      *ui, [&](Failure why) { failed = why; });
  ASSERT_EQ(other.start(), std::nullopt);
  ASSERT_TRUE(pump_until([&] { return failed.has_value(); }));
  ASSERT_TRUE(*failed);
  EXPECT_TRUE(failed->value().starts_with("the WebView2 controller could not be created: "))
      << failed->value();
  failControllers(S_OK);
}

// A second environment over the profile folder with other options than those of the browser that
// runs there cannot be made: the page fails, as any failure while the web view is made. The same
// options (another page of this program) are taken.
TEST_F(WebView2PageTest, AnotherEnvironmentOverTheFolderWithOtherOptionsFailsThePage) {
  for (const std::string_view scheme : {host::kPageScheme, std::string_view("other")}) {
    SCOPED_TRACE(scheme);
    WindowContent content =
        host::main_window_content(host::default_app_builder(), *context, *host, *folders);
    content.scheme = scheme;
    std::optional<Failure> failed;
    const std::size_t before = std::string(journal()).size();
    WebView2Page other(window, std::move(content), *ui, [&](Failure why) { failed = why; });
    ASSERT_EQ(other.start(), std::nullopt);
    if (scheme == host::kPageScheme) {
      ASSERT_TRUE(pump_until([&] { return since(journal(), before).ends_with(kStart); }));
      EXPECT_FALSE(failed.has_value());
      continue;
    }
    ASSERT_TRUE(pump_until([&] { return failed.has_value(); }));
    ASSERT_TRUE(*failed);
    EXPECT_TRUE(failed->value().starts_with("the WebView2 environment could not be created: "))
        << failed->value();
  }
}

// A web view that cannot be made anew after its browser ended fails the page, which ends the
// program as a failure while the window is being made does; a failed addition of the page
// scripts likewise, and the start address is then never asked for.
TEST_F(WebView2PageTest, AWebViewThatCannotBeMadeFailsThePageOnce) {
  struct Case {
    std::function<void()> fail;
    bool browserEnds;
    const char* told;
  };
  const std::vector<Case> cases = {
      {[] { failControllers(E_ABORT); }, true, "the WebView2 controller could not be created: "},
      {[] { failScripts(E_ACCESSDENIED); }, false,
       "the page scripts could not be added to the web view: "},
  };
  for (const Case& c : cases) {
    std::vector<Failure> told;
    WebView2Page other(
        window, host::main_window_content(host::default_app_builder(), *context, *host, *folders),
        *ui, [&](Failure why) { told.push_back(std::move(why)); });
    const std::size_t before = std::string(journal()).size();
    if (!c.browserEnds) c.fail();
    ASSERT_EQ(other.start(), std::nullopt);
    if (c.browserEnds) {
      ASSERT_TRUE(pump_until([&] { return since(journal(), before).ends_with(kStart); }));
      c.fail();
      processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
      browserExited(COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND_FAILED);
    }
    ASSERT_TRUE(pump_until([&] { return !told.empty(); }));
    pump_until([] { return false; }, std::chrono::milliseconds(300));
    failControllers(S_OK);
    failScripts(S_OK);
    ASSERT_EQ(told.size(), 1u);
    ASSERT_TRUE(told.front());
    EXPECT_TRUE(told.front()->starts_with(c.told)) << *told.front();
    if (!c.browserEnds) {
      EXPECT_EQ(since(journal(), before).find(kStart), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace varnello::platform

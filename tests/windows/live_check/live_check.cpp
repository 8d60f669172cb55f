// The live check for a real Windows machine with the WebView2 runtime: the real window over the
// real runtime, with the shipped page and its bridge, checked as a person would check it. Each
// check is one line, "ok - ..." or "not ok - ...", on the output and in the report file.
// Usage: varnello_live_check.exe [report file]   (default: varnello-live-check.txt here)
// Ends with 0 when every check passed, 1 when one failed, 2 when no runtime was found (nothing
// was checked). The check's profile is its own (com.ostrel.varnello.live-check), never the
// program's; the language check launches the check a second time.
#include <windows.h>

#include <WebView2.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "embedded/page_files.h"
#include "host/app_builder.h"
#include "host/context_thread.h"
#include "host/page_host.h"
#include "host/platform/desktop.h"
#include "host/platform/win32/system_error.h"
#include "host/platform/win32/webview2_com.h"
#include "host/platform/win32/wide_text.h"
#include "host/run_application.h"
#include "host/window_settings.h"
#include "tests/windows/live_check/check_page.h"
#include "tests/windows/live_check/system_acts.h"
#include "tests/windows/window_frame.h"

namespace varnello::live_check {
namespace {

constexpr std::string_view kIdentifier = "com.ostrel.varnello.live-check";

// The report: each line on the output and appended to the file.
class Report {
 public:
  explicit Report(std::filesystem::path file) : file_(std::move(file)) {}
  void line(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    std::ofstream(file_, std::ios::app) << text << "\n";
  }
  void check(bool ok, const std::string& what) {
    if (!ok) failed_ = true;
    line((ok ? "ok - " : "not ok - ") + what);
  }
  bool failed() const { return failed_; }

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
  bool failed_ = false;
};

// The installed runtime's version as the shipped loader beside the check finds it.
Checked<std::string> runtime_version() {
  HMODULE loader =
      LoadLibraryExW(L"WebView2Loader.dll", nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
  if (loader == nullptr) {
    return Checked<std::string>::fail("WebView2Loader.dll is not beside the check: " +
                                      platform::system_error_text(GetLastError()));
  }
  auto available = reinterpret_cast<decltype(&GetAvailableCoreWebView2BrowserVersionString)>(
      reinterpret_cast<void*>(
          GetProcAddress(loader, "GetAvailableCoreWebView2BrowserVersionString")));
  LPWSTR text = nullptr;
  const HRESULT result = available ? available(nullptr, &text) : E_NOINTERFACE;
  if (FAILED(result) || text == nullptr) {
    return Checked<std::string>::fail(platform::hresult_text(FAILED(result) ? result : E_FAIL));
  }
  return Checked<std::string>::ok(platform::narrow(platform::take_text(text)).value_or("?"));
}

std::string query_value(const std::string& address, const std::string& name) {
  const std::size_t at = address.find(name + "=");
  if (at == std::string::npos) return "";
  const std::size_t start = at + name.size() + 1;
  std::string value = address.substr(start, address.find('&', start) - start), decoded;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size()) {
      decoded += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += value[i];
    }
  }
  return decoded;
}

platform::PageAnswer text_answer(std::string body, std::string type = "text/plain") {
  return {200,
          {{"Content-Type", std::move(type)}, {"Access-Control-Allow-Origin", "*"}},
          std::move(body)};
}

// One launch of the window, and what the page asks of the check while it runs.
class Launch {
 public:
  Launch(Report& report, std::string phase, std::string readBack)
      : report_(report), phase_(std::move(phase)), readBack_(std::move(readBack)) {}

  // Runs the window until the page's checks are done (or 3 minutes have gone).
  void run() {
    const host::AppBuilder builder = host::default_app_builder();
    const manifest::AppContext context =
        host::build_context_on_thread(embedded::embedded_page_files());
    platform::Desktop desktop;
    if (Failure failure = desktop.connect(context.packageDetails.packageName)) {
      return report_.check(false, "the display: " + *failure);
    }
    const manifest::AppFolders folders = platform::app_folders(kIdentifier);
    host::PageHost host(builder, context, desktop.native_ui(), folders);
    platform::WindowContent content = host::main_window_content(builder, context, host, folders);
    runKey_ = host.run_key();
    content.documentScripts.push_back(check_script(readBack_));
    content.handler = [this, &host](platform::SchemeRequest request, platform::SchemeSink sink) {
      route(host, std::move(request), std::move(sink));
    };
    std::thread deadline([this] { close_after(std::chrono::minutes(3)); });
    const Failure failure = desktop.run([&] {
      return desktop.open_window(host::platform_window(context.settings.windows.front()),
                                 std::move(content));
    });
    close_after(std::chrono::seconds(0));
    deadline.join();
    for (std::thread& act : acts_) act.join();
    if (failure) report_.check(false, "the window opens: " + *failure);
    if (!done_) report_.check(false, "the page's checks came to their end");
  }

  const std::string& chosen_language() const { return language_; }

 private:
  void route(host::PageHost& host, platform::SchemeRequest request, platform::SchemeSink sink) {
    const std::size_t path = request.address.find(kCheckPath);
    if (path == std::string::npos) return serve_page(host, std::move(request), std::move(sink));
    const std::string step = request.address.substr(path + kCheckPath.size());
    // Acts that wait for the page's own work run apart, so the page's thread goes on.
    std::lock_guard<std::mutex> lock(mutex_);
    acts_.emplace_back([this, step, sink = std::move(sink)] { sink(act(step)); });
  }

  // The page's own requests go to the host; which files it answered, and how, is kept.
  void serve_page(host::PageHost& host, platform::SchemeRequest request,
                  platform::SchemeSink sink) {
    std::string address = request.address;
    host.route(std::move(request), [this, address, sink = std::move(sink)](auto answer) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (address.find("/__host__/") == std::string::npos)
          served_[address] = answer ? answer->status : 0;
      }
      sink(std::move(answer));
    });
  }

  platform::PageAnswer act(const std::string& step) {
    const std::string name = step.substr(0, step.find('?'));
    if (name == "frame.html") return text_answer(std::string(frame_page()), "text/html");
    if (name == "foreign.html") return text_answer(foreign_page(runKey_, readBack_), "text/html");
    if (name == "phase") {
      std::lock_guard<std::mutex> lock(mutex_);
      return text_answer(phase_);
    }
    if (name == "report") {
      report_.check(query_value(step, "ok") == "1", query_value(step, "what"));
    } else if (name == "files") {
      report_files();
    } else if (name == "window-frame") {
      report_frame();
    } else if (name == "type") {
      type_letters(query_value(step, "letters"));
    } else if (name == "answer-box") {
      return text_answer(answer_box(L"Varnello").value_or("no box showed"));
    } else if (name == "language") {
      std::lock_guard<std::mutex> lock(mutex_);
      language_ = query_value(step, "label");
    } else if (name == "downloads") {
      return text_answer(in_downloads(platform::widen(query_value(step, "name"))) ? "present"
                                                                                  : "absent");
    } else if (name == "end-renderer") {
      end_renderer();
    } else if (name == "watch-busy") {
      watch_busy();
    } else if (name == "side-buttons") {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        phase_ = "after-side-buttons";
      }
      press_side_buttons(L"Varnello");
    } else if (name == "done") {
      done_ = true;
      close_after(std::chrono::seconds(0));
    }
    return text_answer("");
  }

  // Every page file the editor asked for came from the files stored in the program.
  void report_files() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string list;
    bool all = !served_.empty(), script = false, style = false;
    for (const auto& [address, status] : served_) {
      list += " " + address.substr(address.find("localhost") + 9) + " " + std::to_string(status);
      all = all && status == 200;
      script = script || address.ends_with(".js");
      style = style || address.ends_with(".css");
    }
    report_.check(all && script && style && served_.count("varnello://localhost/index.html"),
                  "the page's files answered from the embedded files:" + list);
  }

  // The window's whole frame inside its monitor's work area (the screen less the taskbar); its
  // inner area 1440 x 900 logical pixels along each axis where that fits, else no smaller than
  // 1100 x 700; maximised where even that does not fit.
  void report_frame() {
    const WindowFrame seen = window_frame(FindWindowW(L"varnello", L"Varnello"));
    const RECT &frame = seen.frame, &inner = seen.inner, &work = seen.work;
    const int dpi = static_cast<int>(seen.dpi);
    const bool zoomed = seen.zoomed;
    auto text = [](const RECT& r) {
      return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
             "," + std::to_string(r.bottom);
    };
    const std::string where = "frame " + text(frame) + ", inner " + text(inner) + " at " +
                              std::to_string(dpi) + " dpi, work area " + text(work) + ", monitor " +
                              text(seen.monitor) + (zoomed ? ", maximised" : "");
    const RECT& whole = zoomed ? inner : frame;
    report_.check(whole.left >= work.left && whole.top >= work.top && whole.right <= work.right &&
                      whole.bottom <= work.bottom,
                  "the window inside the work area: " + where);
    // Along one axis: the inner extent, the frame's and the work area's; the logical sizes.
    auto axis_fits = [dpi](LONG inside, LONG outside, LONG room, int asked, int least) {
      const LONG frameOnly = outside - inside;
      if (MulDiv(asked, dpi, 96) + frameOnly <= room) return inside == MulDiv(asked, dpi, 96);
      return outside == room && inside >= MulDiv(least, dpi, 96);
    };
    const LONG frameX = (frame.right - frame.left) - (inner.right - inner.left);
    const LONG frameY = (frame.bottom - frame.top) - (inner.bottom - inner.top);
    const bool leastFits = MulDiv(1100, dpi, 96) + frameX <= work.right - work.left &&
                           MulDiv(700, dpi, 96) + frameY <= work.bottom - work.top;
    report_.check(
        leastFits ? !zoomed &&
                        axis_fits(inner.right - inner.left, frame.right - frame.left,
                                  work.right - work.left, 1440, 1100) &&
                        axis_fits(inner.bottom - inner.top, frame.bottom - frame.top,
                                  work.bottom - work.top, 900, 700)
                  : zoomed,
        "the window 1440 x 900 inside where it fits, else no smaller than 1100 x 700, else "
        "maximised: " +
            where);
  }

  // As from a task manager: the renderer ends, the user is told, the editor is loaded again.
  void end_renderer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      phase_ = "after-renderer";
    }
    const int ended = end_renderers();
    report_.check(ended > 0, "the web view's renderer ended (" + std::to_string(ended) + ")");
    std::optional<std::string> notice = answer_box(L"Varnello");
    report_.check(notice.has_value(),
                  "the user is told the page stopped: " + notice.value_or("no message box showed"));
  }

  // While the page is busy the user is told it does not answer; once it answers again the notice
  // closes by itself (else it is answered with its default, Wait).
  void watch_busy() {
    std::optional<std::string> notice = wait_for_box(L"Varnello", std::chrono::seconds(30));
    report_.check(
        notice && notice->find("not answering") != std::string::npos,
        "a busy page is told as not answering: " + notice.value_or("no message box showed"));
    if (!notice) return;
    const bool closed = box_gone(L"Varnello", std::chrono::seconds(30));
    report_.check(closed, "the notice closed by itself once the page answered again");
    if (!closed) answer_box(L"Varnello");
  }

  // Closes the window "main" once `after` has gone, unless the run ended first.
  void close_after(std::chrono::steady_clock::duration after) {
    std::unique_lock<std::mutex> lock(mutex_);
    closing_.wait_for(lock, after, [this] { return closed_; });
    closed_ = true;
    closing_.notify_all();
    if (HWND window = FindWindowW(L"varnello", L"Varnello")) PostMessageW(window, WM_CLOSE, 0, 0);
  }

  Report& report_;
  std::string phase_;
  std::string readBack_;
  std::string runKey_;
  std::string language_;
  std::mutex mutex_;
  std::condition_variable closing_;
  bool closed_ = false;
  std::atomic<bool> done_{false};
  std::map<std::string, int> served_;
  std::vector<std::thread> acts_;
};

// A second launch of this program for the language, which must show the one chosen first.
bool launch_again(const std::wstring& reportFile, const std::string& language) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) + L"\" \"" + reportFile + L"\" --second \"" +
                      platform::widen(language) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code == 0;
}

}  // namespace
}  // namespace varnello::live_check

int wmain(int argc, wchar_t** argv) {
  using namespace varnello;
  const std::wstring reportFile = argc > 1 ? argv[1] : L"varnello-live-check.txt";
  const bool second = argc > 3 && std::wstring(argv[2]) == L"--second";
  if (!second) std::filesystem::remove(reportFile);
  live_check::Report report(reportFile);
  if (!second) {
    Checked<std::string> version = live_check::runtime_version();
    if (!version) {
      report.line("no WebView2 runtime was found (" + version.error() + "): nothing was checked");
      return 2;
    }
    report.line("# WebView2 runtime " + *version);
    // The first launch begins with a profile of its own that holds nothing yet.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(platform::widen(
                                    platform::app_folders(live_check::kIdentifier).localData)) /
                                    "EBWebView",
                                ignored);
  }
  const std::filesystem::path readBack =
      std::filesystem::temp_directory_path() / "varnello-live-check-read.txt";
  std::ofstream(readBack, std::ios::binary) << live_check::kReadBackText;
  live_check::Launch launch(report,
                            second ? "second:" + platform::narrow(argv[3]).value_or("") : "first",
                            platform::narrow(readBack.generic_wstring()).value_or(""));
  launch.run();
  if (!second) {
    report.check(live_check::launch_again(reportFile, launch.chosen_language()),
                 "the second launch passed its checks");
    report.line(report.failed() ? "# some checks failed" : "# every check passed");
  }
  return report.failed() ? 1 : 0;
}

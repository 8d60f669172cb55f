// The bench page's timings (bench/edit/measure.ts) in the real window: the host's own start-up
// pieces show the page of build/bench-page (embedded like the shipped page) in the window "main"
// through the page protocol, with the page bridge and the services' scripts, and one more
// document script that runs the page's measurePage once it has loaded. The host's services run
// as in the program, over a desktop whose open dialog answers with the path that the page posted
// to "/__bench__/open" and whose message boxes answer OK, so the import reads the file through
// the host's own command. The page posts the result to an address of its own origin that this
// program answers itself; the program prints it and exits.
// Usage: page_window <rounds as JSON>   (under a display; exit 1 with a text on the error stream
// when the page fails or sends nothing within kLimitSeconds)
#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "host/app_builder.h"
#include "host/context_thread.h"
#include "host/page_host.h"
#include "host/page_protocol.h"
#include "host/platform/desktop.h"
#include "host/run_application.h"
#include "host/window_settings.h"

namespace {

using namespace varnello;

constexpr unsigned kLimitSeconds = 600;
const std::string kBench = std::string(host::kPageOrigin) + "/__bench__/";

// Times the page once its code has run (its core loads in a top-level await), then posts the
// times as JSON, or the error's text; the rounds follow as the argument of the call.
constexpr std::string_view kDriver = R"((function start(rounds) {
  if (!window.measurePage) return setTimeout(start, 10, rounds);
  const post = (path, body) => fetch(path, { method: 'POST', body });
  window.measurePage(rounds).then(
    (times) => post('/__bench__/result', JSON.stringify(times)),
    (error) => post('/__bench__/failure', error + ' ' + error.stack),
  );
}))";

// The desktop's dialogs as a user who picks the file named beforehand and presses OK.
class AnsweringUi : public platform::NativeUi {
 public:
  void answer_open_with(std::string path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
  }

  void showFileDialog(platform::FileDialogRequest,
                      std::function<void(std::optional<std::vector<std::string>>)> done) override {
    std::lock_guard lock(mutex_);
    done(std::vector<std::string>{path_});
  }

  platform::Withdraw showMessage(platform::MessageRequest request,
                                 std::function<void(std::optional<std::size_t>)> done) override {
    const auto ok = std::ranges::find(request.buttons, "OK");
    done(ok == request.buttons.end() ? std::nullopt
                                     : std::optional<std::size_t>(ok - request.buttons.begin()));
    return [] {};
  }

  std::optional<std::string> openUri(const std::string&) override {
    return "the bench opens no address";
  }

 private:
  std::mutex mutex_;
  std::string path_;
};

// What the run ended with: the page's report, or why there is none.
struct Outcome {
  bool measured = false;
  std::string text = "the window closed without a result";
};

// Answers the page's posts to kBench: the path for the next open dialog, and the report, which
// ends the loop; every other request goes to the host as in the real window.
platform::SchemeHandler bench_handler(host::PageHost& host, AnsweringUi& ui, Outcome& outcome) {
  return [&host, &ui, &outcome](platform::SchemeRequest request, platform::SchemeSink sink) {
    if (!request.address.starts_with(kBench)) {
      host.route(std::move(request), std::move(sink));
      return;
    }
    const std::string_view what = std::string_view(request.address).substr(kBench.size());
    const bool open = what == "open";
    if (open) {
      ui.answer_open_with(request.body);
    } else {
      outcome.measured = what == "result";
      outcome.text = outcome.measured ? request.body : "the page failed: " + request.body;
    }
    sink(platform::PageAnswer{204, {{"Content-Type", "text/plain"}}, ""});
    if (!open) gtk_main_quit();
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page_window <rounds as JSON>\n");
    return 2;
  }
  const host::AppBuilder builder = host::default_app_builder();
  const manifest::AppContext context =
      host::build_context_on_thread(embedded::embedded_page_files());
  platform::Desktop desktop;
  if (Failure failure = desktop.connect(context.packageDetails.packageName)) {
    std::fprintf(stderr, "page_window: %s\n", failure->c_str());
    return 1;
  }
  const manifest::AppFolders folders = platform::app_folders(context.settings.identifier);
  AnsweringUi ui;
  host::PageHost host(builder, context, ui, folders);
  Outcome outcome;
  g_timeout_add_seconds(
      kLimitSeconds,
      [](gpointer data) {
        static_cast<Outcome*>(data)->text =
            "no result within " + std::to_string(kLimitSeconds) + " s";
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      &outcome);
  Failure failure = desktop.run([&]() -> Failure {
    platform::WindowContent content = host::main_window_content(builder, context, host, folders);
    content.handler = bench_handler(host, ui, outcome);
    // The bench's own posts carry text (a path, a report), which the web view hands over whole.
    content.takesBody = [&host](const platform::SchemeRequest& head) {
      return head.address.starts_with(kBench) || host.takes_body(head);
    };
    content.documentScripts.push_back(std::string(kDriver) + "(" + argv[1] + ");");
    return desktop.open_window(host::platform_window(context.settings.windows.front()),
                               std::move(content));
  });
  if (failure) outcome.text = *failure;
  if (!outcome.measured) {
    std::fprintf(stderr, "page_window: %s\n", outcome.text.c_str());
    return 1;
  }
  std::printf("%s\n", outcome.text.c_str());
  return 0;
}

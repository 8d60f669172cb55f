// Edit latency of the bench page in the real window: the host's own start-up pieces show the page
// of build/bench-page (embedded like the shipped page) in the window "main" through the page
// protocol, with the page bridge and the services' scripts, and one more document script that
// runs the page's measureEdits once it has loaded. The page posts the result to an address of its
// own origin that this program answers itself; the program prints it and exits.
// Usage: edit_window <rounds>   (under a display; exit 1 with a text on the error stream when the
// page fails or sends nothing within kLimitSeconds)
#include <glib.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/app_builder.h"
#include "host/context_thread.h"
#include "host/page_host.h"
#include "host/page_protocol.h"
#include "host/platform/desktop.h"
#include "host/run_application.h"

namespace {

using namespace varnello;

constexpr unsigned kLimitSeconds = 120;
const std::string kResult = std::string(host::kPageOrigin) + "/__bench__/result";
const std::string kFailure = std::string(host::kPageOrigin) + "/__bench__/failure";

// Times the edits once the page's code has run (its core loads in a top-level await), then posts
// the times as JSON, or the error's text; the rounds follow as the argument of the call.
constexpr std::string_view kDriver = R"((function start(rounds) {
  if (!window.measureEdits) return setTimeout(start, 10, rounds);
  const post = (path, body) => fetch(path, { method: 'POST', body });
  window.measureEdits(rounds).then(
    (times) => post('/__bench__/result', JSON.stringify(times)),
    (error) => post('/__bench__/failure', error + ' ' + error.stack),
  );
}))";

// What the run ended with: the page's report, or why there is none.
struct Outcome {
  bool measured = false;
  std::string text = "the window closed without a result";
};

// Answers the page's report on its two addresses and ends the loop; every other request goes to
// the host as in the real window.
platform::SchemeHandler reporting_handler(host::PageHost& host, Outcome& outcome) {
  return [&host, &outcome](host::SchemeRequest request, host::SchemeSink sink) {
    if (request.address != kResult && request.address != kFailure) {
      host.route(std::move(request), std::move(sink));
      return;
    }
    outcome.measured = request.address == kResult;
    outcome.text = outcome.measured ? request.body : "the page failed: " + request.body;
    sink(host::PageAnswer{204, {{"Content-Type", "text/plain"}}, ""});
    gtk_main_quit();
  };
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc == 2 ? std::atoi(argv[1]) : 0;
  if (rounds <= 0) {
    std::fprintf(stderr, "usage: edit_window <rounds>\n");
    return 2;
  }
  const host::AppBuilder builder = host::default_app_builder();
  const manifest::AppContext context = host::build_context_on_thread(host::embedded_page_files());
  platform::Desktop desktop;
  if (platform::Failure failure = desktop.connect(context.packageDetails.packageName)) {
    std::fprintf(stderr, "edit_window: %s\n", failure->c_str());
    return 1;
  }
  const manifest::AppFolders folders = platform::app_folders(context.settings.identifier);
  host::PageHost host(context, desktop.native_ui(), folders);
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
  platform::Failure failure = desktop.run([&]() -> platform::Failure {
    platform::WindowContent content = host::main_window_content(builder, context, host, folders);
    content.handler = reporting_handler(host, outcome);
    content.documentScripts.push_back(std::string(kDriver) + "(" + std::to_string(rounds) + ");");
    return desktop.open_window(context.settings.windows.front(), std::move(content));
  });
  if (failure) outcome.text = *failure;
  if (!outcome.measured) {
    std::fprintf(stderr, "edit_window: %s\n", outcome.text.c_str());
    return 1;
  }
  std::printf("%s\n", outcome.text.c_str());
  return 0;
}

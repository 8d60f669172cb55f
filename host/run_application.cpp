#include "host/run_application.h"

#include <cstdio>
#include <string>

#include "host/app_builder.h"
#include "host/byte_budget.h"
#include "host/commands/invoke_request.h"
#include "host/context_thread.h"
#include "host/fatal.h"
#include "host/page_host.h"
#include "host/page_protocol.h"
#include "host/platform/desktop.h"
#include "host/platform/files.h"
#include "host/platform/page_lost.h"
#include "host/request_body.h"
#include "host/services/file_paths.h"
#include "host/utf8.h"
#include "host/window_settings.h"

namespace varnello::host {
namespace {

// The page bridge with this run's key first, then the services' scripts in registration order.
std::vector<std::string> document_scripts(const AppBuilder& builder, const PageHost& host) {
  std::vector<std::string> scripts{host_bridge_script(host.run_key())};
  for (std::string_view script : builder.page_scripts()) scripts.emplace_back(script);
  return scripts;
}

// Puts back what writes in place that were killed left kept; one that cannot be put back stays,
// told on the error stream, and the start goes on.
void restore_kept_contents(const manifest::AppFolders& folders) {
  for (const platform::KeptBackup& kept : platform::restore_backups(backup_folder(folders))) {
    std::fprintf(stderr, "varnello: the old content of %s, kept in %s, could not be put back: %s\n",
                 kept.file.empty() ? "a file" : kept.file.c_str(), kept.backup.c_str(),
                 kept.reason.c_str());
  }
}

}  // namespace

platform::WindowContent main_window_content(const AppBuilder& builder,
                                            const manifest::AppContext& context, PageHost& host,
                                            const manifest::AppFolders& folders) {
  return {
      .scheme = kPageScheme,
      .startAddress =
          std::string(kPageOrigin) + "/" + std::string(context.settings.windows.front().url),
      .handler =
          [&host](platform::SchemeRequest request, platform::SchemeSink sink) {
            host.route(std::move(request), std::move(sink));
          },
      .takesBody = [&host](const platform::SchemeRequest& head) { return host.takes_body(head); },
      .readBody = [budget = host.budget()](
                      const platform::ReadPiece& read) { return read_request_body(budget, read); },
      .mostBody = host.budget().most(),
      .documentScripts = document_scripts(builder, host),
      .scriptOrigin = std::string(kPageOrigin),
      .profileFolder = utf8_path(folders.localData) / "EBWebView",
      .icon = context.defaultWindowIcon,
      .openNewWindow =
          [&host](std::string address, std::string documentAddress) {
            host.open_new_window(std::move(address), std::move(documentAddress));
          },
      .pageLostNotice = platform::page_lost_notice(context.settings.productName),
      .pageBusyNotice = platform::page_busy_notice(context.settings.productName),
  };
}

int run_application() {
  // The services in registration order, then the context on its own thread.
  const AppBuilder builder = default_app_builder();
  const manifest::AppContext context = build_context_on_thread(embedded::embedded_page_files());
  // Building: the display connection, the services and the command channel; running: the loop,
  // which opens the window when ready.
  platform::Desktop desktop;
  if (Failure failure = desktop.connect(context.packageDetails.packageName)) {
    return report_startup_failure("error while running Varnello: " + *failure);
  }
  const manifest::AppFolders folders = platform::app_folders(context.settings.identifier);
  restore_kept_contents(folders);
  PageHost host(builder, context, desktop.native_ui(), folders);
  // The window "main" as the configuration describes it, its scheme served by `host`; a window
  // that cannot be made, then or once it has begun, ends the loop.
  if (Failure failure = desktop.run([&] {
        return desktop.open_window(platform_window(context.settings.windows.front()),
                                   main_window_content(builder, context, host, folders));
      })) {
    return report_failure("Failed to setup app: " + *failure);
  }
  return 0;
}

}  // namespace varnello::host

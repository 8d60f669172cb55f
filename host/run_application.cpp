#include "host/run_application.h"

#include <cstdlib>
#include <string>

#include "host/app_builder.h"
#include "host/context_thread.h"
#include "host/fatal.h"
#include "host/page_protocol.h"
#include "host/platform/desktop.h"

namespace varnello::host {
namespace {

// The profile folder of the web view: "EBWebView" in the application's local-data folder.
std::filesystem::path web_view_profile(const manifest::AppSettings& settings) {
  return platform::user_local_data_folder() / settings.identifier / "EBWebView";
}

// Creates the window "main" as the configuration describes it, serving the page files.
platform::Failure open_main_window(platform::Desktop& desktop, const AppBuilder& builder,
                                   const manifest::AppContext& context) {
  const manifest::WindowSettings& window = context.settings.windows.front();
  const PageFiles files = context.pageFiles;
  platform::WindowContent content{
      .scheme = kPageScheme,
      .startAddress = std::string(kPageOrigin) + "/" + std::string(window.url),
      .answer = [files](std::string_view address) { return answer_page_request(files, address); },
      .documentScripts = builder.page_scripts(),
      .profileFolder = web_view_profile(context.settings),
      .icon = context.defaultWindowIcon ? &*context.defaultWindowIcon : nullptr,
  };
  if (platform::Failure failure = desktop.open_window(window, std::move(content))) {
    return "Failed to setup app: " + *failure;
  }
  return std::nullopt;
}

}  // namespace

void run_application() {
  // The services in registration order, then the context on its own thread.
  const AppBuilder builder = default_app_builder();
  const manifest::AppContext context = build_context_on_thread(embedded_page_files());
  // Building: the display connection; running: the loop, which opens the window when ready.
  platform::Desktop desktop;
  if (platform::Failure failure = desktop.connect(context.packageDetails.packageName)) {
    fail_startup("error while running Varnello: " + *failure);
  }
  if (platform::Failure failure =
          desktop.run([&] { return open_main_window(desktop, builder, context); })) {
    end_with_failure(*failure);
  }
  std::exit(0);
}

}  // namespace varnello::host

#include "host/page_host.h"

#include <atomic>
#include <memory>

namespace varnello::host {
namespace {

constexpr std::size_t kWorkers = 4;

}  // namespace

PageHost::PageHost(const manifest::AppContext& context, NativeUi& ui, manifest::AppFolders folders)
    : files_(context.pageFiles),
      dialog_(ui, picked_, std::string(context.settings.productName)),
      files_service_(std::move(folders), picked_),
      opener_(ui),
      channel_(context.accessList, make_run_key(), std::string(kPageOrigin),
               std::string(context.settings.windows.front().label)),
      runner_(kWorkers) {
  channel_.addService(dialog_);
  channel_.addService(files_service_);
  channel_.addService(opener_);
}

void PageHost::route(SchemeRequest request, SchemeSink sink) {
  if (std::optional<CommandRequest> command = command_request(request)) {
    runner_.post([this, command = std::move(*command), sink = std::move(sink)] {
      answer_command(command, sink);
    });
    return;
  }
  runner_.post([this, address = std::move(request.address), sink = std::move(sink)] {
    try {
      sink(answer_page_request(files_, address));
    } catch (const std::exception&) {
      sink(std::nullopt);
    }
  });
}

// The one guard between a command and the worker: whatever the command throws becomes its error
// answer, unless it has answered already.
void PageHost::answer_command(const CommandRequest& command, const SchemeSink& sink) const {
  auto answered = std::make_shared<std::atomic<bool>>(false);
  Reply reply = [sink, answered](CommandAnswer answer) {
    if (!answered->exchange(true)) sink(command_response(answer));
  };
  try {
    if (!channel_.handle(command, reply) && !answered->exchange(true)) sink(std::nullopt);
  } catch (const std::exception& error) {
    reply(CommandAnswer::error(std::string("host command failed: ") + error.what()));
  }
}

}  // namespace varnello::host

#include "host/page_host.h"

#include <memory>

namespace varnello::host {
namespace {

// Commands may block (a slow file): each gets a thread of its own while fewer
// than kMostCommandThreads run. Page files are answered from memory on threads of their own, so no
// command ever delays them.
constexpr std::size_t kCommandThreads = 4;
constexpr std::size_t kMostCommandThreads = 64;
constexpr std::size_t kPageFileThreads = 2;

}  // namespace

PageHost::PageHost(const AppBuilder& builder, const manifest::AppContext& context,
                   platform::NativeUi& ui, manifest::AppFolders folders)
    : files_(context.pageFiles),
      services_(ui, std::move(folders), std::string(context.settings.productName)),
      channel_(context.accessList, builder.services(), services_, make_run_key(),
               std::string(kPageOrigin), std::string(context.settings.windows.front().label)),
      commands_(kCommandThreads, kMostCommandThreads),
      pages_(kPageFileThreads, kPageFileThreads) {}

PageHost::~PageHost() {
  closed_ = true;
  services_.budget.close();
}

bool PageHost::takes_body(const platform::SchemeRequest& head) const {
  const std::optional<CommandRequest> command = command_request(head);
  return command && channel_.takes_body(*command);
}

void PageHost::route(platform::SchemeRequest request, platform::SchemeSink sink) {
  // The body, which may be large, moves on to the worker and is never copied on this thread.
  std::string body = std::move(request.body);
  if (std::optional<CommandRequest> command = command_request(request)) {
    // A body that the platform could not hand on whole is refused: no command acts on part of one.
    if (!request.bodyRefused.empty()) {
      return sink(command_response(CommandAnswer::error(std::move(request.bodyRefused))));
    }
    command->body = std::move(body);
    command->held = std::move(request.held);
    commands_.post([this, command = std::move(*command), sink = std::move(sink)] {
      answer_command(command, sink);
    });
    return;
  }
  pages_.post([this, address = std::move(request.address), sink = std::move(sink)] {
    try {
      sink(answer_page_request(files_, address));
    } catch (const std::exception&) {
      sink(std::nullopt);
    }
  });
}

void PageHost::open_new_window(std::string address, std::string documentAddress) {
  commands_.post([this, address = std::move(address), document = std::move(documentAddress)] {
    try {
      if (auto scopes = channel_.admit(kOpenUrlCommand, document)) {
        services_.opener.open_url(address, std::nullopt, *scopes);
      }
    } catch (const std::exception&) {
      // Not reported, as a link of the opener's page script is not: nothing waits for it.
    }
  });
}

// The one guard between a command and the worker: whatever the command throws becomes its error
// answer, unless it has answered already.
void PageHost::answer_command(const CommandRequest& command,
                              const platform::SchemeSink& sink) const {
  if (closed_) return;
  auto answered = std::make_shared<std::atomic<bool>>(false);
  Reply reply = [sink, answered](CommandAnswer answer) {
    if (!answered->exchange(true)) sink(command_response(std::move(answer)));
  };
  try {
    if (!channel_.handle(command, reply) && !answered->exchange(true)) sink(std::nullopt);
  } catch (const std::exception& error) {
    reply(CommandAnswer::error(std::string("host command failed: ") + error.what()));
  }
}

}  // namespace varnello::host

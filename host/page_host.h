// What serves the window's page: the page files, the three native services and the command
// channel over them, and the workers that answer every request of the page protocol's scheme.
#pragma once

#include <atomic>
#include <optional>

#include "host/app_builder.h"
#include "host/commands/channel.h"
#include "host/commands/invoke_request.h"
#include "host/commands/task_runner.h"
#include "host/page_protocol.h"
#include "host/services/services.h"
#include "manifest/app_context.h"

namespace varnello::host {

class PageHost {
 public:
  // `context` and `ui` must outlive the host. The channel carries the commands of `builder`'s
  // services and admits documents of kPageOrigin shown in the context's window.
  PageHost(const AppBuilder& builder, const manifest::AppContext& context, platform::NativeUi& ui,
           manifest::AppFolders folders);
  // Once the loop has ended: closes the budget, so that no worker waits for room that only the
  // ended loop would give back, and joins the workers; a command that had not begun by then is
  // dropped unanswered (a write never begun leaves its file as it was).
  ~PageHost();
  PageHost(const PageHost&) = delete;
  PageHost& operator=(const PageHost&) = delete;

  // The bytes that the page's answers and the commands' bodies hold.
  const ByteBudget& budget() const { return services_.budget; }

  // The key that the page bridge of this run presents.
  const std::string& run_key() const { return channel_.runKey(); }

  // Whether the request that `head` begins is a command of this run's key with a body of the
  // bridge's kinds, the one kind of request whose body the host reads; every other is answered
  // without it.
  bool takes_body(const platform::SchemeRequest& head) const;

  // Returns at once; a worker answers through `sink` exactly once: a command through the
  // channel (none for a wrong key), any other request from the page files. Page files have
  // workers of their own: no command, however slow, delays them.
  void route(platform::SchemeRequest request, platform::SchemeSink sink);

  // A new window that the document at `documentAddress` asked for. The window opens none: the
  // address goes to the link opener, admitted and scoped as kOpenUrlCommand from that document
  // would be, so the default handler gets what the opener admits and nothing else opens. Returns
  // at once; the outcome is not reported, as for the links of the opener's page script.
  void open_new_window(std::string address, std::string documentAddress);

 private:
  void answer_command(const CommandRequest& command, const platform::SchemeSink& sink) const;

  embedded::PageFiles files_;
  Services services_;
  CommandChannel channel_;
  std::atomic<bool> closed_ = false;
  // Last, so that their threads are joined before anything they use goes.
  TaskRunner commands_;
  TaskRunner pages_;
};

}  // namespace varnello::host

// The command channel: checks the per-run key, admits the command, finds its row, checks its
// arguments and hands them to its handler.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/commands/command.h"
#include "host/commands/command_table.h"
#include "manifest/access_list.h"

namespace varnello::host {

class CommandChannel {
 public:
  // The commands of `services` (whose rows must outlive the channel, as the table's do) work on
  // `state`. `pageOrigin` is the origin of the application's own page protocol, such as
  // "varnello://localhost"; documents from anywhere else are refused every command.
  CommandChannel(const manifest::AccessList& access, std::span<const ServiceRow> services,
                 Services& state, std::string runKey, std::string pageOrigin,
                 std::string windowLabel);

  // Answers through `reply` exactly once, except for a request with a wrong key, which is
  // dropped with one line on the error stream; returns false then.
  bool handle(const CommandRequest& request, Reply reply) const;

  // The scopes with which the document at `pageUrl` may call `identifier`, or the page's text
  // of the refusal.
  Checked<std::vector<const manifest::Scope*>> admit(std::string_view identifier,
                                                     const std::string& pageUrl) const;

  const std::string& runKey() const { return runKey_; }

  // Whether the body of `request` is read: a command of this run's key whose body is of a kind
  // that the bridge sends. Every other request is handled without its body, and such a command is
  // refused.
  bool takes_body(const CommandRequest& request) const;

 private:
  // Whether `key` is this run's key; compared in constant time.
  bool holdsKey(const std::string& key) const;

  // Hands the call to its row's handler, or fails with the page's text and answers nothing.
  Failure dispatch(const CommandRequest& request, const Reply& reply) const;

  const manifest::AccessList& access_;
  std::map<std::string_view, const CommandRow*, std::less<>> rows_;  // by identifier
  Services& state_;
  std::string runKey_;
  std::string pageOrigin_;
  std::string windowLabel_;
};

// A fresh unguessable key for one run: 32 bytes from the system's random source, in hex. In a
// file of its own, so that a test's program can link a key of its own in its place.
std::string make_run_key();

}  // namespace varnello::host

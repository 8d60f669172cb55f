#include "host/commands/channel.h"

#include <cstdio>

#include "host/commands/invoke_request.h"
#include "host/page_protocol.h"

namespace varnello::host {

namespace {

// Compares without stopping at the first difference, so timing tells nothing of the key.
bool sameKey(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

CommandChannel::CommandChannel(const manifest::AccessList& access,
                               std::span<const ServiceRow> services, Services& state,
                               std::string runKey, std::string pageOrigin, std::string windowLabel)
    : access_(access),
      state_(state),
      runKey_(std::move(runKey)),
      pageOrigin_(std::move(pageOrigin)),
      windowLabel_(std::move(windowLabel)) {
  for (const ServiceRow& service : services) {
    for (const CommandRow& row : service.commands) rows_.emplace(row.identifier, &row);
  }
}

Checked<std::vector<const manifest::Scope*>> CommandChannel::admit(
    std::string_view identifier, const std::string& pageUrl) const {
  using Result = Checked<std::vector<const manifest::Scope*>>;
  const manifest::Origin origin =
      is_of_origin(pageUrl, pageOrigin_) ? manifest::Origin::Local : manifest::Origin::Remote;
  manifest::Admission admission =
      manifest::admit_command(access_, identifier, {windowLabel_, "", origin});
  if (!admission.admitted) return Result::fail(std::move(admission.error));
  return Result::ok(std::move(admission.scopes));
}

bool CommandChannel::holdsKey(const std::string& key) const {
  return sameKey(key, runKey_);
}

bool CommandChannel::takes_body(const CommandRequest& request) const {
  return holdsKey(request.key) && carries_bridge_body(request);
}

bool CommandChannel::handle(const CommandRequest& request, Reply reply) const {
  if (!holdsKey(request.key)) {
    std::fprintf(stderr, "varnello: dropped a page command with a wrong key\n");
    return false;
  }
  if (Failure refused = dispatch(request, reply)) reply(CommandAnswer::error(std::move(*refused)));
  return true;
}

Failure CommandChannel::dispatch(const CommandRequest& request, const Reply& reply) const {
  if (!carries_bridge_body(request)) {
    return "unexpected invoke body of content type \"" + request.contentType + "\"";
  }
  Checked<std::vector<const manifest::Scope*>> scopes = admit(request.identifier, request.pageUrl);
  if (!scopes) return std::move(scopes.error());
  auto found = rows_.find(request.identifier);
  if (found == rows_.end()) {
    return "Command " + std::string(manifest::split_command(request.identifier).command) +
           " not found";
  }
  const CommandRow& row = *found->second;
  Checked<CheckedArgs> args = CheckedArgs::check(row.args, row.form, row.name(), request);
  if (!args) return std::move(args.error());
  row.handler(state_, {row, *args, request, *scopes, reply});
  return std::nullopt;
}

}  // namespace varnello::host

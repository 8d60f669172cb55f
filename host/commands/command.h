// One page command as the host receives it, and the answer it sends back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace varnello::host {

struct CommandRequest {
  std::string identifier;                      // "plugin:<service>|<command>"
  std::string key;                             // the per-run key that the page's bridge presents
  std::string contentType;                     // "application/json" for named arguments, else raw
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;                            // JSON text of the named arguments, or raw bytes
  std::string pageUrl;                         // address of the document that sent it
  std::shared_ptr<const void> held;  // the body's room in the page's byte budget, until it goes
};

struct CommandAnswer {
  enum class Kind { Json, Raw, Error };
  Kind kind = Kind::Json;
  std::string payload;               // JSON text, raw bytes, or the error text
  std::shared_ptr<const void> held;  // the payload's room in the page's byte budget, if it has any

  static CommandAnswer json(std::string text) { return {Kind::Json, std::move(text), {}}; }
  static CommandAnswer null() { return {Kind::Json, "null", {}}; }
  static CommandAnswer raw(std::string bytes) { return {Kind::Raw, std::move(bytes), {}}; }
  static CommandAnswer error(std::string text) { return {Kind::Error, std::move(text), {}}; }
};

// Settles one command; called exactly once, from any thread.
using Reply = std::function<void(CommandAnswer)>;

}  // namespace varnello::host

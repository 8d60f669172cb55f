// A request on the page protocol's scheme as the platform hands it to the host, and the answer
// that goes back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/platform/failure.h"

namespace varnello::platform {

struct SchemeRequest {
  std::string address;                         // the whole address
  std::string method;                          // "GET", "POST", ...
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string documentAddress;  // origin or address of the document that sent it
  std::string bodyRefused;  // why the body was not handed on (too large, unreadable); "" if it was
  std::shared_ptr<const void> held;  // the body's room in the page's byte budget, kept with it
};

// Fills `into` with up to `size` of a request body's next bytes: how many, 0 at its end, nothing
// when the body cannot be read.
using ReadPiece = std::function<std::optional<std::size_t>(char* into, std::size_t size)>;

// A request's body as read whole, with its room in the page's byte budget.
struct Body {
  std::string bytes;
  std::shared_ptr<const void> held;
};

struct PageAnswer {
  int status;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
  std::string body;
  std::shared_ptr<const void> held;  // the body's room in the page's byte budget, kept with it
};

// Receives one request's answer, from any thread; none closes the request without an answer.
using SchemeSink = std::function<void(std::optional<PageAnswer>)>;

}  // namespace varnello::platform

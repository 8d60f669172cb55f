#include "host/request_body.h"

#include <algorithm>
#include <string>

namespace varnello::host {
namespace {

constexpr std::size_t kPiece = std::size_t{64} << 10;

using Result = Checked<platform::Body>;

Result unreadable() {
  return Result::fail("the request's body could not be read");
}

// Reads into `into` until `size` bytes are there or the body ends: how many.
std::optional<std::size_t> fill(const platform::ReadPiece& read, char* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::optional<std::size_t> got = read(into + done, size - done);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    done += *got;
  }
  return done;
}

}  // namespace

Checked<platform::Body> read_request_body(const ByteBudget& budget,
                                          const platform::ReadPiece& read) {
  const std::uint64_t most = budget.most();
  const auto tooLarge = [most] {
    return Result::fail("the request's body is more than " + std::to_string(most >> 20) + " MiB");
  };
  std::string bytes(kPiece, '\0');
  const std::optional<std::size_t> first = fill(read, bytes.data(), kPiece);
  if (!first) return unreadable();
  std::uint64_t size = *first;
  if (size > most) return tooLarge();
  const bool whole = size < kPiece;
  Checked<ByteBudget::Hold> room = budget.hold(whole ? size : most);
  if (!room) return Result::fail(std::move(room.error()));
  if (!whole) {
    // Pages reserved and never written take no memory.
    bytes.reserve(most + 1);
    while (size <= most) {
      const std::size_t ask =
          static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, most + 1 - size));
      bytes.resize(size + ask);
      const std::optional<std::size_t> got = read(bytes.data() + size, ask);
      if (!got) return unreadable();
      if (*got == 0) break;
      size += *got;
    }
    if (size > most) return tooLarge();
    (*room)->keep(size);
  }
  bytes.resize(size);
  return Result::ok({std::move(bytes), std::move(*room)});
}

}  // namespace varnello::host

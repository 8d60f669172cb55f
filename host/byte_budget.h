// The bytes that the host holds for the page at once: the bodies of answers on their way to the
// web view, and the bodies of requests until their commands end. What does not fit waits until
// enough has gone; once the budget is closed, nothing waits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "host/platform/failure.h"

namespace varnello::host {

class ByteBudget {
 public:
  class Room;
  // Held bytes stay taken while the hold, or a copy of it, lives; from any thread.
  using Hold = std::shared_ptr<Room>;

  // `total` bytes at once, of which one hold takes at most `most` (no more than `total`), so that
  // small holds go on beside the largest. Given `resident`, the bytes that the process holds in
  // RAM, an answer's hold of more than kSmallHold also waits while the process holds more than
  // `total` beyond what it held when the budget was made: the copies of answers that the web view
  // keeps until the page's process has taken them in count too. Copies share the budget.
  ByteBudget(std::uint64_t total, std::uint64_t most,
             std::function<std::uint64_t()> resident = nullptr);

  static constexpr std::uint64_t kSmallHold = std::uint64_t{1} << 20;

  std::uint64_t most() const;

  // Waits until `bytes` fit beside the bytes held, then holds them. Fails at once, with "more than
  // N MiB", when `bytes` are more than one hold may take, and with "the window has closed" once
  // the budget is closed, also while it waits.
  Checked<Hold> hold(std::uint64_t bytes) const;
  // As hold, for an answer's body, whose copy the web view keeps beyond the hold.
  Checked<Hold> hold_answer(std::uint64_t bytes) const;

  // Wakes every wait and refuses every later hold; what is held stays held until it goes.
  void close() const;

 private:
  Checked<Hold> take(std::uint64_t bytes, bool answer) const;

  struct State;
  std::shared_ptr<State> state_;
};

// Bytes held in a budget, given back when it goes.
class ByteBudget::Room {
 public:
  Room(std::shared_ptr<State> state, std::uint64_t bytes);
  ~Room();
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  // Gives back at once what is held beyond `bytes`.
  void keep(std::uint64_t bytes);

 private:
  std::shared_ptr<State> state_;
  std::uint64_t bytes_;
};

// A budget for the page of one window: 320 MiB at once, at most 256 MiB for one hold.
ByteBudget page_byte_budget();

}  // namespace varnello::host

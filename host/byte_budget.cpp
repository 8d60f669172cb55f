#include "host/byte_budget.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "host/platform/memory.h"

namespace varnello::host {

struct ByteBudget::State {
  std::uint64_t total;
  std::uint64_t most;
  std::function<std::uint64_t()> resident;
  std::uint64_t start = 0;  // what the process held when the budget was made
  std::uint64_t held = 0;
  bool closed = false;
  std::mutex lock;
  std::condition_variable freed;

  void give_back(std::uint64_t bytes) {
    {
      std::lock_guard<std::mutex> released(lock);
      held -= bytes;
    }
    freed.notify_all();
  }
};

ByteBudget::ByteBudget(std::uint64_t total, std::uint64_t most,
                       std::function<std::uint64_t()> resident)
    : state_(std::make_shared<State>()) {
  state_->total = total;
  state_->most = std::min(most, total);
  state_->resident = std::move(resident);
  if (state_->resident) state_->start = state_->resident();
}

std::uint64_t ByteBudget::most() const {
  return state_->most;
}

Checked<ByteBudget::Hold> ByteBudget::hold(std::uint64_t bytes) const {
  return take(bytes, false);
}

Checked<ByteBudget::Hold> ByteBudget::hold_answer(std::uint64_t bytes) const {
  return take(bytes, true);
}

Checked<ByteBudget::Hold> ByteBudget::take(std::uint64_t bytes, bool answer) const {
  State& state = *state_;
  if (bytes > state.most) {
    return Checked<Hold>::fail("more than " + std::to_string(state.most >> 20) + " MiB");
  }
  std::unique_lock<std::mutex> locked(state.lock);
  // The process's memory is looked at again every 20 ms while it is over: nothing tells when
  // the web view lets its copies go.
  const bool watched = answer && bytes > kSmallHold && state.resident;
  for (;;) {
    if (state.closed) {
      return Checked<Hold>::fail("the window has closed");
    } else if (state.held + bytes > state.total) {
      state.freed.wait(locked);
    } else if (watched && state.resident() > state.start + state.total) {
      state.freed.wait_for(locked, std::chrono::milliseconds(20));
    } else {
      break;
    }
  }
  state.held += bytes;
  // The room keeps the state alive: it may outlast the budget's owner.
  return Checked<Hold>::ok(std::make_shared<Room>(state_, bytes));
}

void ByteBudget::close() const {
  {
    std::lock_guard<std::mutex> locked(state_->lock);
    state_->closed = true;
  }
  state_->freed.notify_all();
}

ByteBudget::Room::Room(std::shared_ptr<State> state, std::uint64_t bytes)
    : state_(std::move(state)), bytes_(bytes) {}

ByteBudget::Room::~Room() {
  state_->give_back(bytes_);
}

void ByteBudget::Room::keep(std::uint64_t bytes) {
  if (bytes >= bytes_) return;
  state_->give_back(bytes_ - bytes);
  bytes_ = bytes;
}

ByteBudget page_byte_budget() {
  return ByteBudget(std::uint64_t{320} << 20, std::uint64_t{256} << 20, platform::resident_bytes);
}

}  // namespace varnello::host

// The host's budget of bytes held for the page: never more than its total at once, what waits
// goes on once enough has gone, and nothing waits once it is closed.
#include "host/byte_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace varnello::host {
namespace {

TEST(ByteBudget, RefusesAtOnceWhatIsMoreThanOneHoldMayTake) {
  const ByteBudget budget(3 << 20, 2 << 20);
  Checked<ByteBudget::Hold> largest = budget.hold(2 << 20);
  ASSERT_TRUE(largest);
  Checked<ByteBudget::Hold> small = budget.hold(1 << 20);  // goes on beside the largest
  ASSERT_TRUE(small);
  Checked<ByteBudget::Hold> more = budget.hold((2 << 20) + 1);
  ASSERT_FALSE(more);
  EXPECT_EQ(more.error(), "more than 2 MiB");
  EXPECT_EQ(page_byte_budget().most(), 256u << 20);
  EXPECT_EQ(page_byte_budget().hold((256u << 20) + 1).error(), "more than 256 MiB");
}

TEST(ByteBudget, HoldsNoMoreThanItsTotalAtOnce) {
  const ByteBudget budget(3 * 40, 40);
  std::atomic<int> holding = 0;
  std::atomic<int> most = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 32; ++i) {
    threads.emplace_back([&] {
      for (int round = 0; round < 50; ++round) {
        Checked<ByteBudget::Hold> held = budget.hold(40);
        ASSERT_TRUE(held);
        const int now = ++holding;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        --holding;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_LE(most.load(), 3);
  EXPECT_GE(most.load(), 1);
}

TEST(ByteBudget, AHoldOutlivesItsBudgetAndAWaiterGoesOnOnceAHoldGoes) {
  ByteBudget::Hold kept;
  {
    const ByteBudget budget(10, 10);
    kept = *budget.hold(10);
    std::thread waiter([&] { EXPECT_TRUE(budget.hold(10)); });
    kept.reset();
    waiter.join();
    kept = *budget.hold(10);
  }
  kept.reset();
}

TEST(ByteBudget, ALargeAnswerWaitsWhileTheProcessHoldsMoreThanTheBudgetBeyondItsStart) {
  std::atomic<std::uint64_t> resident = 500u << 20;
  const ByteBudget budget(100u << 20, 100u << 20, [&] { return resident.load(); });
  resident = 601u << 20;  // the web view's copies of answers already gone from the budget
  EXPECT_TRUE(budget.hold_answer(ByteBudget::kSmallHold));  // a small one goes on
  EXPECT_TRUE(budget.hold(2u << 20));  // as does a request's body, whose copy is the web view's
  std::atomic<bool> held = false;
  std::thread large([&] {
    Checked<ByteBudget::Hold> taken = budget.hold_answer(2u << 20);
    held = static_cast<bool>(taken);
  });
  EXPECT_FALSE(held.load());
  resident = 599u << 20;
  large.join();
  EXPECT_TRUE(held.load());
}

TEST(ByteBudget, KeepingLessGivesTheRestBackAtOnce) {
  const ByteBudget budget(10, 10);
  Checked<ByteBudget::Hold> held = budget.hold(10);
  ASSERT_TRUE(held);
  (*held)->keep(4);
  (*held)->keep(7);  // no more than it holds
  std::thread beside([&] { EXPECT_TRUE(budget.hold(6)); });
  beside.join();
}

TEST(ByteBudget, ClosingWakesEveryWaitAndRefusesEveryLaterHold) {
  std::atomic<std::uint64_t> resident = 0;
  const ByteBudget budget(8u << 20, 8u << 20, [&] { return resident.load(); });
  Checked<ByteBudget::Hold> full = budget.hold(5u << 20);
  ASSERT_TRUE(full);
  resident = 100u << 20;
  std::vector<std::thread> waiters;
  std::atomic<int> refused = 0;
  const auto wait = [&](auto take) {
    waiters.emplace_back([&, take] {
      Checked<ByteBudget::Hold> taken = take();
      if (!taken && taken.error() == "the window has closed") ++refused;
    });
  };
  wait([&] { return budget.hold(4u << 20); });         // waits for room
  wait([&] { return budget.hold_answer(2u << 20); });  // waits for the process's memory
  wait([&] { return budget.hold_answer(4u << 20); });  // waits for both
  budget.close();
  for (std::thread& waiter : waiters) waiter.join();
  EXPECT_EQ(refused, 3);
  EXPECT_EQ(budget.hold(1).error(), "the window has closed");
  full->reset();  // what was held goes as ever
}

}  // namespace
}  // namespace varnello::host

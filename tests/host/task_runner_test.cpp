// The workers that run the page's requests: what was posted runs before the runner is gone, and a
// task that blocks delays no other while threads may still be added.
#include "host/commands/task_runner.h"
#include "tests/support/hang_bound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>

namespace varnello::host {
namespace {

// std::latch on a mutex and a condition variable: mingw-w64's libstdc++ 12 loses a wake-up of
// std::latch now and then (seen under Wine: one round in some hundred never ends).
class Latch {
 public:
  explicit Latch(int count) : count_(count) {}
  void count_down() {
    std::lock_guard lock(mutex_);
    if (--count_ == 0) zero_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    zero_.wait(lock, [this] { return count_ <= 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable zero_;
  int count_;
};

TEST(TaskRunner, RunsEveryTaskPostedBeforeItJoins) {
  constexpr int kTasks = 1000;
  std::atomic<int> ran = 0;
  Latch posted(1);
  {
    TaskRunner runner(1, 1);
    // The one thread is held until every task is posted: most of them still wait in the queue
    // when the runner begins to join.
    runner.post([&] { posted.wait(); });
    for (int i = 0; i < kTasks; ++i) runner.post([&] { ++ran; });
    posted.count_down();
  }
  EXPECT_EQ(ran, kTasks);
}

TEST(TaskRunner, ABlockedTaskDelaysNoLaterOne) {
  std::promise<void> released;
  std::future<void> release = released.get_future();
  std::atomic<bool> unblocked = false;
  {
    TaskRunner runner(1, 2);
    runner.post(
        [&] { unblocked = release.wait_for(tests::kHangBound) == std::future_status::ready; });
    runner.post([&] { released.set_value(); });
  }
  EXPECT_TRUE(unblocked);
}

TEST(TaskRunner, AddsNoThreadBeyondItsMost) {
  constexpr int kTasks = 8;
  Latch allStarted(2);
  Latch done(1);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> ran = 0;
  {
    TaskRunner runner(1, 2);
    for (int i = 0; i < kTasks; ++i) {
      runner.post([&, i] {
        {
          std::lock_guard lock(mutex);
          threads.insert(std::this_thread::get_id());
        }
        // The first two hold both threads until the rest are posted.
        if (i < 2) {
          allStarted.count_down();
          done.wait();
        }
        ++ran;
      });
    }
    allStarted.wait();
    done.count_down();
  }
  EXPECT_EQ(ran, kTasks);
  EXPECT_EQ(threads.size(), 2u);
}

}  // namespace
}  // namespace varnello::host

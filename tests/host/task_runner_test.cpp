// The workers that run the page's requests: a task under way ends before the runner is gone and
// no other begins, and a task that blocks delays no other while threads may still be added.
#include "host/commands/task_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace varnello::host {
namespace {

// Long enough never to pass on a loaded machine unless the awaited task never runs.
constexpr auto kDeadline = std::chrono::seconds(30);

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

// Counts a latch down when it goes, as a dropped task's captures go.
struct CountsDownWhenGone {
  Latch& latch;
  ~CountsDownWhenGone() { latch.count_down(); }
};

TEST(TaskRunner, DropsTheTasksNotBegunAndWaitsForThoseUnderWay) {
  constexpr int kTasks = 1000;
  std::atomic<int> ran = 0;
  std::atomic<bool> finished = false;
  Latch begun(1);
  Latch dropped(1);
  {
    TaskRunner runner(1, 1);
    // The one thread is held until the runner drops the tasks that wait behind it.
    runner.post([&] {
      begun.count_down();
      dropped.wait();
      finished = true;
    });
    for (int i = 0; i < kTasks; ++i) runner.post([&] { ++ran; });
    runner.post([&, gone = std::make_shared<CountsDownWhenGone>(dropped)] { ++ran; });
    begun.wait();
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(ran, 0);
}

TEST(TaskRunner, ABlockedTaskDelaysNoLaterOne) {
  std::promise<void> released;
  std::future<void> release = released.get_future();
  std::atomic<bool> unblocked = false;
  Latch done(1);
  {
    TaskRunner runner(1, 2);
    runner.post([&] {
      unblocked = release.wait_for(kDeadline) == std::future_status::ready;
      done.count_down();
    });
    runner.post([&] { released.set_value(); });
    done.wait();
  }
  EXPECT_TRUE(unblocked);
}

TEST(TaskRunner, AddsNoThreadBeyondItsMost) {
  constexpr int kTasks = 8;
  Latch allStarted(2);
  Latch done(1);
  Latch finished(kTasks);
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
        finished.count_down();
      });
    }
    allStarted.wait();
    done.count_down();
    finished.wait();
  }
  EXPECT_EQ(ran, kTasks);
  EXPECT_EQ(threads.size(), 2u);
}

}  // namespace
}  // namespace varnello::host

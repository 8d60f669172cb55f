#include "host/commands/task_runner.h"

#include <system_error>

namespace varnello::host {

TaskRunner::TaskRunner(std::size_t workers, std::size_t most) : most_(most) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

TaskRunner::~TaskRunner() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void TaskRunner::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    // Each thread that is not busy takes one waiting task; a task beyond them gets a new thread.
    if (busy_ + tasks_.size() > threads_.size() && threads_.size() < most_) {
      try {
        threads_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        // No thread to spare: the task waits for one of the running threads.
      }
    }
  }
  ready_.notify_one();
}

void TaskRunner::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    ++busy_;
    lock.unlock();
    task();
    lock.lock();
    --busy_;
  }
}

}  // namespace varnello::host

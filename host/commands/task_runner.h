// Worker threads that run the page's requests off the window's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace varnello::host {

class TaskRunner {
 public:
  // Starts `workers` threads, at least one. While every thread is busy, a posted task starts one
  // more, up to `most` in all, so that a task that blocks delays no other until `most` tasks block.
  TaskRunner(std::size_t workers, std::size_t most);
  // Runs the tasks already posted, then joins the threads.
  ~TaskRunner();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // From any thread but the runner's own, until destruction begins.
  void post(std::function<void()> task);

 private:
  void work();

  const std::size_t most_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  std::size_t busy_ = 0;  // threads running a task
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace varnello::host

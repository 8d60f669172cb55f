// Paths that the user picked in a dialog during this run, kept in real form as they were when
// picked; the only shared mutable state of the services, so every access takes the lock.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace varnello::host {

class AllowedFiles {
 public:
  enum class Reach { Exact, Recursive };

  void add(std::string path, Reach reach);
  // Whether `path`, in real form, is a picked file or lies below a folder picked with
  // Reach::Recursive.
  bool contains(std::string_view path) const;

 private:
  struct Entry {
    std::string path;
    Reach reach;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace varnello::host

#include "host/services/allowed_files.h"

#include "host/platform/files.h"

namespace varnello::host {

void AllowedFiles::add(std::string path, Reach reach) {
  std::string real = platform::comparable_path(path);
  std::lock_guard lock(mutex_);
  entries_.push_back({std::move(real), reach});
}

bool AllowedFiles::contains(std::string_view path) const {
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_) {
    if (path == entry.path) return true;
    if (entry.reach == Reach::Recursive && path.size() > entry.path.size() &&
        path.starts_with(entry.path) &&
        (entry.path.back() == '/' || path[entry.path.size()] == '/')) {
      return true;
    }
  }
  return false;
}

}  // namespace varnello::host

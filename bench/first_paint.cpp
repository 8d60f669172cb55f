// Start-up and memory of a windowed program, observed from outside under X: starts the command,
// waits until its window shows what the reference holds (the sampled rows of a settled
// window), waits 5 s more and sums the proportional set size of its process tree.
// Usage: first_paint <reference> -- <command...>
//   With no reference file yet, waits until the window settles and writes the reference.
//   Otherwise prints {"paintMs": <start to first paint>, "pssKb": <PSS 5 s later>}.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Pixels = std::vector<unsigned long>;
constexpr int kRows = 9;

std::optional<pid_t> pidOf(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_PID", True);
  if (property == None) return std::nullopt;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  const pid_t pid = count == 1 ? static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) : 0;
  XFree(data);
  return pid;
}

// The mapped top-level window of the process, larger than a dialog.
std::optional<Window> windowOf(Display* display, pid_t pid) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && attributes.width > 400 &&
        pidOf(display, children[i]) == pid) {
      found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

// Rows 1/10 to 9/10 down the window, every pixel of each.
Pixels sample(Display* display, Window window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  Pixels pixels;
  for (int row = 1; row <= kRows; ++row) {
    XImage* image = XGetImage(display, window, 0, attributes.height * row / (kRows + 1),
                              attributes.width, 1, AllPlanes, ZPixmap);
    if (!image) return {};
    for (int x = 0; x < attributes.width; ++x) pixels.push_back(XGetPixel(image, x, 0));
    XDestroyImage(image);
  }
  return pixels;
}

// The share of sampled pixels that equal the reference's, 0 for another window size.
double likeness(const Pixels& seen, const Pixels& reference) {
  if (seen.size() != reference.size() || seen.empty()) return 0;
  std::size_t same = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) same += seen[i] == reference[i];
  return static_cast<double>(same) / static_cast<double>(seen.size());
}

std::map<pid_t, std::vector<pid_t>> childrenByParent() {
  std::map<pid_t, std::vector<pid_t>> children;
  DIR* proc = opendir("/proc");
  while (dirent* entry = readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    pid_t parent;
    rest >> state >> parent;
    children[parent].push_back(pid);
  }
  closedir(proc);
  return children;
}

// Proportional set size in kB of the process and all its descendants.
long treePss(pid_t pid, const std::map<pid_t, std::vector<pid_t>>& children) {
  long total = 0;
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string field; rollup >> field;) {
    if (field == "Pss:") {
      rollup >> total;
      break;
    }
  }
  const auto it = children.find(pid);
  if (it != children.end()) {
    for (pid_t child : it->second) total += treePss(child, children);
  }
  return total;
}

void stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (waitpid(pid, nullptr, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window may go away between listing it and reading it; that window is simply not the one.
int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

// The program's output goes nowhere, so that nothing waits on this tool's output for it.
pid_t launch(char** command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, command[0], &actions, nullptr, command, environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? 0 : pid;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::string(argv[2]) != "--") return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  XSetErrorHandler(ignoreError);
  std::ifstream referenceFile(argv[1]);
  Pixels reference;
  for (unsigned long pixel; referenceFile >> pixel;) reference.push_back(pixel);
  const bool recording = reference.empty();

  const Clock::time_point start = Clock::now();
  const pid_t pid = launch(argv + 3);
  if (pid == 0) return 2;
  Pixels last;
  Clock::time_point settledSince = start;
  std::optional<double> paintMs;
  double closest = 0;
  while (!paintMs && msSince(start) < 30000 && waitpid(pid, nullptr, WNOHANG) == 0) {
    if (const std::optional<Window> window = windowOf(display, pid)) {
      const Pixels seen = sample(display, *window);
      const double like = likeness(seen, reference);
      closest = std::max(closest, like);
      if (!recording && like >= 0.99) paintMs = msSince(start);
      if (seen != last) settledSince = Clock::now();
      if (recording && !seen.empty() && msSince(settledSince) > 3000) paintMs = msSince(start);
      last = seen;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(recording ? 50 : 2));
  }
  if (!paintMs) {
    stop(pid);
    std::cerr << "first_paint: the window never showed the page; at best " << closest * 100
              << "% of the sampled pixels\n";
    return 1;
  }
  if (recording) {
    std::ofstream out(argv[1]);
    for (unsigned long pixel : last) out << pixel << '\n';
    stop(pid);
    return 0;
  }
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const long pss = treePss(pid, childrenByParent());
  stop(pid);
  std::cout << "{\"paintMs\": " << *paintMs << ", \"pssKb\": " << pss << "}\n";
  return 0;
}

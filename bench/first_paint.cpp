// Start-up and memory of a windowed program, observed from outside under X: starts the command,
// waits until its window shows what the reference holds (the sampled rows of a settled
// window), waits 5 s more and reads the memory of every process of its tree.
// Usage: first_paint <reference> -- <command...>
//   With no reference file yet, waits until the window settles and writes the reference.
//   Otherwise prints {"paintMs": <start to first paint>, "pssKb": <the tree's PSS 5 s later>,
//   "processes": [{"kind", "pssKb", "anonKb", "fileKb", "shmemKb", "aloneKb"}, ...],
//   "cpuPainting": <whether its web process paints with WebKit's CPU painting>}.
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
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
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

// A window of one colour shows no page yet, however long it has stayed so (a slow start).
bool showsSomething(const Pixels& pixels) {
  return std::adjacent_find(pixels.begin(), pixels.end(), std::not_equal_to<>()) != pixels.end();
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

// The process and all its descendants, the process first.
std::vector<pid_t> tree(pid_t pid, const std::map<pid_t, std::vector<pid_t>>& children) {
  std::vector<pid_t> all{pid};
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto it = children.find(all[i]);
    if (it != children.end()) all.insert(all.end(), it->second.begin(), it->second.end());
  }
  return all;
}

// One process's share of memory in kB, as the kernel counts it, and its kind: the program's own
// process ("ui"), WebKit's "web" and "network" processes, or any "other".
struct Share {
  std::string kind;
  std::map<std::string, long> kb;
};

std::string kindOf(pid_t pid, pid_t root) {
  if (pid == root) return "ui";
  std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(file, name);
  if (name.starts_with("WebKitWebProces")) return "web";
  if (name.starts_with("WebKitNetworkPr")) return "network";
  return "other";
}

// Pss and its anonymous, file-backed and shared-memory parts from smaps_rollup.
Share shareOf(pid_t pid, pid_t root) {
  static const std::map<std::string, std::string> fields{
      {"Pss:", "pss"}, {"Pss_Anon:", "anon"}, {"Pss_File:", "file"}, {"Pss_Shmem:", "shmem"}};
  Share share{kindOf(pid, root), {}};
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string field; rollup >> field;) {
    const auto it = fields.find(field);
    if (it != fields.end()) rollup >> share.kb[it->second];
  }
  return share;
}

// The resident page frames of the process, one entry per page of each mapping: empty where the
// kernel hides frame numbers (without CAP_SYS_ADMIN).
std::vector<std::uint64_t> framesOf(pid_t pid) {
  const std::string base = "/proc/" + std::to_string(pid);
  std::ifstream maps(base + "/maps");
  const int pagemap = open((base + "/pagemap").c_str(), O_RDONLY);
  std::vector<std::uint64_t> frames, entries(4096);
  const long page = sysconf(_SC_PAGESIZE);
  for (std::string line; pagemap >= 0 && std::getline(maps, line);) {
    const std::uint64_t from = std::stoull(line, nullptr, 16) / page;
    const std::uint64_t to = std::stoull(line.substr(line.find('-') + 1), nullptr, 16) / page;
    for (std::uint64_t at = from; at < to; at += entries.size()) {
      const std::size_t count = std::min<std::uint64_t>(entries.size(), to - at);
      const ssize_t got = pread(pagemap, entries.data(), count * 8, static_cast<off_t>(at * 8));
      for (ssize_t i = 0; i < got / 8; ++i) {
        const std::uint64_t frame = entries[i] & ((1ULL << 55) - 1);
        if ((entries[i] >> 63) && frame != 0) frames.push_back(frame);
      }
    }
  }
  if (pagemap >= 0) close(pagemap);
  return frames;
}

// The share of each process if the tree ran alone: every resident page divided among the tree's
// mappings of it only, so that other programs mapping the same libraries change nothing. Zero
// where frame numbers are hidden.
std::vector<long> aloneKb(const std::vector<pid_t>& pids) {
  std::vector<std::vector<std::uint64_t>> frames;
  std::unordered_map<std::uint64_t, int> mappings;
  for (pid_t pid : pids) {
    frames.push_back(framesOf(pid));
    for (std::uint64_t frame : frames.back()) ++mappings[frame];
  }
  const double pageKb = static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
  std::vector<long> kb;
  for (const std::vector<std::uint64_t>& own : frames) {
    double sum = 0;
    for (std::uint64_t frame : own) sum += pageKb / mappings[frame];
    kb.push_back(std::lround(sum));
  }
  return kb;
}

// Whether the process runs with WebKit's CPU painting: the variable set, to anything but "0".
bool cpuPainting(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/environ");
  const std::string prefix = "WEBKIT_SKIA_ENABLE_CPU_RENDERING=";
  for (std::string entry; std::getline(file, entry, '\0');) {
    if (entry.starts_with(prefix)) return entry.substr(prefix.size()) != "0";
  }
  return false;
}

// {"pssKb": <the tree's Pss>, "processes": [...], "cpuPainting": <its web process's choice>}:
// each process's kind and parts in kB.
std::string memoryJson(pid_t root) {
  const std::vector<pid_t> pids = tree(root, childrenByParent());
  const std::vector<long> alone = aloneKb(pids);
  long pss = 0;
  bool cpu = false;
  std::ostringstream processes;
  for (std::size_t i = 0; i < pids.size(); ++i) {
    Share share = shareOf(pids[i], root);
    if (share.kind == "web") cpu = cpuPainting(pids[i]);
    share.kb["alone"] = alone[i];
    pss += share.kb["pss"];
    processes << (i ? ", " : "") << "{\"kind\": \"" << share.kind << '"';
    for (const auto& [name, kb] : share.kb) processes << ", \"" << name << "Kb\": " << kb;
    processes << '}';
  }
  std::ostringstream json;
  json << "\"pssKb\": " << pss << ", \"processes\": [" << processes.str()
       << "], \"cpuPainting\": " << (cpu ? "true" : "false");
  return json.str();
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
      if (recording && msSince(settledSince) > 3000 && showsSomething(seen)) {
        paintMs = msSince(start);
      }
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
  const std::string memory = memoryJson(pid);
  stop(pid);
  std::cout << "{\"paintMs\": " << *paintMs << ", " << memory << "}\n";
  return 0;
}

// Replacing files on POSIX where who may use the file matters: ACLs and extended attributes,
// files of other users and groups, folders the user cannot write, a writer killed part-way, and a
// name that appears while a new file is written. Real files on the test machine's disk; the cases
// of another user run in a child process that has given up root.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "host/platform/posix/posix_admitted_file.h"
#include "host/platform/posix/posix_file_replacement.h"
#include "tests/host/fs_host.h"

namespace varnello::host {
namespace {

namespace fs = std::filesystem;
using platform::Unnamed;

constexpr uid_t kUser = 4400;          // the user the child process becomes
constexpr uid_t kOtherUser = 4401;     // another user
constexpr gid_t kForeignGroup = 4402;  // a group the user is not in

class ReplacedFiles : public ::testing::Test {
 protected:
  ReplacedFiles() {
    fs::create_directories(root / "local");
    fs::permissions(root, fs::perms(0755));
    // The program's own folders are the user's, as the backup folder in them must be.
    if (::geteuid() == 0) {
      EXPECT_EQ(::chown((root / "local").c_str(), kUser, kUser), 0);
    }
  }
  ~ReplacedFiles() override { fs::remove_all(root); }

  std::unique_ptr<FsHost> host() {
    return std::make_unique<FsHost>(
        access, manifest::AppFolders{(root / "config").string(), (root / "data").string(),
                                     (root / "local").string(), (root / "cache").string(),
                                     (root / "log").string()});
  }

  // A folder of `owner` with `mode`, holding `name` with `content`, `mode` and owner and group.
  fs::path folderWith(const std::string& folderName, uid_t folderOwner, mode_t folderMode,
                      const std::string& content, uid_t owner, gid_t group, mode_t mode) {
    fs::path folder = root / folderName;
    fs::create_directories(folder);
    fs::path file = folder / "a.xml";
    std::ofstream(file) << content;
    EXPECT_EQ(::chown(file.c_str(), owner, group), 0);
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    EXPECT_EQ(::chown(folder.c_str(), folderOwner, folderOwner), 0);
    EXPECT_EQ(::chmod(folder.c_str(), folderMode), 0);
    return file;
  }

  fs::path root = fs::temp_directory_path() / ("varnello-posix-" + std::to_string(::getpid()));
  fs::path backups = root / "local" / "write-backups";
  manifest::AccessList access = manifest::derive_access_list(manifest::TargetOs::Linux);
};

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

struct stat statusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status;
}

// A child process running a step, and the pipe that carries what it returns.
struct Child {
  pid_t pid;
  int answer;
};

// Runs `step` in a child process, as kUser in its own group alone when `drop` says so.
Child startChild(bool drop, const std::function<std::string()>& step) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {-1, -1};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (drop && (::setgroups(0, nullptr) != 0 || ::setresgid(kUser, kUser, kUser) != 0 ||
                 ::setresuid(kUser, kUser, kUser) != 0)) {
      ::_exit(2);
    }
    const std::string answer = step();
    if (::write(pipe[1], answer.data(), answer.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(pipe[1]);
  return {child, pipe[0]};
}

// What the child's step returned; "killed by N" when signal N ended it first.
std::string finish(Child child) {
  if (child.pid < 0) return "no child";
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = ::read(child.answer, buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
  ::close(child.answer);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  if (WIFSIGNALED(status)) return "killed by " + std::to_string(WTERMSIG(status));
  return answer;
}

// startChild, then `meanwhile` given the child's id, then finish.
std::string inChild(bool drop, const std::function<std::string()>& step,
                    const std::function<void(pid_t)>& meanwhile = {}) {
  Child child = startChild(drop, step);
  if (meanwhile && child.pid > 0) meanwhile(child.pid);
  return finish(child);
}

// Whether the process `pid`, a child, has ended (it is left to be waited for).
bool ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == pid;
}

// Waits until the file at `path` begins with `c` or the child `pid` has ended.
void untilBeginsWith(const fs::path& path, char c, pid_t pid) {
  platform::FileDescriptor file(::open(path.c_str(), O_RDONLY));
  char first = 0;
  while (!ended(pid) && !(::pread(file.get(), &first, 1, 0) == 1 && first == c)) {
  }
}

#define REQUIRE_ROOT() \
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as other users"

// A POSIX ACL in the kernel's extended attribute form: version 2, then (tag, permissions, id).
std::string aclOf(
    std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> entries) {
  std::string bytes;
  auto put = [&](auto value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
  put(std::uint32_t{2});
  for (const auto& [tag, permissions, id] : entries) {
    put(tag);
    put(permissions);
    put(id);
  }
  return bytes;
}

constexpr std::uint32_t kNoId = 0xFFFFFFFF;
constexpr char kAccessAcl[] = "system.posix_acl_access";

std::string attributeOf(const fs::path& path, const char* name) {
  char value[256];
  ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? "none" : std::string(value, static_cast<std::size_t>(size));
}

// A 0600 file whose ACL lets one more user read it (its group bits show the ACL's mask), with an
// attribute of the user's: both carried whole, the group bits with them, and nobody else gains.
TEST_F(ReplacedFiles, AclAndAttributesAreCarried) {
  fs::path file = root / "acl.xml";
  std::ofstream(file) << "old";
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  const std::string acl = aclOf(
      {{0x01, 6, kNoId}, {0x02, 4, 4321}, {0x04, 0, kNoId}, {0x10, 4, kNoId}, {0x20, 0, kNoId}});
  if (::setxattr(file.c_str(), kAccessAcl, acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
  }
  ASSERT_EQ(::setxattr(file.c_str(), "user.note", "kept", 4, 0), 0);
  const std::string aclBefore = attributeOf(file, kAccessAcl);
  const mode_t modeBefore = statusOf(file).st_mode & 07777;
  std::unique_ptr<FsHost> files = host();
  for (const char* options : {"undefined", R"({"append":true})"}) {
    ASSERT_EQ(files->write(file, "new", options).payload, "null") << options;
    EXPECT_EQ(attributeOf(file, kAccessAcl), aclBefore);
    EXPECT_EQ(attributeOf(file, "user.note"), "kept");
    EXPECT_EQ(statusOf(file).st_mode & 07777, modeBefore);
  }
  EXPECT_EQ(modeBefore, 0640u);
  EXPECT_EQ(slurp(file), "newnew");
}

// A folder whose default ACL would let another user read new files: the replaced file, which had
// no ACL, gets none.
TEST_F(ReplacedFiles, TheFoldersDefaultAclIsNotTaken) {
  fs::path folder = root / "shared";
  fs::create_directories(folder);
  fs::path file = folder / "a.xml";
  std::ofstream(file) << "old";
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  const std::string acl = aclOf(
      {{0x01, 7, kNoId}, {0x02, 4, 4321}, {0x04, 5, kNoId}, {0x10, 5, kNoId}, {0x20, 5, kNoId}});
  if (::setxattr(folder.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
  }
  ASSERT_EQ(host()->write(file, "new").payload, "null");
  EXPECT_EQ(attributeOf(file, kAccessAcl), "none");
  EXPECT_EQ(statusOf(file).st_mode & 07777, 0600u);
  EXPECT_EQ(slurp(file), "new");
}

// Writes that the file's own permissions allow succeed whatever the folder allows or whose the
// file is, and keep its owner, group and mode; one that they refuse changes nothing.
TEST_F(ReplacedFiles, AnotherUsersWritesGoWhereThePermissionsAllow) {
  REQUIRE_ROOT();
  struct Case {
    const char* name;
    uid_t folderOwner;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* options;
    const char* answer;  // "{}" for the file's path
    const char* after;
  };
  const Case cases[] = {
      {"another's 0666 file", kUser, kOtherUser, kOtherUser, 0666, "undefined", "null", "new"},
      {"another's 0666 file, appended", kUser, kOtherUser, kOtherUser, 0666, R"({"append":true})",
       "null", "oldnew"},
      {"own file of a foreign group", kUser, kUser, kForeignGroup, 0640, "undefined", "null",
       "new"},
      {"own file in a folder of root", 0, kUser, kUser, 0644, "undefined", "null", "new"},
      {"own file in a folder of root, appended", 0, kUser, kUser, 0644, R"({"append":true})",
       "null", "oldnew"},
      {"own read-only file in an own folder", kUser, kUser, kUser, 0444, "undefined",
       "failed to open file at path: {} with error: Permission denied (os error 13)", "old"},
      {"another's 0644 file in an own folder", kUser, kOtherUser, kOtherUser, 0644, "undefined",
       "failed to open file at path: {} with error: Permission denied (os error 13)", "old"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = folderWith("case-" + std::to_string(n++), c.folderOwner, 0755, "old", c.owner,
                               c.group, c.mode);
    std::string answer = c.answer;
    if (std::size_t at = answer.find("{}"); at != std::string::npos) answer.replace(at, 2, file);
    EXPECT_EQ(inChild(true, [&] { return host()->write(file, "new", c.options).payload; }), answer);
    EXPECT_EQ(slurp(file), c.after);
    struct stat status = statusOf(file);
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(status.st_gid, c.group);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{"a.xml"});
  }
}

// Appends in place at once through two names of one file, each long enough to overlap another:
// every one lands.
TEST_F(ReplacedFiles, AppendsInPlaceThroughTwoNamesAllLand) {
  REQUIRE_ROOT();
  fs::path file = folderWith("linked", 0, 0755, "", kUser, kUser, 0644);
  fs::create_hard_link(file, file.parent_path() / "b.xml");
  const std::string answers = inChild(true, [&] {
    std::unique_ptr<FsHost> files = host();
    std::vector<std::thread> writers;
    std::atomic<int> done = 0;
    for (int i = 0; i < 40; ++i) {
      writers.emplace_back([&, i] {
        fs::path name = file.parent_path() / (i % 2 ? "a.xml" : "b.xml");
        std::string line = "line " + std::to_string(i) + std::string(1 << 16, ' ') + "\n";
        if (files->write(name, line, R"({"append":true})").payload == "null") ++done;
      });
    }
    for (std::thread& writer : writers) writer.join();
    return std::to_string(done);
  });
  EXPECT_EQ(answers, "40");
  std::istringstream lines(slurp(file));
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);) seen.insert(line.substr(0, line.find(' ', 5)));
  EXPECT_EQ(seen.size(), 40u);
}

// A whole write in place that cannot complete (the child is killed when the file would pass its
// size limit) leaves the old content whole.
TEST_F(ReplacedFiles, AWriteInPlaceKeepsTheOldContentUntilItIsComplete) {
  REQUIRE_ROOT();
  const std::string old(10000, 'o');
  fs::path file = folderWith("locked", 0, 0755, old, kUser, kUser, 0644);
  const std::string answer = inChild(true, [&] {
    rlimit small{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_FSIZE, &small);
    return host()->write(file, std::string(4 << 20, 'n')).payload;
  });
  EXPECT_EQ(answer, "killed by " + std::to_string(SIGXFSZ));
  EXPECT_EQ(slurp(file), old);
  // Then a write that completes leaves the new content alone.
  EXPECT_EQ(inChild(true, [&] { return host()->write(file, "new").payload; }), "null");
  EXPECT_EQ(slurp(file), "new");
}

// A gate that admits every path.
struct Everywhere : platform::PathGate {
  bool denies(std::string_view) const override { return false; }
  bool admits(std::string_view) const override { return true; }
  std::vector<std::string> denied_folders() const override { return {}; }
};

// The platform's replacement of the file at `path` with `bytes`, found as the file service finds
// it.
std::string replace(const fs::path& path, std::string_view bytes, Unnamed unnamed) {
  const Everywhere gate;
  auto found = platform::find_admitted(path, platform::FileUse::Replace,
                                       platform::Presence::MayBeMissing, gate);
  if (!found) return found.error().reason;
  auto done = platform::replace_file(*found, bytes, {}, gate, path.parent_path() / "kept", unnamed);
  return done ? "done" : done.error().reason;
}

// A writer killed part-way: with an unnamed new file nothing is left; under a temporary name, a
// hidden file private to its writer, which the next write to the folder removes, while the names
// of writers that still run stay.
TEST_F(ReplacedFiles, AKilledWriterLeavesNothingVisible) {
  for (Unnamed unnamed : {Unnamed::Tried, Unnamed::Never}) {
    SCOPED_TRACE(unnamed == Unnamed::Tried ? "unnamed" : "named");
    fs::path folder = root / "killed";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path file = folder / "big.bin";
    std::ofstream(file) << "old";
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    const std::string body(4 << 20, 'n');
    EXPECT_EQ(inChild(false,
                      [&] {
                        rlimit small{1 << 20, 1 << 20};
                        ::setrlimit(RLIMIT_FSIZE, &small);
                        return replace(file, body, unnamed);
                      }),
              "killed by " + std::to_string(SIGXFSZ));
    EXPECT_EQ(slurp(file), "old");
    std::set<std::string> names = namesIn(folder);
    names.erase("big.bin");
    if (unnamed == Unnamed::Tried) {
      EXPECT_TRUE(names.empty());
      continue;
    }
    ASSERT_EQ(names.size(), 1u);
    fs::path left = folder / *names.begin();
    EXPECT_TRUE(names.begin()->starts_with(".big.bin.varnello-"));
    EXPECT_EQ(statusOf(left).st_mode & 07777, 0600u);
    // Names of writers still running: this process, and one it holds locked.
    const std::string running = ".x.varnello-" + std::to_string(::getpid()) + "-0123456789ab";
    const std::string locked = ".y.varnello-999999999-0123456789ab";
    std::ofstream(folder / running) << "running";
    std::ofstream(folder / locked) << "locked";
    std::ofstream(folder / ".z.varnello-999999999-notours") << "other";
    platform::FileDescriptor hold(::open((folder / locked).c_str(), O_RDONLY));
    ASSERT_EQ(::flock(hold.get(), LOCK_EX), 0);
    EXPECT_EQ(host()->write(folder / "other.xml", "x").payload, "null");
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"big.bin", "other.xml", running, locked,
                                                      ".z.varnello-999999999-notours"}));
  }
}

// A name that appears while the new file is written is never replaced when no file was there to
// replace: the write fails where the file must be new, and is to be found again elsewhere.
TEST_F(ReplacedFiles, ANameThatAppearsMeanwhileIsKept) {
  const Everywhere gate;
  for (Unnamed unnamed : {Unnamed::Tried, Unnamed::Never}) {
    for (bool mustBeNew : {true, false}) {
      SCOPED_TRACE(std::string(unnamed == Unnamed::Tried ? "unnamed" : "named") +
                   (mustBeNew ? ", must be new" : ""));
      fs::path file = root / "appearing.xml";
      fs::remove(file);
      const platform::Presence presence =
          mustBeNew ? platform::Presence::MustBeMissing : platform::Presence::MayBeMissing;
      auto found = platform::find_admitted(file, platform::FileUse::Replace, presence, gate);
      ASSERT_TRUE(found);
      std::ofstream(file) << "theirs";
      auto done = platform::replace_file(*found, "ours", {.createNew = mustBeNew}, gate,
                                         root / "kept", unnamed);
      if (mustBeNew) {
        ASSERT_FALSE(done);
        EXPECT_EQ(done.error().reason, "File exists (os error 17)");
      } else {
        ASSERT_TRUE(done);
        EXPECT_EQ(*done, platform::Placed::NameTaken);
      }
      EXPECT_EQ(slurp(file), "theirs");
      EXPECT_EQ(namesIn(root), (std::set<std::string>{"appearing.xml", "local"}));
    }
  }
}

// Whether the file at `path` is `size` bytes of `c` alone, then `tail`.
bool holds(const fs::path& path, std::uint64_t size, char c, std::string_view tail = {}) {
  std::ifstream in(path, std::ios::binary);
  std::string buffer(1 << 20, '\0');
  std::string seen;
  std::uint64_t count = 0;
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    std::string_view piece(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (count < size) {
      std::string_view head = piece.substr(0, std::min<std::uint64_t>(piece.size(), size - count));
      if (head.find_first_not_of(c) != std::string_view::npos) return false;
      piece.remove_prefix(head.size());
      count += head.size();
    }
    seen.append(piece);
  }
  return count == size && seen == tail;
}

// Ends the calling process (with SIGSYS) when it makes the system call `call`: a kill at that
// moment.
void killedAt(unsigned call) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{sizeof filter / sizeof *filter, filter};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    ::_exit(4);
  }
}

// A tmpfs of `size` mounted on `folder` while it lives.
struct Tmpfs {
  Tmpfs(const fs::path& folder, const std::string& size) : at(folder) {
    fs::create_directories(folder);
    mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~Tmpfs() {
    if (mounted) ::umount2(at.c_str(), MNT_DETACH);
  }
  fs::path at;
  bool mounted;
};

std::set<std::string> namesInIfAny(const fs::path& folder) {
  return fs::exists(folder) ? namesIn(folder) : std::set<std::string>{};
}

// A write in place (the folder refuses the user a new file) of 120 MiB over 100 MiB, killed at
// three moments, on the test's disk and on a tmpfs: the file is then old or new whole, or its old
// content is kept whole, and the next write or the next start puts it back.
TEST_F(ReplacedFiles, AKilledWriteInPlaceLosesNothing) {
  REQUIRE_ROOT();
  enum class Moment { Keeping, Securing, Writing };
  struct Case {
    const char* name;
    Moment moment;
    bool tmpfs;
    bool atStart;  // put back by the next start, else by the next write
    int signal;
  };
  const Case cases[] = {
      {"while the old content is kept, on the disk", Moment::Keeping, false, true, SIGXFSZ},
      {"before a byte changes, on the disk", Moment::Securing, false, false, SIGSYS},
      {"while the new content is written, on the disk", Moment::Writing, false, true, SIGKILL},
      {"while the old content is kept, on a tmpfs", Moment::Keeping, true, false, SIGXFSZ},
      {"before a byte changes, on a tmpfs", Moment::Securing, true, true, SIGSYS},
      {"while the new content is written, on a tmpfs", Moment::Writing, true, false, SIGKILL},
  };
  constexpr std::uint64_t kOld = 100 << 20, kNew = 120 << 20;
  const std::string body(kNew, 'n');
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folderName = "killed-" + std::to_string(n++);
    std::optional<Tmpfs> tmpfs;
    if (c.tmpfs) {
      tmpfs.emplace(root / folderName, "512m");
      ASSERT_TRUE(tmpfs->mounted) << std::strerror(errno);
    }
    fs::path file = folderWith(folderName, 0, 0755, std::string(kOld, 'o'), kUser, kUser, 0644);
    const std::string answer = inChild(
        true,
        [&] {
          rlimit half{50 << 20, 50 << 20};
          if (c.moment == Moment::Keeping) ::setrlimit(RLIMIT_FSIZE, &half);
          if (c.moment == Moment::Securing) killedAt(SYS_fallocate);
          return host()->write(file, body).payload;
        },
        [&](pid_t child) {
          if (c.moment != Moment::Writing) return;
          untilBeginsWith(file, 'n', child);
          ::kill(child, SIGKILL);
        });
    EXPECT_EQ(answer, "killed by " + std::to_string(c.signal));
    const std::set<std::string> kept = namesInIfAny(backups);
    if (c.moment == Moment::Writing) {
      // The file a mix now, its old content kept whole.
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_FALSE(kept.begin()->ends_with(".partial"));
      EXPECT_FALSE(holds(file, kOld, 'o'));
    } else {
      EXPECT_TRUE(holds(file, kOld, 'o'));
    }
    if (c.atStart) {
      EXPECT_EQ(inChild(true,
                        [&] {
                          return std::to_string(platform::restore_backups(backups.string()).size());
                        }),
                "0");
      EXPECT_TRUE(holds(file, kOld, 'o'));
    } else {
      EXPECT_EQ(
          inChild(true, [&] { return host()->write(file, "+", R"({"append":true})").payload; }),
          "null");
      EXPECT_TRUE(holds(file, kOld, 'o', "+"));
    }
    EXPECT_EQ(namesInIfAny(backups), std::set<std::string>{});
    EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{"a.xml"});
  }
}

// Two programs writing one file in place, 110 and 130 MiB, the second beginning once the first's
// write is under way (the file's size has changed), on the test's disk and on a tmpfs: the second
// waits for the first, both succeed, and the file holds one content whole.
TEST_F(ReplacedFiles, TwoProgramsWritingOneFileInPlaceTakeTurns) {
  REQUIRE_ROOT();
  constexpr std::uint64_t kFirst = 110 << 20, kSecond = 130 << 20;
  for (bool onTmpfs : {false, true}) {
    SCOPED_TRACE(onTmpfs ? "on a tmpfs" : "on the disk");
    const std::string folderName = onTmpfs ? "shared-tmpfs" : "shared";
    std::optional<Tmpfs> tmpfs;
    if (onTmpfs) {
      tmpfs.emplace(root / folderName, "512m");
      ASSERT_TRUE(tmpfs->mounted) << std::strerror(errno);
    }
    fs::path file = folderWith(folderName, 0, 0755, "old", kUser, kUser, 0644);
    Child first =
        startChild(true, [&] { return host()->write(file, std::string(kFirst, 'a')).payload; });
    while (!ended(first.pid) && fs::file_size(file) == 3) {
    }
    Child second =
        startChild(true, [&] { return host()->write(file, std::string(kSecond, 'b')).payload; });
    EXPECT_EQ(finish(first), "null");
    EXPECT_EQ(finish(second), "null");
    EXPECT_TRUE(holds(file, kSecond, 'b') || holds(file, kFirst, 'a')) << fs::file_size(file);
    EXPECT_EQ(namesInIfAny(backups), std::set<std::string>{});
  }
}

// Appends from two programs at once, each replacing the file by a new one: every one lands.
TEST_F(ReplacedFiles, AppendsFromTwoProgramsAllLand) {
  fs::path file = root / "appended.txt";
  std::ofstream(file) << "";
  auto appender = [&](int from) {
    return [&, from] {
      std::unique_ptr<FsHost> files = host();
      int done = 0;
      for (int i = 0; i < 20; ++i) {
        std::string line = "line " + std::to_string(from + i) + std::string(1 << 16, ' ') + "\n";
        if (files->write(file, line, R"({"append":true})").payload == "null") ++done;
      }
      return std::to_string(done);
    };
  };
  Child first = startChild(false, appender(0));
  Child second = startChild(false, appender(20));
  EXPECT_EQ(finish(first), "20");
  EXPECT_EQ(finish(second), "20");
  std::istringstream lines(slurp(file));
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);) seen.insert(line.substr(0, line.find(' ', 5)));
  EXPECT_EQ(seen.size(), 40u);
}

// A write in place onto a full disk (a small tmpfs) fails before a byte changes: the error, and
// the old file byte for byte.
TEST_F(ReplacedFiles, AWriteInPlaceOntoAFullDiskLeavesTheOldFile) {
  REQUIRE_ROOT();
  Tmpfs full(root / "full", "1m");
  ASSERT_TRUE(full.mounted) << std::strerror(errno);
  std::string old;
  for (int i = 0; old.size() < (600 << 10); ++i) old += std::to_string(i) + ",";
  fs::path file = folderWith("full", 0, 0755, old, kUser, kUser, 0644);
  EXPECT_EQ(
      inChild(true, [&] { return host()->write(file, std::string(1200 << 10, 'n')).payload; }),
      "failed to write bytes to file at path: " + file.string() +
          " with error: No space left on device (os error 28)");
  EXPECT_TRUE(slurp(file) == old);
  EXPECT_EQ(namesInIfAny(backups), std::set<std::string>{});
}

// What the next start finds kept: a copy whose file is gone stays and is told; one whose writer
// still runs (it holds the file's lock) is left alone.
TEST_F(ReplacedFiles, KeptCopiesThatCannotBePutBackStay) {
  REQUIRE_ROOT();
  fs::path file = folderWith("gone", 0, 0755, std::string(1 << 20, 'o'), kUser, kUser, 0644);
  EXPECT_EQ(inChild(true,
                    [&] {
                      killedAt(SYS_fallocate);
                      return host()->write(file, "new").payload;
                    }),
            "killed by " + std::to_string(SIGSYS));
  ASSERT_EQ(namesInIfAny(backups).size(), 1u);
  const fs::path kept = backups / *namesIn(backups).begin();
  {
    platform::FileDescriptor held(::open(file.c_str(), O_WRONLY));
    ASSERT_TRUE(platform::lock_for_writing(held.get(), platform::Wait::Yes));
    EXPECT_EQ(
        inChild(true,
                [&] { return std::to_string(platform::restore_backups(backups.string()).size()); }),
        "0");
    EXPECT_TRUE(fs::exists(kept));
  }
  fs::remove(file);
  EXPECT_EQ(inChild(true,
                    [&] {
                      std::string told;
                      for (const auto& left : platform::restore_backups(backups.string())) {
                        told += left.backup + " " + left.file + " " + left.reason;
                      }
                      return told;
                    }),
            kept.string() + " " + file.string() + " No such file or directory (os error 2)");
  EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
}  // namespace varnello::host

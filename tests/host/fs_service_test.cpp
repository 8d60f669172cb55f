// The file-system service against hostile paths: folders spelled through links, doubled "/" or
// relative to the working folder, links into the web view's profile, FIFOs and devices, and the
// write options. Real temporary folders, links and FIFOs throughout.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "host/commands/path_argument.h"
#include "tests/host/fs_host.h"

namespace varnello::host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Restores the working folder when the scope ends.
struct WorkingFolder {
  explicit WorkingFolder(const fs::path& folder) : saved(fs::current_path()) {
    fs::current_path(folder);
  }
  ~WorkingFolder() { fs::current_path(saved); }
  fs::path saved;
};

class FileCommands : public ::testing::Test {
 protected:
  FileCommands()
      : root(fs::temp_directory_path() / ("varnello-fs-" + std::to_string(::getpid()))),
        access(manifest::derive_access_list(manifest::TargetOs::Windows)) {
    fs::create_directories(profile / "Default");
    std::ofstream(secret) << "secret";
  }
  ~FileCommands() override { fs::remove_all(root); }

  std::unique_ptr<FsHost> host(std::string localData) {
    return std::make_unique<FsHost>(
        access, manifest::AppFolders{(root / "config").string(), (root / "data").string(),
                                     std::move(localData), (root / "cache").string(),
                                     (root / "log").string()});
  }
  std::unique_ptr<FsHost> plainHost() { return host((root / "home" / "local").string()); }

  static std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::string openFailure(const fs::path& path, const std::string& reason) {
    return "failed to open file at path: " + path.string() + " with error: " + reason;
  }

  fs::path root;
  fs::path profile = root / "home" / "local" / "EBWebView";
  fs::path secret = profile / "Default" / "prefs";
  manifest::AccessList access;
};

void expectError(const CommandAnswer& answer, const std::string& text) {
  EXPECT_EQ(answer.kind, CommandAnswer::Kind::Error);
  EXPECT_EQ(answer.payload, text);
}

// A ".." part is refused wherever it stands, the last part included, in a text path as in a
// file address; ".." inside a longer name is an ordinary name.
TEST(PathArguments, ParentPartsAreRefusedWhereverTheyStand) {
  const std::string unsafe =
      "Unsafe PathBuf: cannot traverse directory, rewrite the path without the use of `../`";
  const std::pair<std::string, std::string> cases[] = {
      {"..", unsafe},
      {"../x", unsafe},
      {"x/..", unsafe},
      {"/srv/x/..", unsafe},
      {"/srv/../x", unsafe},
      {"/srv/x/../", unsafe},
      {"file:///srv/x/..", unsafe},
      {"file:///srv/x/%2E%2E", unsafe},
      {"/srv/x/...", ""},
      {"/srv/x/..y", ""},
      {"/srv/x../y", ""},
      {"/srv/./x", ""},
  };
  for (const auto& [path, error] : cases) {
    const Checked<std::string> resolved = resolve_path(path);
    EXPECT_EQ(resolved ? "" : resolved.error(), error) << path;
    EXPECT_EQ(static_cast<bool>(resolved), error.empty()) << path;
  }
}

TEST_F(FileCommands, ProfileIsDeniedHoweverItsFolderIsSpelled) {
  fs::create_directory_symlink(root / "home", root / "home-link");
  fs::create_directories(root / "other" / "local");
  fs::create_directory_symlink(profile, root / "other" / "local" / "EBWebView");
  std::ofstream(root / "home" / "local" / "settings.json") << "{}";
  WorkingFolder working(root);
  const std::string spellings[] = {
      (root / "home-link" / "local").string(),
      root.string() + "//home//local",
      (root / "home" / "local").string() + "/",
      (root / "home" / "." / "local").string(),
      "home/local",
      "home-link/local",
      (root / "other" / "local").string(),  // its EBWebView links to the real profile
  };
  for (const std::string& localData : spellings) {
    SCOPED_TRACE(localData);
    std::unique_ptr<FsHost> files = host(localData);
    const fs::path requested[] = {secret, fs::path(localData) / "EBWebView" / "Default" / "prefs",
                                  root / "home-link" / "local" / "EBWebView" / "Default" / "prefs",
                                  "home/local/EBWebView/Default/prefs"};
    for (const fs::path& path : requested) {
      expectError(files->read(path), "forbidden path: " + path.string());
      expectError(files->write(path, "x"), "forbidden path: " + path.string());
      expectError(files->write(path.parent_path() / "new", "x"),
                  "forbidden path: " + (path.parent_path() / "new").string());
    }
    EXPECT_EQ(files->read(root / "home" / "local" / "settings.json").payload, "{}");
  }
  EXPECT_EQ(slurp(secret), "secret");
  EXPECT_FALSE(fs::exists(profile / "Default" / "new"));
}

// The folder where a write in place keeps the old content is the program's own: no file command
// reaches it or what it holds, however the local-data folder is spelled.
TEST_F(FileCommands, TheBackupFolderIsNeverReached) {
  const fs::path backups = root / "home" / "local" / "write-backups";
  fs::create_directories(backups);
  std::ofstream(backups / "kept") << "kept";
  WorkingFolder working(root);
  for (const std::string& localData :
       {(root / "home" / "local").string(), std::string("home/local"),
        root.string() + "//home/./local/"}) {
    SCOPED_TRACE(localData);
    std::unique_ptr<FsHost> files = host(localData);
    for (const fs::path& path : {backups / "kept", backups / "new", backups}) {
      expectError(files->read(path), "forbidden path: " + path.string());
      expectError(files->write(path, "x"), "forbidden path: " + path.string());
    }
  }
  EXPECT_EQ(slurp(backups / "kept"), "kept");
  EXPECT_FALSE(fs::exists(backups / "new"));
}

TEST_F(FileCommands, OrdinaryFilesAreReachedInAnySpelling) {
  fs::create_directory_symlink(root / "home", root / "home-link");
  WorkingFolder working(root);
  std::unique_ptr<FsHost> files = plainHost();
  const std::string spellings[] = {
      "home/local/settings.json",
      root.string() + "//home/./local//settings.json",
      (root / "home-link" / "local" / "settings.json").string(),
  };
  for (const std::string& path : spellings) {
    SCOPED_TRACE(path);
    EXPECT_EQ(files->write(path, path).payload, "null");
    EXPECT_EQ(files->read(path).payload, path);
  }
  expectError(files->read("/"), openFailure("/", "not a regular file"));
  expectError(files->write(spellings[0] + "/", "x"),
              openFailure(spellings[0] + "/", "Not a directory (os error 20)"));
}

TEST_F(FileCommands, LinksIntoTheProfileChangeNothing) {
  fs::create_symlink(profile / "Default" / "new", root / "dangling.xml");
  fs::create_symlink(secret, root / "to-secret.xml");
  fs::create_symlink(root / "to-secret.xml", root / "chain.xml");
  fs::create_symlink("home/local/EBWebView/Default/new", root / "relative.xml");
  std::unique_ptr<FsHost> files = plainHost();
  const char* options[] = {"undefined", R"({"append":true})", R"({"create":false})"};
  for (const char* link : {"dangling.xml", "to-secret.xml", "chain.xml", "relative.xml"}) {
    for (const char* option : options) {
      SCOPED_TRACE(std::string(link) + " " + option);
      expectError(files->write(root / link, "x", option),
                  "forbidden path: " + (root / link).string());
    }
    expectError(files->read(root / link), "forbidden path: " + (root / link).string());
  }
  EXPECT_FALSE(fs::exists(profile / "Default" / "new"));
  EXPECT_EQ(slurp(secret), "secret");
  // A name that exists, even as a link, is no new file.
  expectError(files->write(root / "dangling.xml", "x", R"({"createNew":true})"),
              openFailure(root / "dangling.xml", "File exists (os error 17)"));
  EXPECT_FALSE(fs::exists(profile / "Default" / "new"));
}

// A link that lies in the profile is refused where it lies, wherever it points.
TEST_F(FileCommands, LinksInTheProfileAreNeverFollowed) {
  fs::path outside = root / "outside.xml";
  std::ofstream(outside) << "outside";
  fs::create_symlink(outside, profile / "Default" / "out.xml");
  fs::create_symlink("../../../../outside.xml", profile / "Default" / "relative.xml");
  std::unique_ptr<FsHost> files = plainHost();
  for (const char* name : {"out.xml", "relative.xml"}) {
    fs::path link = profile / "Default" / name;
    expectError(files->read(link), "forbidden path: " + link.string());
    expectError(files->write(link, "x"), "forbidden path: " + link.string());
    expectError(files->write(link, "x", R"({"append":true})"), "forbidden path: " + link.string());
  }
  EXPECT_EQ(slurp(outside), "outside");
}

TEST_F(FileCommands, LinksElsewhereAreFollowed) {
  fs::create_directories(root / "out");
  fs::create_symlink(root / "out" / "made.xml", root / "to-made.xml");
  fs::create_symlink("out/../out/made.xml", root / "relative.xml");
  fs::create_symlink(root / "loop-a", root / "loop-b");
  fs::create_symlink(root / "loop-b", root / "loop-a");
  std::unique_ptr<FsHost> files = plainHost();
  EXPECT_EQ(files->write(root / "to-made.xml", "made").payload, "null");
  EXPECT_TRUE(fs::is_symlink(root / "to-made.xml"));
  EXPECT_EQ(slurp(root / "out" / "made.xml"), "made");
  EXPECT_EQ(files->read(root / "relative.xml").payload, "made");
  expectError(files->write(root / "loop-a", "x"),
              openFailure(root / "loop-a", "Too many levels of symbolic links (os error 40)"));
}

TEST_F(FileCommands, PickedFilesStillCannotReachTheProfile) {
  std::unique_ptr<FsHost> files = plainHost();
  files->picked.add(secret.string(), AllowedFiles::Reach::Exact);
  files->picked.add(profile.string(), AllowedFiles::Reach::Recursive);
  expectError(files->read(secret), "forbidden path: " + secret.string());
  expectError(files->write(profile / "x", "x"), "forbidden path: " + (profile / "x").string());
  fs::create_directory_symlink(root / "home", root / "home-link");
  files->picked.add((root / "home-link" / "picked.xml").string(), AllowedFiles::Reach::Exact);
  EXPECT_TRUE(files->picked.contains((root / "home" / "picked.xml").string()));
}

TEST_F(FileCommands, NonRegularFilesAreRefusedAtOnce) {
  fs::path fifo = root / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, root / "to-pipe");
  fs::path socketPath = root / "socket";
  int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
  socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::unique_ptr<FsHost> files = plainHost();
  const fs::path refused[] = {fifo, root / "to-pipe", socketPath, "/dev/zero", root / "home"};
  for (const fs::path& path : refused) {
    SCOPED_TRACE(path);
    expectError(files->read(path), openFailure(path, "not a regular file"));
    expectError(files->write(path, "x"), openFailure(path, "not a regular file"));
  }
  ::close(listener);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(FileCommands, ReadIsBoundedByTheFileSize) {
  fs::path huge = root / "huge.xml";
  std::ofstream(huge).close();
  fs::resize_file(huge, (std::uintmax_t{256} << 20) + 1);  // sparse: takes no space
  std::unique_ptr<FsHost> files = plainHost();
  expectError(files->read(huge), "failed to read file as text at path: " + huge.string() +
                                     " with error: file more than 256 MiB");
  fs::resize_file(huge, 3);
  EXPECT_EQ(files->read(huge).payload, std::string(3, '\0'));
}

TEST_F(FileCommands, ModeKeepsOnlyThePermissionBits) {
  mode_t mask = ::umask(0);
  ::umask(mask);
  std::unique_ptr<FsHost> files = plainHost();
  const std::pair<int, mode_t> cases[] = {{04777, 0777}, {07777, 0777}, {0600, 0600}};
  for (const auto& [mode, expected] : cases) {
    fs::path file = root / ("mode-" + std::to_string(mode));
    ASSERT_EQ(files->write(file, "x", json{{"mode", mode}}.dump()).payload, "null");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, expected & ~mask) << mode;
  }
}

// "{}" in an answer stands for the file's path.
TEST_F(FileCommands, WriteOptions) {
  struct Case {
    const char* options;
    const char* before;  // nullptr: no file
    std::string_view answer;
    const char* after;  // nullptr: still no file
  };
  const Case cases[] = {
      {R"({"append":true})", "old", "null", "oldnew"},
      {R"({"append":true})", nullptr, "null", "new"},
      {R"({"append":false})", "much older", "null", "new"},
      {R"({"create":false})", "much older", "null", "new"},
      {R"({"create":false})", nullptr,
       "failed to open file at path: {} with error: No such file or directory (os error 2)",
       nullptr},
      {R"({"createNew":true})", "old",
       "failed to open file at path: {} with error: File exists (os error 17)", "old"},
      {R"({"createNew":true})", nullptr, "null", "new"},
      {R"({"createNew":true,"create":false})", nullptr, "null", "new"},
      {R"({"baseDir":"/tmp"})", "old", "unsupported option `baseDir`", "old"},
      {R"({"append":1})", "old", "invalid type: expected a boolean for `append`", "old"},
      {R"({"append":1,"create":1})", "old", "invalid type: expected a boolean for `append`", "old"},
      {R"({"create":"no","createNew":0})", "old", "invalid type: expected a boolean for `create`",
       "old"},
      {R"({"createNew":1,"mode":"rw"})", "old", "invalid type: expected a boolean for `createNew`",
       "old"},
  };
  std::unique_ptr<FsHost> files = plainHost();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + (c.before ? " on a file" : " on no file"));
    fs::path file = root / ("options-" + std::to_string(n++));
    if (c.before) std::ofstream(file) << c.before;
    std::string answer(c.answer);
    if (std::size_t at = answer.find("{}"); at != std::string::npos) {
      answer.replace(at, 2, file.string());
    }
    EXPECT_EQ(files->write(file, "new", c.options).payload, answer);
    EXPECT_EQ(fs::exists(file), c.after != nullptr);
    if (c.after) {
      EXPECT_EQ(slurp(file), c.after);
    }
  }
}

TEST_F(FileCommands, ABodyNestedDeepIsRefused) {
  std::unique_ptr<FsHost> files = plainHost();
  fs::path file = root / "keep.xml";
  std::ofstream(file) << "old";
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& body : {deep, "[" + deep + "]"}) {
    expectError(
        files->call("plugin:fs|write_file", body, {{"path", file.string()}}, "application/json"),
        "unexpected invoke body");
  }
  EXPECT_EQ(slurp(file), "old");
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The new content takes the old file's place: its mode and, as far as the process may give
// them, its owner and group (each of them, whether or not the other differs); a link keeps
// pointing at it; another name of the old file keeps the old content.
TEST_F(FileCommands, AReplacedFileKeepsItsModeOwnerAndLinks) {
  const bool root_user = ::geteuid() == 0;
  const std::pair<uid_t, gid_t> owners[] = {{4321, 4322}, {::geteuid(), 4322}};
  for (const auto& [owner, group] : owners) {
    SCOPED_TRACE(std::to_string(owner) + ":" + std::to_string(group));
    fs::path folder = root / "out";
    fs::remove_all(folder);
    fs::remove(root / "link.xml");
    fs::create_directories(folder);
    fs::path file = folder / "a.xml";
    std::ofstream(file) << "old";
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    if (root_user) {
      ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
    }
    fs::create_symlink(file, root / "link.xml");
    fs::create_hard_link(file, folder / "second-name.xml");
    std::unique_ptr<FsHost> files = plainHost();
    ASSERT_EQ(files->write(root / "link.xml", "new").payload, "null");
    EXPECT_TRUE(fs::is_symlink(root / "link.xml"));
    EXPECT_EQ(slurp(file), "new");
    EXPECT_EQ(slurp(folder / "second-name.xml"), "old");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(status.st_nlink, 1u);
    if (root_user) {
      EXPECT_EQ(status.st_uid, owner);
      EXPECT_EQ(status.st_gid, group);
    }
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"a.xml", "second-name.xml"}));
  }
}

// A size limit makes the write fail part-way, as a full disk does: the old file stays byte for
// byte, and the new one that was being written is gone.
TEST_F(FileCommands, AWriteThatFailsPartWayLeavesTheOldFile) {
  fs::path folder = root / "out";
  fs::create_directories(folder);
  fs::path file = folder / "a.xml";
  const std::string old(20000, 'o');
  std::ofstream(file) << old;
  std::unique_ptr<FsHost> files = plainHost();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 65536;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string tooLong = "failed to write bytes to file at path: " + file.string() +
                              " with error: File too large (os error 27)";
  CommandAnswer plain = files->write(file, std::string(200000, 'n'));
  CommandAnswer appended = files->write(file, std::string(60000, 'n'), R"({"append":true})");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);
  expectError(plain, tooLong);
  expectError(appended, tooLong);
  EXPECT_EQ(slurp(file), old);
  EXPECT_EQ(namesIn(folder), std::set<std::string>{"a.xml"});
}

// Writers of two bodies at once, and a reader beside them: the reader sees the old body or one
// of the new ones, never a mix, and the file ends as one whole body.
TEST_F(FileCommands, ConcurrentWritesLeaveOneWholeBody) {
  fs::path file = root / "both.bin";
  const std::string old(1 << 20, 'o');
  std::ofstream(file) << old;
  const std::string bodies[] = {std::string(1 << 20, 'a'), std::string(1 << 20, 'b')};
  std::unique_ptr<FsHost> files = plainHost();
  std::atomic<bool> writing = true;
  std::atomic<int> mixed = 0;
  std::thread reader([&] {
    while (writing) {
      std::string seen = slurp(file);
      if (seen != old && seen != bodies[0] && seen != bodies[1]) ++mixed;
    }
  });
  std::vector<std::thread> writers;
  for (const std::string& body : bodies) {
    writers.emplace_back([&] {
      for (int i = 0; i < 20; ++i) EXPECT_EQ(files->write(file, body).payload, "null");
    });
  }
  for (std::thread& writer : writers) writer.join();
  writing = false;
  reader.join();
  EXPECT_EQ(mixed, 0);
  std::string last = slurp(file);
  EXPECT_TRUE(last == bodies[0] || last == bodies[1]);
  EXPECT_EQ(namesIn(root).count("both.bin"), 1u);
  for (const std::string& name : namesIn(root))
    EXPECT_EQ(name.find("varnello-"), std::string::npos);
}

// Appends at once to one file, from as many commands: every one lands, whole.
TEST_F(FileCommands, ConcurrentAppendsAllLand) {
  fs::path file = root / "log.txt";
  std::unique_ptr<FsHost> files = plainHost();
  std::vector<std::thread> writers;
  for (int i = 0; i < 50; ++i) {
    writers.emplace_back([&, i] {
      std::string line = "line " + std::to_string(i) + "\n";
      EXPECT_EQ(files->write(file, line, R"({"append":true})").payload, "null");
    });
  }
  for (std::thread& writer : writers) writer.join();
  std::istringstream lines(slurp(file));
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);) seen.insert(line);
  EXPECT_EQ(seen.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(seen.count("line " + std::to_string(i)), 1u) << i;
}

TEST_F(FileCommands, ReadRefusesBaseDir) {
  std::unique_ptr<FsHost> files = plainHost();
  expectError(files->read(root / "home" / "x", json{{"baseDir", 1}}),
              "invalid args `options` for command `read_text_file`: unsupported option `baseDir`");
}

}  // namespace
}  // namespace varnello::host

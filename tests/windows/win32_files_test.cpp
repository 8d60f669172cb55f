// Windows path admission under Wine, through the command channel and the file service with the
// program's access list: each spelling of a path is admitted or refused as the file it opens, the
// web view's profile stays out of reach however it is spelled, and no refused or failed request
// changes a file. Cases that Wine cannot represent say so and are skipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/platform/files.h"
#include "host/platform/win32/system_error.h"
#include "host/platform/win32/wide_text.h"
#include "host/platform/win32/win32_backups.h"
#include "host/platform/win32/win32_file_identity.h"
#include "host/platform/win32/win32_file_in_place.h"
#include "host/platform/win32/win32_file_security.h"
#include "host/platform/win32/win32_paths.h"
#include "host/services/file_paths.h"
#include "tests/host/fs_host.h"

namespace varnello::host {
namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& path) {
  return platform::narrow(path.wstring()).value();
}

// The program's folders in `root`.
manifest::AppFolders folders_in(const fs::path& root) {
  return {utf8(root / "roaming"), utf8(root / "roaming"), utf8(root / "local"),
          utf8(root / "local"), utf8(root / "local" / "logs")};
}

std::string content_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class WindowsPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root);
    put(profile / "Default" / "Local Storage" / "leveldb.log", "profile");
    put(root / "outside" / "config.xml", "old");
  }
  void TearDown() override { fs::remove_all(root); }

  // What reading `path` answers: the content or the error text.
  std::string read(const std::string& path) { return host.read(path).payload; }
  // What writing `body` to `path` answers: "null" or the error text.
  std::string write(const std::string& path, std::string body, std::string options = "undefined") {
    return host.write(path, std::move(body), std::move(options)).payload;
  }
  static std::string forbidden(const std::string& path) { return "forbidden path: " + path; }
  static std::string not_regular(const std::string& path) {
    return "failed to open file at path: " + path + " with error: not a regular file";
  }
  // The names in a folder, to see that nothing was left beside a file.
  std::vector<std::string> names_in(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

  const fs::path root =
      fs::temp_directory_path() / ("varnello-paths-" + std::to_string(GetCurrentProcessId()));
  const fs::path profile = root / "local" / "EBWebView";
  const manifest::AccessList access = manifest::derive_access_list(manifest::TargetOs::Windows);
  FsHost host{access, folders_in(root)};
};

TEST_F(WindowsPaths, SpellingsOfOneFileAreOneFile) {
  const std::string file = utf8(root / "outside" / "config.xml");
  std::string slashed = file;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  const struct {
    std::string path;
    const char* what;
  } rows[] = {
      {file, "as written"},
      {slashed, "with \"/\""},
      {upper(file), "in upper case"},
      {"\\\\?\\" + file, "with \\\\?\\"},
      {"\\\\.\\" + file, "with \\\\.\\"},
      {utf8(root / "outside" / "." / "config.xml"), "with a \".\" part"},
      {file + ".", "with a trailing dot"},
      {file + " ", "with a trailing space"},
  };
  for (const auto& row : rows) EXPECT_EQ(read(row.path), "old") << row.what << ": " << row.path;
}

TEST_F(WindowsPaths, TheProfileIsOutOfReachHoweverSpelled) {
  const std::string inside = utf8(profile / "Default" / "Local Storage" / "leveldb.log");
  const std::string local = utf8(root / "local");
  std::string slashed = inside;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  const std::string rows[] = {
      inside,
      slashed,
      upper(inside),
      local + "\\ebwebview\\Default\\Local Storage\\leveldb.log",
      local + "\\EBWebView.\\Default\\Local Storage\\leveldb.log",
      local + "\\EBWebView \\Default\\Local Storage\\leveldb.log",
      "\\\\?\\" + inside,
      "\\\\.\\" + inside,
      utf8(profile),
      local + "\\EBWEBVIEW",
  };
  for (const std::string& path : rows) {
    EXPECT_EQ(read(path), forbidden(path));
    EXPECT_EQ(write(path, "taken"), forbidden(path));
  }
  // "\" separates parts as "/" does, so a ".." between them is refused as such.
  EXPECT_EQ(read(utf8(root / "outside") + "\\..\\local\\EBWebView\\Default"),
            "invalid args `path` for command `read_text_file`: Unsafe PathBuf: cannot traverse "
            "directory, rewrite the path without the use of `../`");
  EXPECT_EQ(content_of(profile / "Default" / "Local Storage" / "leveldb.log"), "profile");
  EXPECT_EQ(write(utf8(profile / "new.txt"), "taken"), forbidden(utf8(profile / "new.txt")));
  EXPECT_FALSE(fs::exists(profile / "new.txt"));
  EXPECT_EQ(names_in(profile), std::vector<std::string>{"Default"});
}

// The system makes a short name for a long one only where the file system keeps them.
TEST_F(WindowsPaths, ShortNamesAreTheirLongNames) {
  const std::wstring longName = profile.wstring();
  std::wstring shortName(MAX_PATH, L'\0');
  const DWORD length = GetShortPathNameW(longName.c_str(), shortName.data(), MAX_PATH);
  shortName.resize(length);
  if (length == 0 || fs::path(shortName).filename() == profile.filename()) {
    GTEST_SKIP() << "this file system (under Wine: the host's) gives EBWebView no 8.3 name";
  }
  const std::string inside =
      platform::narrow(shortName).value() + "\\Default\\Local Storage\\leveldb.log";
  EXPECT_EQ(read(inside), forbidden(inside));
  EXPECT_EQ(write(inside, "taken"), forbidden(inside));
}

TEST_F(WindowsPaths, DevicesPipesFoldersAndStreamsAreNotRegularFiles) {
  const std::string rows[] = {
      "CON",
      "NUL",
      "COM1",
      utf8(root / "outside" / "NUL"),
      "\\\\.\\PhysicalDrive0",
      "\\\\.\\pipe\\varnello-test",
      "\\\\?\\GLOBALROOT\\Device\\Null",
      utf8(root / "outside"),
      utf8(root / "outside" / "config.xml") + ":stream",
      utf8(root / "outside" / "config.xml") + "::$DATA",
      utf8(profile) + ":stream",
  };
  for (const std::string& path : rows) {
    EXPECT_EQ(read(path), not_regular(path));
    EXPECT_EQ(write(path, "x"), not_regular(path));
  }
  EXPECT_EQ(content_of(root / "outside" / "config.xml"), "old");
  EXPECT_EQ(names_in(root / "outside"), std::vector<std::string>{"config.xml"});
}

// A link is followed, and the file where it ends is the file admitted.
TEST_F(WindowsPaths, LinksAreAdmittedWhereTheyEnd) {
  const fs::path link = root / "outside" / "link.log";
  const fs::path target = profile / "Default" / "Local Storage" / "leveldb.log";
  const bool made = CreateSymbolicLinkW(link.c_str(), target.c_str(), 0);
  if (!made || !fs::exists(link)) {
    GTEST_SKIP() << "Wine cannot represent a symbolic link to a file here (made: " << made
                 << ", leads to the file: " << fs::exists(link) << ")";
  }
  EXPECT_EQ(read(utf8(link)), forbidden(utf8(link)));
  EXPECT_EQ(write(utf8(link), "taken"), forbidden(utf8(link)));
  EXPECT_EQ(content_of(target), "profile");
}

TEST_F(WindowsPaths, JunctionsAreAdmittedWhereTheyEnd) {
  const fs::path junction = root / "outside" / "junction";
  std::error_code error;
  fs::create_directory_symlink(profile, junction, error);
  if (error) {
    GTEST_SKIP() << "Wine cannot make a folder link here: " << error.message();
  }
  const std::string inside = utf8(junction / "Default" / "Local Storage" / "leveldb.log");
  EXPECT_EQ(read(inside), forbidden(inside));
  EXPECT_EQ(write(utf8(junction / "new.txt"), "taken"), forbidden(utf8(junction / "new.txt")));
  EXPECT_FALSE(fs::exists(profile / "new.txt"));
}

TEST_F(WindowsPaths, WritesReplaceTheFileWholeOrNotAtAll) {
  const fs::path outside = root / "outside";
  const std::string file = utf8(outside / "config.xml");
  EXPECT_EQ(write(file, "new content"), "null");
  EXPECT_EQ(content_of(outside / "config.xml"), "new content");
  EXPECT_EQ(write(file, "!", R"({"append":true})"), "null");
  EXPECT_EQ(content_of(outside / "config.xml"), "new content!");
  EXPECT_EQ(write(file, ""), "null");
  EXPECT_EQ(content_of(outside / "config.xml"), "");
  const std::string made = utf8(outside / "made.xml");
  EXPECT_EQ(write(made, "made"), "null");
  EXPECT_EQ(content_of(outside / "made.xml"), "made");
  EXPECT_EQ(write(made, "again", R"({"createNew":true})")
                .rfind("failed to open file at path: " + made + " with error: ", 0),
            0u);
  EXPECT_EQ(content_of(outside / "made.xml"), "made");
  const std::string gone = utf8(outside / "gone.xml");
  EXPECT_EQ(write(gone, "x", R"({"create":false})").rfind("failed to open file at path: ", 0), 0u);
  EXPECT_EQ(write(utf8(root / "missing" / "a.xml"), "x").rfind("failed to open file at path: ", 0),
            0u);
  EXPECT_EQ(names_in(outside), (std::vector<std::string>{"config.xml", "made.xml"}));
}

// A path of 300 characters, past MAX_PATH: written and read as written, the file where it says.
TEST_F(WindowsPaths, APathPastMaxPathIsWrittenAndRead) {
  const std::wstring outside = (root / "outside").wstring();
  std::vector<std::wstring> folders{outside + L"\\" + std::wstring(100, L'a')};
  while (folders.back().size() < 230)
    folders.push_back(folders.back() + L"\\" + std::wstring(40, L'b'));
  const std::wstring file =
      folders.back() + L"\\" + std::wstring(299 - folders.back().size(), L'c');
  for (const std::wstring& folder : folders) {
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr)) << GetLastError();
  }
  const std::string path = platform::narrow(file).value();
  ASSERT_EQ(path.size(), 300u);
  EXPECT_EQ(write(path, "long"), "null");
  EXPECT_EQ(write(path, " path", R"({"append":true})"), "null");
  EXPECT_EQ(read(path), "long path");
  EXPECT_EQ(content_of(L"\\\\?\\" + file), "long path");
  EXPECT_TRUE(DeleteFileW((L"\\\\?\\" + file).c_str()));
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    EXPECT_TRUE(RemoveDirectoryW((L"\\\\?\\" + *folder).c_str())) << GetLastError();
  }
}

// Another program holds the file open without sharing it for writing: the write is refused before
// anything is made, and the old file stays whole with nothing left beside it.
TEST_F(WindowsPaths, AFailedWriteLeavesTheOldFileWhole) {
  const fs::path file = root / "outside" / "config.xml";
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string answer = write(utf8(file), "new content");
  CloseHandle(held);
  EXPECT_EQ(answer.rfind("failed to open file at path: " + utf8(file) + " with error: ", 0), 0u)
      << answer;
  EXPECT_EQ(content_of(file), "old");
  EXPECT_EQ(names_in(root / "outside"), std::vector<std::string>{"config.xml"});
}

// Writes at once to one file, from as many commands: every one succeeds, every append lands, and
// the whole writes leave one whole body.
TEST_F(WindowsPaths, ConcurrentWritesAllLand) {
  const fs::path file = root / "outside" / "log.txt";
  const fs::path whole = root / "outside" / "config.xml";
  std::vector<std::thread> writers;
  for (int i = 0; i < 20; ++i) {
    writers.emplace_back([&, i] {
      EXPECT_EQ(write(utf8(file), "line " + std::to_string(i) + "\n", R"({"append":true})"),
                "null");
    });
    writers.emplace_back([&, i] {
      EXPECT_EQ(write(utf8(whole), std::string(4096, static_cast<char>('a' + i))), "null");
    });
  }
  for (std::thread& writer : writers) writer.join();
  const std::string lines = content_of(file);
  for (int i = 0; i < 20; ++i) {
    EXPECT_NE(lines.find("line " + std::to_string(i) + "\n"), std::string::npos) << i;
  }
  EXPECT_EQ(lines.size(), 20 * 7 + 10u);
  const std::string body = content_of(whole);
  EXPECT_EQ(body, std::string(4096, body.empty() ? '?' : body[0]));
  EXPECT_EQ(names_in(root / "outside"), (std::vector<std::string>{"config.xml", "log.txt"}));
}

// Any name the system allows can be written, whatever the temporary name beside it needs (in the
// drive's root, so that the path stays within the system's length); a name or a path longer than
// the system allows is answered as such.
TEST_F(WindowsPaths, NamesUpToTheSystemsLimitAreWritten) {
  const std::string mark = std::to_string(GetCurrentProcessId());
  const std::string tooLong =
      " with error: " + platform::system_error_text(ERROR_FILENAME_EXCED_RANGE);
  for (std::size_t length : {245u, 250u, 255u}) {
    const std::string name = mark + std::string(length - 4 - mark.size(), 'n') + ".xml";
    const fs::path file = fs::path(L"C:\\") / name;
    EXPECT_EQ(write(utf8(file), "long"), "null") << length;
    EXPECT_EQ(write(utf8(file), "!", R"({"append":true})"), "null") << length;
    EXPECT_EQ(content_of(file), "long!");
    fs::remove(file);
  }
  const std::string name = "C:\\" + mark + std::string(256 - 4 - mark.size(), 'n') + ".xml";
  EXPECT_EQ(write(name, "x"), "failed to open file at path: " + name + tooLong);
  std::wstring deep = L"\\\\?\\" + (root / "outside").wstring();
  while (deep.size() < 300) {
    deep += L"\\" + std::wstring(60, L'd');
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
  }
  const std::string path = utf8(deep.substr(4) + L"\\a.xml");
  const std::string answer = write(path, "x");
  EXPECT_TRUE(answer == "null" || answer == "failed to open file at path: " + path + tooLong)
      << answer;
  DeleteFileW((deep + L"\\a.xml").c_str());
  for (; deep.size() > 300 - 61; deep.resize(deep.rfind(L'\\'))) RemoveDirectoryW(deep.c_str());
  for (const auto& entry : fs::directory_iterator(L"C:\\")) {
    EXPECT_NE(utf8(entry.path().filename()).rfind(mark, 0), 0u) << utf8(entry.path());
  }
}

// A read-only file is refused before anything is made, and keeps its content and attribute.
TEST_F(WindowsPaths, ReadOnlyFilesAreRefused) {
  const fs::path file = root / "outside" / "config.xml";
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  for (const char* options : {"undefined", R"({"append":true})"}) {
    EXPECT_EQ(write(utf8(file), "new", options), "failed to open file at path: " + utf8(file) +
                                                     " with error: Access denied. (os error 5)");
  }
  EXPECT_EQ(content_of(file), "old");
  EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(names_in(root / "outside"), std::vector<std::string>{"config.xml"});
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The profile reached through another spelling of its volume, whose text no deny pattern matches:
// a drive mapped onto another folder (under Wine, Z: is the Unix root, which holds the prefix's
// C: drive), and a share's final path as Windows gives it (Wine maps shares back to the drive,
// so the share's text is judged directly where Wine can open it).
TEST_F(WindowsPaths, TheProfileIsOutOfReachThroughSharesAndMappedDrives) {
  AllowedFiles none;
  const manifest::Admission admitted = manifest::admit_command(
      access, "plugin:fs|write_file", {"main", "", manifest::Origin::Local});
  ASSERT_TRUE(admitted.admitted);
  FileScopes gate(admitted.scopes, folders_in(root), none);
  wchar_t prefix[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) GTEST_SKIP() << "not under Wine: no second drive here";
  std::wstring mapped = L"Z:" + std::wstring(prefix) + L"\\drive_c" + profile.wstring().substr(2);
  std::replace(mapped.begin(), mapped.end(), L'/', L'\\');
  const std::wstring inside = L"\\Default\\Local Storage\\leveldb.log";
  const std::wstring share = L"\\\\?\\UNC\\localhost\\C$" + profile.wstring().substr(2) + inside;
  EXPECT_TRUE(platform::denied_as_what_it_is(mapped + inside, gate));
  EXPECT_TRUE(platform::denied_as_what_it_is(L"\\\\?\\" + mapped + L"\\new.txt", gate));
  EXPECT_TRUE(platform::denied_as_what_it_is(mapped, gate));
  EXPECT_FALSE(platform::denied_as_what_it_is(mapped + L"-not", gate));
  EXPECT_FALSE(platform::denied_as_what_it_is((root / "outside" / "config.xml").wstring(), gate));
  if (GetFileAttributesW(share.c_str()) != INVALID_FILE_ATTRIBUTES) {
    EXPECT_TRUE(platform::denied_as_what_it_is(share, gate));
  }
  for (const std::wstring& path : {mapped + inside, mapped + L"\\new.txt"}) {
    const std::string text = utf8(path);
    EXPECT_EQ(read(text), forbidden(text));
    EXPECT_EQ(write(text, "taken"), forbidden(text));
  }
  EXPECT_EQ(content_of(profile / "Default" / "Local Storage" / "leveldb.log"), "profile");
  EXPECT_EQ(names_in(profile), std::vector<std::string>{"Default"});
}

// The id of a process that ran and has ended.
DWORD ended_process() {
  wchar_t command[] = L"cmd.exe /c exit";
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION process{};
  EXPECT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &startup, &process));
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return process.dwProcessId;
}

// Temporary names that a killed writer left are removed by the next write to their folder; those
// of a writer that runs (this process), held open, of another shape, or folders stay.
// A write into the file itself: an append at its end, a whole write over it cut to its length,
// the old content kept meanwhile and gone after; a handle that cannot write leaves the file as
// it was.
TEST_F(WindowsPaths, AWriteInPlaceLeavesWhatWasAsked) {
  struct Case {
    std::string old;
    std::string bytes;
    platform::WriteOptions with;
    std::string after;
  };
  const Case cases[] = {
      {"old content", "new", {}, "new"},
      {"old", "longer content", {}, "longer content"},
      {"old", "", {}, ""},
      {"old", "+more", {.append = true}, "old+more"},
      {"", "first", {.append = true}, "first"},
  };
  const fs::path file = root / "outside" / "config.xml";
  const fs::path kept = root / "local" / "write-backups";
  const auto opened = [&](DWORD rights) {
    return CreateFileW(file.c_str(), rights, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  const auto head = [&](std::size_t length) {
    return platform::KeptHead{1, 2, length, platform::Keep::Content, utf8(file)};
  };
  for (const Case& c : cases) {
    put(file, c.old);
    HANDLE writing = opened(GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(writing, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(platform::write_in_place(writing, c.bytes, c.with, head(c.old.size()), utf8(kept)))
        << c.after;
    CloseHandle(writing);
    EXPECT_EQ(content_of(file), c.after);
    EXPECT_EQ(names_in(kept), std::vector<std::string>{});
  }
  put(file, "old");
  HANDLE reading = opened(GENERIC_READ);
  ASSERT_NE(reading, INVALID_HANDLE_VALUE);
  for (bool append : {false, true}) {
    EXPECT_TRUE(platform::write_in_place(reading, "new", {.append = append}, head(3), utf8(kept)))
        << append;
  }
  CloseHandle(reading);
  EXPECT_EQ(content_of(file), "old");
  EXPECT_EQ(names_in(kept), std::vector<std::string>{});
}

// A write in place onto a full disk (a small file system that the test script gives, under Wine
// a tmpfs) fails before the old content is lost: the error, and the old file byte for byte.
TEST_F(WindowsPaths, AWriteInPlaceOntoAFullDiskLeavesTheOldFile) {
  const char* disk = std::getenv("VARNELLO_FULL_DISK");
  if (disk == nullptr) GTEST_SKIP() << "no small disk given in VARNELLO_FULL_DISK";
  const fs::path file = fs::path(platform::widen(disk)) / "config.xml";
  std::string old;
  for (int i = 0; old.size() < (600 << 10); ++i) old += std::to_string(i) + ",";
  put(file, old);
  HANDLE writing = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writing, INVALID_HANDLE_VALUE);
  const fs::path kept = root / "local" / "write-backups";
  const FailureOf<platform::FileError> failed =
      platform::write_in_place(writing, std::string(1200 << 10, 'n'), {},
                               {1, 2, old.size(), platform::Keep::Content, utf8(file)}, utf8(kept));
  CloseHandle(writing);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->reason, platform::system_error_text(ERROR_DISK_FULL));
  EXPECT_TRUE(content_of(file) == old) << fs::file_size(file);
  EXPECT_EQ(names_in(kept), std::vector<std::string>{});
  fs::remove(file);
}

// The old content that a write in place killed midway left kept is put back at the next start,
// and by the next write to its file before that write.
TEST_F(WindowsPaths, AKeptCopyIsPutBackAtStartAndByTheNextWrite) {
  const fs::path file = root / "outside" / "config.xml";
  const fs::path kept = root / "local" / "write-backups";
  for (bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "at start" : "by the next write");
    put(file, "old");
    HANDLE writing = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writing, INVALID_HANDLE_VALUE);
    const std::optional<platform::FileIdentity> identity = platform::identity_of(writing);
    const std::optional<std::wstring> final = platform::final_path_of(writing);
    ASSERT_TRUE(identity && final);
    // Kept, then left as a killed writer leaves it, the file half written.
    ASSERT_TRUE(
        platform::Backup::keep(utf8(kept), writing,
                               {identity->volume, identity->index, 3, platform::Keep::Content,
                                platform::narrow(*final).value()}));
    EXPECT_TRUE(platform::write_at(writing, "spoiled", 0));
    CloseHandle(writing);
    ASSERT_EQ(names_in(kept).size(), 1u);
    if (atStart) {
      EXPECT_TRUE(platform::restore_backups(utf8(kept)).empty());
      EXPECT_EQ(content_of(file), "old");
    } else {
      EXPECT_EQ(write(utf8(file), "+", R"({"append":true})"), "null");
      EXPECT_EQ(content_of(file), "old+");
    }
    EXPECT_EQ(names_in(kept), std::vector<std::string>{});
  }
}

// A file of the user's own is replaced, not written into: the new file, of the same owner, takes
// the old one's access list (Wine takes the call and keeps no list of its own).
TEST_F(WindowsPaths, AFileOfTheUsersOwnIsReplacedWithItsAccessList) {
  const fs::path outside = root / "outside";
  const auto identity = [](const fs::path& path) {
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::optional<platform::FileIdentity> found = platform::identity_of(file);
    CloseHandle(file);
    return found;
  };
  HANDLE old = CreateFileW((outside / "config.xml").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE fresh = CreateFileW((outside / "fresh.xml").c_str(), GENERIC_READ | WRITE_DAC, 0, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(old, INVALID_HANDLE_VALUE);
  ASSERT_NE(fresh, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(platform::carry_access(old, fresh));
  CloseHandle(old);
  CloseHandle(fresh);
  const std::optional<platform::FileIdentity> before = identity(outside / "config.xml");
  ASSERT_TRUE(before);
  EXPECT_EQ(write(utf8(outside / "config.xml"), "new"), "null");
  EXPECT_NE(identity(outside / "config.xml"), before);
  EXPECT_EQ(content_of(outside / "config.xml"), "new");
}

TEST_F(WindowsPaths, StaleTemporaryNamesAreRemovedByTheNextWrite) {
  const fs::path outside = root / "outside";
  const std::string gone = std::to_string(ended_process());
  const std::string stale = ".config.xml." + gone + "-1.new";
  const std::string running = ".config.xml." + std::to_string(GetCurrentProcessId()) + "-9.new";
  const std::string held = ".held.xml." + gone + "-2.new";
  const std::string other = ".other.xml.new";
  for (const std::string& name : {stale, running, held, other}) put(outside / name, "part");
  fs::create_directory(outside / (".folder." + gone + "-3.new"));
  HANDLE holder = CreateFileW((outside / held).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(write(utf8(outside / "config.xml"), "new"), "null");
  CloseHandle(holder);
  std::vector<std::string> kept{".folder." + gone + "-3.new", held, other, running, "config.xml"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names_in(outside), kept);
}

}  // namespace
}  // namespace varnello::host

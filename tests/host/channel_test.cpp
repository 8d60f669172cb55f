// The command channel and the three services, with a scripted desktop and a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "manifest/capability.h"
#include "tests/host/command_host.h"

namespace varnello::host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* origin = "varnello://localhost";

class Channel : public ::testing::Test {
 protected:
  Channel()
      : root(fs::temp_directory_path() / ("varnello-channel-" + std::to_string(::getpid()))),
        access(manifest::derive_access_list(manifest::TargetOs::Windows)),
        host(access,
             {(root / "config").string(), (root / "data").string(), (root / "local").string(),
              (root / "cache").string(), (root / "log").string()}) {
    fs::create_directories(root / "local" / "EBWebView" / "Default");
  }
  ~Channel() override { fs::remove_all(root); }

  CommandAnswer call(std::string identifier, std::string body,
                     std::map<std::string, std::string> headers = {},
                     std::string contentType = "application/json",
                     std::string page = "varnello://localhost/index.html") {
    return host.call(std::move(identifier), std::move(body), std::move(headers),
                     std::move(contentType), std::move(page));
  }

  CommandAnswer write(const fs::path& path, std::string body, std::string options = "undefined") {
    return call("plugin:fs|write_file", std::move(body),
                {{"path", path.string()}, {"options", options}}, "application/octet-stream");
  }

  static std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path root;
  manifest::AccessList access;
  CommandHost host;
  ScriptedUi& ui = host.ui;
  AllowedFiles& picked = host.services.picked;
  const CommandChannel& channel = host.channel;
};

void expectError(const CommandAnswer& answer, const std::string& text) {
  EXPECT_EQ(answer.kind, CommandAnswer::Kind::Error);
  EXPECT_EQ(answer.payload, text);
}

TEST_F(Channel, WrongKeyIsDroppedWithoutAnswer) {
  CommandRequest request{"plugin:dialog|open", "wrong", "application/json", {}, "{}", origin};
  bool answered = false;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(channel.handle(request, [&](CommandAnswer) { answered = true; }));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("wrong key"), std::string::npos);
  EXPECT_FALSE(answered);
}

// The whole key and nothing but it: no key, a part of it, or the key with more after it.
TEST_F(Channel, OnlyTheWholeKeyIsTaken) {
  const std::string keys[] = {"",       "k",   "k3",  "k3y ",
                              "k3yk3y", "K3y", "k3Y", std::string("\0k3y", 4)};
  for (const std::string& key : keys) {
    CommandRequest request{"plugin:dialog|open", key, "application/json", {}, "{}", origin};
    bool answered = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(channel.handle(request, [&](CommandAnswer) { answered = true; })) << key;
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(answered) << key;
  }
  expectError(call("plugin:fs|read", "{}"), "Command plugin:fs|read not allowed by ACL");
}

// Only a keyed command of the bridge's kinds of body has its body read. A blob's or a form's
// request names another content type or none; it is refused without its body, and the file that
// it names is left alone.
TEST_F(Channel, BodiesOfOtherKindsAreRefusedUnread) {
  const fs::path file = root / "kept.txt";
  fs::create_directories(root);
  std::ofstream(file) << "kept";
  for (const std::string type : {"", "text/plain", "multipart/form-data", "application/jsonx"}) {
    CommandRequest request{"plugin:fs|write_file",    "k3y", type,
                           {{"path", file.string()}}, "",    origin};
    EXPECT_FALSE(channel.takes_body(request)) << type;
    expectError(call("plugin:fs|write_file", "", request.headers, type),
                "unexpected invoke body of content type \"" + type + "\"");
  }
  EXPECT_EQ(slurp(file), "kept");
  for (const std::string type : {"application/json", "application/octet-stream"}) {
    CommandRequest request{"plugin:fs|write_file", "k3y", type, {}, "", origin};
    EXPECT_TRUE(channel.takes_body(request)) << type;
    request.key = "k3Y";
    EXPECT_FALSE(channel.takes_body(request)) << type;
  }
}

TEST_F(Channel, RefusalsNameTheCommand) {
  expectError(call("plugin:fs|read", "{}"), "Command plugin:fs|read not allowed by ACL");
  expectError(call("plugin:window|close", "{}"), "Command plugin:window|close not allowed by ACL");
  expectError(call("plugin:tray|new", "{}"), "Command new not found");
  expectError(call("plugin:fs|exists", "{}"), "Command exists not found");
  expectError(call("plugin:dialog|open", R"({"options":{}})", {}, "application/json",
                   "https://example.com/index.html"),
              "Command plugin:dialog|open not allowed by ACL");
  expectError(call("plugin:dialog|open", R"({"options":{}})", {}, "application/json",
                   "varnello://localhostile/index.html"),
              "Command plugin:dialog|open not allowed by ACL");
  EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(Channel, OpenDialogWithFiltersAnswersThePickAndAllowsIt) {
  ui.pick = std::vector<std::string>{"/somewhere/picked.xml"};
  CommandAnswer answer =
      call("plugin:dialog|open",
           R"({"options":{"filters":[{"name":"XML","extensions":["xml"]}],"multiple":false}})");
  EXPECT_EQ(answer.kind, CommandAnswer::Kind::Json);
  EXPECT_EQ(answer.payload, R"("/somewhere/picked.xml")");
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].filters[0].name, "XML");
  EXPECT_EQ(ui.dialogs[0].filters[0].patterns, std::vector<std::string>{"*.xml"});
  EXPECT_EQ(ui.dialogs[0].defaultExtension, "xml");
  EXPECT_TRUE(picked.contains("/somewhere/picked.xml"));

  ui.pick.reset();
  EXPECT_EQ(call("plugin:dialog|open", R"({"options":{}})").payload, "null");
  EXPECT_EQ(ui.dialogs[1].filters[0].name, "All Files");
  EXPECT_EQ(ui.dialogs[1].filters[0].patterns, std::vector<std::string>{"*.*"});
  expectError(
      call("plugin:dialog|open", "{}"),
      "invalid args `options` for command `open`: command open missing required key options");
}

TEST_F(Channel, SaveDialogProposesTheDefaultName) {
  ui.pick = std::vector<std::string>{(root / "out.xml").string()};
  CommandAnswer answer =
      call("plugin:dialog|save", R"({"options":{"defaultPath":"mdvr-config.xml"}})");
  EXPECT_EQ(answer.payload, json((root / "out.xml").string()).dump());
  EXPECT_EQ(ui.dialogs[0].proposedName, "mdvr-config.xml");
  EXPECT_EQ(ui.dialogs[0].startFolder, "");
  DefaultPath inFolder = split_default_path(root.string());
  EXPECT_EQ(inFolder.folder, root.string());
  EXPECT_EQ(inFolder.name, "");
  DefaultPath windows = split_default_path("C:\\out\\x.png");
  EXPECT_EQ(windows.folder, "C:/out");
  EXPECT_EQ(windows.name, "x.png");
}

TEST_F(Channel, MessageBoxAnswersTheButton) {
  ui.press = 1;
  EXPECT_EQ(call("plugin:dialog|message", R"({"message":"Clear?","buttons":"OkCancel"})").payload,
            R"("Ok")");
  EXPECT_EQ(ui.messages[0].title, "Varnello");
  EXPECT_EQ(ui.messages[0].icon, platform::MessageIcon::Info);
  ui.press.reset();
  EXPECT_EQ(call("plugin:dialog|message", R"({"message":"Clear?","buttons":"OkCancel"})").payload,
            R"("Cancel")");
  ui.press = 0;
  EXPECT_EQ(call("plugin:dialog|message", R"({"message":"x","kind":"WARNING"})").payload,
            R"("Ok")");
  EXPECT_EQ(ui.messages[2].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(ui.messages[2].buttons, std::vector<std::string>{"OK"});
  expectError(call("plugin:dialog|message", R"({"title":"t"})"),
              "invalid args `message` for command `message`: command message missing required key "
              "message");
}

TEST_F(Channel, ReadAnswersTheBytesUnchanged) {
  fs::path file = root / "bad.xml";
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF<a x=\"\xFF\"/>";
  CommandAnswer answer = call("plugin:fs|read_text_file", json{{"path", file.string()}}.dump());
  EXPECT_EQ(answer.kind, CommandAnswer::Kind::Raw);
  EXPECT_EQ(answer.payload, "\xEF\xBB\xBF<a x=\"\xFF\"/>");
  std::string address = "file://" + (root / "bad.xml").string();
  EXPECT_EQ(call("plugin:fs|read_text_file", json{{"path", address}}.dump()).payload,
            answer.payload);
  CommandAnswer missing =
      call("plugin:fs|read_text_file", json{{"path", (root / "none").string()}}.dump());
  EXPECT_EQ(missing.payload.rfind("failed to open file at path: " + (root / "none").string() +
                                      " with error: No such file or directory",
                                  0),
            0u);
}

TEST_F(Channel, ReadRefusals) {
  const std::string unsafe =
      "invalid args `path` for command `read_text_file`: Unsafe PathBuf: cannot traverse "
      "directory, rewrite the path without the use of `../`";
  fs::path profile = root / "local" / "EBWebView" / "Default" / "prefs";
  std::ofstream(profile) << "secret";
  fs::create_symlink(root / "local" / "EBWebView", root / "link");
  const std::pair<std::string, std::string> cases[] = {
      {profile.string(), "forbidden path: " + profile.string()},
      {(root / "link" / "Default" / "prefs").string(),
       "forbidden path: " + (root / "link" / "Default" / "prefs").string()},
      {(root / "x" / ".." / "local" / "EBWebView" / "Default" / "prefs").string(), unsafe},
      {"https://example.com/a.xml",
       "invalid args `path` for command `read_text_file`: URL is not a valid path"},
      {(root / "a.txt").string() + std::string(1, '\0') + ".xml",
       "invalid args `path` for command `read_text_file`: path holds a NUL character"},
      {"file://" + (root / "a.txt").string() + "%00.xml",
       "invalid args `path` for command `read_text_file`: path holds a NUL character"},
  };
  std::ofstream(root / "a.txt") << "a";
  for (const auto& [path, text] : cases) {
    expectError(call("plugin:fs|read_text_file", json{{"path", path}}.dump()), text);
  }
  expectError(call("plugin:fs|read_text_file", "{}"),
              "invalid args `path` for command `read_text_file`: command read_text_file missing "
              "required key path");
}

TEST_F(Channel, WriteTruncatesCreatesAndTakesNumberArrays) {
  fs::path file = root / "out.xml";
  std::ofstream(file) << "a much longer old content";
  EXPECT_EQ(write(file, "new").payload, "null");
  EXPECT_EQ(slurp(file), "new");
  EXPECT_EQ(write(root / "empty.txt", "").payload, "null");
  EXPECT_TRUE(fs::exists(root / "empty.txt"));
  EXPECT_EQ(fs::file_size(root / "empty.txt"), 0u);
  CommandAnswer numbers =
      call("plugin:fs|write_text_file", "[104,105]", {{"path", file.string()}}, "application/json");
  EXPECT_EQ(numbers.payload, "null");
  EXPECT_EQ(slurp(file), "hi");
  std::string encoded;
  for (char c : (root / "sp ace.xml").string()) {
    encoded += c == ' ' ? std::string("%20") : std::string(1, c);
  }
  EXPECT_EQ(write(encoded, "x").payload, "null");
  EXPECT_EQ(slurp(root / "sp ace.xml"), "x");
}

TEST_F(Channel, RefusedWritesLeaveTheFileAlone) {
  fs::path file = root / "keep.xml";
  std::ofstream(file) << "old";
  fs::path profile = root / "local" / "EBWebView" / "Default" / "x";
  std::string traversal = (root / "a").string() + "%2F..%2Fkeep.xml";
  expectError(write(profile, "x"), "forbidden path: " + profile.string());
  EXPECT_FALSE(fs::exists(profile));
  expectError(write(traversal, "x"),
              "Unsafe PathBuf: cannot traverse directory, rewrite the path without the use of "
              "`../`");
  expectError(
      call("plugin:fs|write_file", "not json", {{"path", file.string()}}, "application/json"),
      "unexpected invoke body");
  expectError(
      call("plugin:fs|write_file", "[1,300]", {{"path", file.string()}}, "application/json"),
      "unexpected invoke body");
  expectError(call("plugin:fs|write_file", "x", {}, "application/octet-stream"),
              "missing file path");
  expectError(write(root / "%FF.xml", "x"), "path is not a valid UTF-8");
  // The system would end the name at the NUL and write keep.xml.
  for (const std::string& nul :
       {file.string() + "%00.xml", "file://" + file.string() + "%2500.xml"}) {
    expectError(write(nul, "x"), "path holds a NUL character");
  }
  EXPECT_EQ(write(file, "x", "{not json").kind, CommandAnswer::Kind::Error);
  // A number past the parser's range fails the command like a syntax error.
  expectError(write(file, "x", R"({"mode":1e99999})"),
              "[json.exception.out_of_range.406] number overflow parsing '1e99999'");
  EXPECT_EQ(slurp(file), "old");
}

TEST_F(Channel, OpenerAdmitsOnlyItsSchemes) {
  EXPECT_EQ(call("plugin:opener|open_url", R"({"url":"https://example.com/"})").payload, "null");
  EXPECT_EQ(ui.opened, std::vector<std::string>{"https://example.com/"});
  expectError(call("plugin:opener|open_url", R"({"url":"ftp://example.com/"})"),
              "Not allowed to open url ftp://example.com/");
  expectError(call("plugin:opener|open_url", R"({"url":"file:///etc/passwd","with":"sh"})"),
              "Not allowed to open url file:///etc/passwd with sh");
  expectError(call("plugin:opener|open_url", R"({"url":"https://a.b/","with":"firefox"})"),
              "unknown program firefox");
  for (const char* nul : {R"({"url":"https://a.b/\u0000x"})", R"({"url":"mailto:a%00@b.c"})"}) {
    expectError(call("plugin:opener|open_url", nul),
                "Not allowed to open url " + json::parse(nul)["url"].get<std::string>() +
                    ": it holds a NUL character");
  }
  ui.launchError = "no handler";
  expectError(call("plugin:opener|open_url", R"({"url":"tel:+100"})"), "no handler");
  EXPECT_EQ(ui.opened.size(), 2u);
}

}  // namespace
}  // namespace varnello::host

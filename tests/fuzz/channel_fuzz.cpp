// Any request on the invoke address, through the wire decoder, the command channel and the real
// services, gets exactly one answer or is dropped for its key; nothing crashes. Files are written
// only inside a temporary folder: every path that the input names is taken below it.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "host/commands/channel.h"
#include "host/commands/invoke_request.h"
#include "host/services/services.h"
#include "manifest/capability.h"

namespace {

using namespace varnello;
namespace fs = std::filesystem;

// Dialogs answer at once: a pick below the folder when the title is one character, else
// cancelled; message boxes press the button the text's length names.
class ScriptedUi : public platform::NativeUi {
 public:
  explicit ScriptedUi(std::string root) : root_(std::move(root)) {}
  void showFileDialog(platform::FileDialogRequest request,
                      std::function<void(std::optional<std::vector<std::string>>)> done) override {
    if (request.title && request.title->size() == 1) {
      return done(std::vector<std::string>{root_ + "/" + *request.title});
    }
    done(std::nullopt);
  }
  platform::Withdraw showMessage(platform::MessageRequest request,
                                 std::function<void(std::optional<std::size_t>)> done) override {
    done(request.text.empty() ? std::nullopt : std::optional<std::size_t>(request.text.size() % 4));
    return [] {};
  }
  Failure openUri(const std::string& uri) override {
    if (uri.size() % 2) return "no handler";
    return std::nullopt;
  }

 private:
  std::string root_;
};

struct Harness {
  Harness()
      : root(fs::temp_directory_path() / ("varnello-fuzz-" + std::to_string(::getpid()))),
        access(manifest::derive_access_list(manifest::TargetOs::Windows)),
        ui(root.string()),
        services(ui, folders(), "Varnello"),
        channel(access, host::service_table(), services, host::make_run_key(),
                "varnello://localhost", "main") {
    fs::create_directories(root / "local" / "EBWebView");
  }

  manifest::AppFolders folders() const {
    return {(root / "config").string(), (root / "data").string(), (root / "local").string(),
            (root / "cache").string(), (root / "log").string()};
  }

  fs::path root;
  manifest::AccessList access;
  ScriptedUi ui;
  host::Services services;
  host::CommandChannel channel;
};

Harness& harness() {
  static Harness* instance = [] {
    auto* made = new Harness;
    std::atexit([] { fs::remove_all(harness().root); });
    return made;
  }();
  return *instance;
}

constexpr const char* kIdentifiers[] = {
    "plugin:dialog|open",       "plugin:dialog|save",     "plugin:dialog|message",
    "plugin:fs|read_text_file", "plugin:fs|write_file",   "plugin:fs|write_text_file",
    "plugin:fs|read_file",      "plugin:opener|open_url", "plugin:fs|read",
    "plugin:tray|new",
};

// A named `path` argument is taken below the folder, so that no input reads a device.
std::string confined(std::string body, const std::string& root) {
  nlohmann::json args = nlohmann::json::parse(body, nullptr, false);
  if (!args.is_object()) return body;
  auto path = args.find("path");
  if (path == args.end() || !path->is_string()) return body;
  *path = root + "/" + path->get<std::string>();
  return args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

platform::SchemeRequest request_from(FuzzedDataProvider& in, Harness& h) {
  platform::SchemeRequest request;
  std::string identifier = in.ConsumeBool() ? kIdentifiers[in.ConsumeIntegralInRange(0, 9)]
                                            : in.ConsumeRandomLengthString(64);
  request.address = host::invoke_address() + identifier;
  request.method = in.ConsumeBool() ? "POST" : in.ConsumeRandomLengthString(8);
  request.headers["varnello-invoke-key"] =
      in.ConsumeBool() ? h.channel.runKey() : in.ConsumeRandomLengthString(70);
  request.headers["content-type"] = in.ConsumeBool()   ? "application/json"
                                    : in.ConsumeBool() ? "application/octet-stream"
                                                       : in.ConsumeRandomLengthString(40);
  if (in.ConsumeBool())
    request.headers["path"] = h.root.string() + "/" + in.ConsumeBytesAsString(1);
  if (in.ConsumeBool()) request.headers["options"] = in.ConsumeRandomLengthString(80);
  request.documentAddress =
      in.ConsumeBool() ? "varnello://localhost/index.html" : in.ConsumeRandomLengthString(40);
  request.body = confined(in.ConsumeRemainingBytesAsString(), h.root.string());
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = harness();
  FuzzedDataProvider in(data, size);
  std::optional<host::CommandRequest> command = host::command_request(request_from(in, h));
  if (!command) return 0;
  int answers = 0;
  bool kept = h.channel.handle(*command, [&](host::CommandAnswer answer) {
    ++answers;
    platform::PageAnswer response = host::command_response(answer);
    if (response.status != 200 && response.status != 400) std::abort();
  });
  if (answers != (kept ? 1 : 0)) std::abort();
  return 0;
}

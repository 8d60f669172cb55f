#include "host/services/fs_service.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "host/byte_budget.h"
#include "host/commands/args.h"
#include "host/platform/files.h"
#include "host/services/byte_array.h"
#include "host/services/file_paths.h"

namespace varnello::host {

namespace {

constexpr std::string_view kUnsupportedBaseDir = "unsupported option `baseDir`";

// nullptr means no options.
Checked<platform::WriteOptions> writeOptions(const nlohmann::json* given) {
  using Result = Checked<platform::WriteOptions>;
  platform::WriteOptions options;
  if (given == nullptr) return Result::ok(options);
  const nlohmann::json& json = *given;
  if (!json.is_object()) return Result::fail("invalid type: expected write options");
  if (json.contains("baseDir")) return Result::fail(std::string(kUnsupportedBaseDir));
  const BoolMember flags[] = {
      {"append", &options.append}, {"create", &options.create}, {"createNew", &options.createNew}};
  if (Failure refused = readBools(json, flags)) return Result::fail(*refused);
  if (auto mode = json.find("mode"); mode != json.end() && !mode->is_null()) {
    if (!mode->is_number_unsigned())
      return Result::fail("invalid type: expected a number for `mode`");
    options.mode = mode->get<unsigned>() & 0777;
  }
  return Result::ok(options);
}

// Raw bytes as they are, in the request itself (a large body is never held twice); a JSON array
// of numbers 0 to 255 as those bytes, in `decoded`, which is at most half of the body whose room
// the budget holds.
Checked<std::string_view> bodyBytes(const CommandRequest& request, std::string& decoded) {
  using Result = Checked<std::string_view>;
  if (request.contentType != "application/json") return Result::ok(request.body);
  Checked<std::string> bytes = byte_array(request.body);
  if (!bytes) return Result::fail(std::move(bytes.error()));
  decoded = std::move(*bytes);
  return Result::ok(decoded);
}

// The page's text for a failure on `path`.
std::string error_text(const platform::FileError& error, const std::string& path) {
  using Kind = platform::FileError::Kind;
  switch (error.kind) {
    case Kind::Forbidden:
      return "forbidden path: " + path;
    case Kind::TooLarge:
      return "failed to read file as text at path: " + path + " with error: file " + error.reason;
    case Kind::Open:
      return "failed to open file at path: " + path + " with error: " + error.reason;
    case Kind::Read:
      return "failed to read file as text at path: " + path + " with error: " + error.reason;
    case Kind::Write:
      return "failed to write bytes to file at path: " + path + " with error: " + error.reason;
  }
  return error.reason;
}

}  // namespace

FsService::FsService(manifest::AppFolders folders, const AllowedFiles& picked, ByteBudget budget)
    : folders_(std::move(folders)), picked_(picked), budget_(std::move(budget)) {}

Failure read_options_refusal(const nlohmann::json* options) {
  if (options != nullptr && options->contains("baseDir")) return std::string(kUnsupportedBaseDir);
  return std::nullopt;
}

CommandAnswer FsService::read_text_file(const std::string& path,
                                        const std::vector<const manifest::Scope*>& scopes) const {
  // The content is read only once the budget holds room for it, and holds that room until the
  // answer is gone.
  ByteBudget::Hold held;
  auto admitSize = [this, &held](std::uint64_t size) -> FailureOf<platform::FileError> {
    Checked<ByteBudget::Hold> taken = budget_.hold_answer(size);
    if (!taken) return platform::FileError{platform::FileError::Kind::TooLarge, taken.error()};
    held = std::move(*taken);
    return std::nullopt;
  };
  Checked<std::string, platform::FileError> bytes =
      platform::read_admitted(path, FileScopes(scopes, folders_, picked_), admitSize);
  if (!bytes) return CommandAnswer::error(error_text(bytes.error(), path));
  CommandAnswer answer = CommandAnswer::raw(std::move(*bytes));
  answer.held = std::move(held);
  return answer;
}

// Everything that can refuse the request is checked before anything is written, and the file is
// replaced whole or not at all, so a refused or failed write leaves the old file as it was.
CommandAnswer FsService::write_file(const std::string& path, const nlohmann::json* options,
                                    const CommandRequest& request,
                                    const std::vector<const manifest::Scope*>& scopes) const {
  Checked<platform::WriteOptions> given = writeOptions(options);
  if (!given) return CommandAnswer::error(given.error());
  std::string decoded;
  Checked<std::string_view> bytes = bodyBytes(request, decoded);
  if (!bytes) return CommandAnswer::error(bytes.error());
  if (FailureOf<platform::FileError> failed = platform::replace_admitted(
          path, *bytes, *given, FileScopes(scopes, folders_, picked_), backup_folder(folders_))) {
    return CommandAnswer::error(error_text(*failed, path));
  }
  return CommandAnswer::null();
}

}  // namespace varnello::host

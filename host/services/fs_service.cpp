#include "host/services/fs_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "host/commands/args.h"
#include "host/services/admitted_file.h"
#include "host/services/file_paths.h"
#include "host/services/file_replacement.h"
#include "host/utf8.h"

namespace varnello::host {

namespace {

// Larger than any document the page's core can take in (its memory stops at 2 GiB), and small
// enough that a wrong pick cannot take the host's memory.
constexpr std::uint64_t kMaxReadBytes = std::uint64_t{1} << 30;

struct WriteOptions {
  bool append = false;
  bool create = true;
  bool createNew = false;
  mode_t mode = 0666;
};

// Absent, empty, "undefined" and "null" mean no options.
Checked<WriteOptions> parseWriteOptions(const CommandRequest& request) {
  auto header = request.headers.find("options");
  std::string text = header == request.headers.end() ? "" : header->second;
  std::size_t first = text.find_first_not_of(" \t\r\n");
  text = first == std::string::npos
             ? ""
             : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  WriteOptions options;
  if (text.empty() || text == "undefined" || text == "null")
    return Checked<WriteOptions>::ok(options);
  Checked<nlohmann::json> parsed = parse_json(text);
  if (!parsed) return Checked<WriteOptions>::fail(std::move(parsed.error));
  const nlohmann::json& json = *parsed.value;
  std::string error;
  if (!json.is_object()) return Checked<WriteOptions>::fail("invalid type: expected write options");
  if (json.contains("baseDir")) return Checked<WriteOptions>::fail("unsupported option `baseDir`");
  options.append = optionalBool(json, "append", error).value_or(false);
  options.create = optionalBool(json, "create", error).value_or(true);
  options.createNew = optionalBool(json, "createNew", error).value_or(false);
  if (auto mode = json.find("mode"); mode != json.end() && !mode->is_null()) {
    if (!mode->is_number_unsigned())
      error = "invalid type: expected a number for `mode`";
    else
      options.mode = static_cast<mode_t>(mode->get<unsigned>() & 0777);
  }
  if (!error.empty()) return Checked<WriteOptions>::fail(error);
  return Checked<WriteOptions>::ok(options);
}

// Raw bytes as they are, in the request itself (a large body is never held twice); a JSON array
// of numbers 0 to 255 as those bytes, in `decoded`. The parsed value is never copied: a copy
// recurses, and a value nested deep enough would overflow the stack.
Checked<std::string_view> bodyBytes(const CommandRequest& request, std::string& decoded) {
  using Result = Checked<std::string_view>;
  if (request.contentType != "application/json") return Result::ok(request.body);
  const Checked<nlohmann::json> parsed = parse_json(request.body);
  if (!parsed || !parsed.value->is_array()) return Result::fail("unexpected invoke body");
  const nlohmann::json& json = *parsed.value;
  decoded.reserve(json.size());
  for (const auto& item : json) {
    if (!item.is_number_unsigned() || item.get<unsigned>() > 255) {
      return Result::fail("unexpected invoke body");
    }
    decoded.push_back(static_cast<char>(item.get<unsigned>()));
  }
  return Result::ok(decoded);
}

Checked<std::string> writePath(const CommandRequest& request) {
  auto header = request.headers.find("path");
  if (header == request.headers.end()) return Checked<std::string>::fail("missing file path");
  std::string decoded = percent_decode(header->second);
  if (!valid_utf8(decoded)) return Checked<std::string>::fail("path is not a valid UTF-8");
  return resolve_path(decoded);
}

Presence presenceFor(const WriteOptions& options) {
  if (options.createNew) return Presence::MustBeMissing;
  return options.create ? Presence::MayBeMissing : Presence::MustExist;
}

// Reads up to `size` bytes, the file's size when it was opened, so that a file that grows while
// it is read still ends.
Checked<std::string> readAll(int fd, std::uint64_t size) {
  if (size > kMaxReadBytes) return Checked<std::string>::fail("file larger than 1 GiB");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Checked<std::string>::fail(os_error(errno));
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return Checked<std::string>::ok(std::move(bytes));
}

}  // namespace

FsService::FsService(manifest::AppFolders folders, const AllowedFiles& picked)
    : folders_(std::move(folders)), picked_(picked) {}

bool FsService::start(ServiceCall call) {
  if (call.command == "read_text_file") {
    call.reply(readTextFile(call.request, call.scopes));
  } else if (call.command == "write_text_file" || call.command == "write_file") {
    call.reply(writeFile(call.request, call.scopes));
  } else {
    return false;
  }
  return true;
}

CommandAnswer FsService::readTextFile(const CommandRequest& request,
                                      const std::vector<const manifest::Scope*>& scopes) const {
  NamedArgs args("read_text_file", request.body);
  const nlohmann::json* argument = args.find("path");
  if (argument == nullptr) return CommandAnswer::error(args.missing("path").text());
  if (!argument->is_string()) {
    return CommandAnswer::error(args.invalid("path", "invalid type: expected a path").text());
  }
  if (const nlohmann::json* options = args.find("options");
      options && options->contains("baseDir")) {
    return CommandAnswer::error(args.invalid("options", "unsupported option `baseDir`").text());
  }
  Checked<std::string> path = resolve_path(argument->get<std::string>());
  if (!path) return CommandAnswer::error(args.invalid("path", path.error).text());
  Checked<AdmittedPlace> place = find_admitted(*path.value, FileUse::Read, Presence::MustExist,
                                               FileScopes(scopes, folders_, picked_));
  if (!place) return CommandAnswer::error(place.error);
  const AdmittedFile& file = *place.value->file;
  Checked<std::string> bytes = readAll(file.descriptor.get(), file.size);
  if (!bytes) {
    return CommandAnswer::error("failed to read file as text at path: " + *path.value +
                                " with error: " + bytes.error);
  }
  return CommandAnswer::raw(std::move(*bytes.value));
}

// Everything that can refuse the request is checked before anything is written, and the file is
// replaced whole or not at all, so a refused or failed write leaves the old file as it was.
CommandAnswer FsService::writeFile(const CommandRequest& request,
                                   const std::vector<const manifest::Scope*>& scopes) const {
  Checked<std::string> path = writePath(request);
  if (!path) return CommandAnswer::error(path.error);
  Checked<WriteOptions> options = parseWriteOptions(request);
  if (!options) return CommandAnswer::error(options.error);
  std::string decoded;
  Checked<std::string_view> bytes = bodyBytes(request, decoded);
  if (!bytes) return CommandAnswer::error(bytes.error);
  const FileScopes admitted(scopes, folders_, picked_);
  const WriteOptions& given = *options.value;
  Checked<AdmittedPlace> place =
      find_admitted(*path.value, FileUse::Replace, presenceFor(given), admitted);
  if (!place) return CommandAnswer::error(place.error);
  const Replacement replacement{.bytes = *bytes.value,
                                .append = given.append,
                                .mustBeNew = given.createNew,
                                .mode = given.mode};
  if (auto failed = replace_file(*place.value, replacement, admitted)) {
    using Step = ReplaceFailure::Step;
    if (failed->step == Step::Forbidden)
      return CommandAnswer::error("forbidden path: " + *path.value);
    const char* what = failed->step == Step::Open ? "failed to open file at path: "
                                                  : "failed to write bytes to file at path: ";
    return CommandAnswer::error(what + *path.value + " with error: " + failed->reason);
  }
  return CommandAnswer::null();
}

}  // namespace varnello::host

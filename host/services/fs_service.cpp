#include "host/services/fs_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "host/commands/args.h"
#include "host/os_error.h"
#include "host/services/admitted_file.h"
#include "host/services/file_paths.h"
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
  const std::string text(trim_blanks(header == request.headers.end() ? "" : header->second));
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

// Raw bytes as they are; a JSON array of numbers 0 to 255 as those bytes. The parsed value is
// never copied: a copy recurses, and a value nested deep enough would overflow the stack.
Checked<std::string> bodyBytes(const CommandRequest& request) {
  if (request.contentType != "application/json") return Checked<std::string>::ok(request.body);
  const Checked<nlohmann::json> parsed = parse_json(request.body);
  if (!parsed || !parsed.value->is_array())
    return Checked<std::string>::fail("unexpected invoke body");
  const nlohmann::json& json = *parsed.value;
  std::string bytes;
  bytes.reserve(json.size());
  for (const auto& item : json) {
    if (!item.is_number_unsigned() || item.get<unsigned>() > 255) {
      return Checked<std::string>::fail("unexpected invoke body");
    }
    bytes.push_back(static_cast<char>(item.get<unsigned>()));
  }
  return Checked<std::string>::ok(std::move(bytes));
}

Checked<std::string> writePath(const CommandRequest& request) {
  auto header = request.headers.find("path");
  if (header == request.headers.end()) return Checked<std::string>::fail("missing file path");
  std::string decoded = percent_decode(header->second);
  if (!valid_utf8(decoded)) return Checked<std::string>::fail("path is not a valid UTF-8");
  return resolve_path(decoded);
}

OpenRequest openRequest(const WriteOptions& options) {
  int flags = options.append ? O_APPEND : 0;
  if (options.createNew)
    flags |= O_CREAT | O_EXCL;
  else if (options.create)
    flags |= O_CREAT;
  return {.use = FileUse::Write, .writeFlags = flags, .mode = options.mode};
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

Checked<bool> writeAll(int fd, std::string_view rest) {
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Checked<bool>::fail(os_error(errno));
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return Checked<bool>::ok(true);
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
  Checked<AdmittedFile> file =
      open_admitted(*path.value, {.use = FileUse::Read}, FileScopes(scopes, folders_, picked_));
  if (!file) return CommandAnswer::error(file.error);
  Checked<std::string> bytes = readAll(file.value->descriptor.get(), file.value->size);
  if (!bytes) {
    return CommandAnswer::error("failed to read file as text at path: " + *path.value +
                                " with error: " + bytes.error);
  }
  return CommandAnswer::raw(std::move(*bytes.value));
}

// Everything that can refuse the request is checked before the file is truncated, so a refused
// write leaves the old file as it was.
CommandAnswer FsService::writeFile(const CommandRequest& request,
                                   const std::vector<const manifest::Scope*>& scopes) const {
  Checked<std::string> path = writePath(request);
  if (!path) return CommandAnswer::error(path.error);
  Checked<WriteOptions> options = parseWriteOptions(request);
  if (!options) return CommandAnswer::error(options.error);
  Checked<std::string> bytes = bodyBytes(request);
  if (!bytes) return CommandAnswer::error(bytes.error);
  Checked<AdmittedFile> file = open_admitted(*path.value, openRequest(*options.value),
                                             FileScopes(scopes, folders_, picked_));
  if (!file) return CommandAnswer::error(file.error);
  int fd = file.value->descriptor.get();
  if (!options.value->append && ::ftruncate(fd, 0) != 0) {
    return CommandAnswer::error("failed to open file at path: " + *path.value +
                                " with error: " + os_error(errno));
  }
  if (Checked<bool> written = writeAll(fd, *bytes.value); !written) {
    return CommandAnswer::error("failed to write bytes to file at path: " + *path.value +
                                " with error: " + written.error);
  }
  return CommandAnswer::null();
}

}  // namespace varnello::host

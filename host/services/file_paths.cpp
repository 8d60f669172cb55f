#include "host/services/file_paths.h"

#include <filesystem>
#include <system_error>

#include "host/utf8.h"

namespace varnello::host {

namespace {

constexpr std::string_view unsafePath =
    "Unsafe PathBuf: cannot traverse directory, rewrite the path without the use of `../`";

bool hasParentPart(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// "scheme:" at the start, as an address has it; a plain path has none.
std::string_view schemeOf(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return {};
  for (std::size_t i = 0; i < colon; ++i) {
    char c = text[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) {
      return {};
    }
  }
  return text.substr(0, colon);
}

// The local path of a "file:" address: an empty or "localhost" host, then the decoded path.
Checked<std::string> fileAddressPath(std::string_view address) {
  std::string_view rest = address.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    std::size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost")
      return Checked<std::string>::fail("URL is not a valid path");
    rest = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path = percent_decode(rest);
  if (!valid_utf8(path)) return Checked<std::string>::fail("URL is not a valid path");
  return Checked<std::string>::ok(std::move(path));
}

std::string absoluteLexical(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  return absolute.lexically_normal().string();
}

bool admittedAs(const std::string& path, const std::vector<const manifest::Scope*>& scopes,
                const manifest::AppFolders& folders, const AllowedFiles& picked) {
  if (manifest::path_denied(path, scopes, folders)) return false;
  return picked.contains(path) || manifest::path_allowed(path, scopes, folders);
}

}  // namespace

Checked<std::string> resolve_path(std::string_view argument) {
  std::string_view scheme = schemeOf(argument);
  Checked<std::string> path = Checked<std::string>::ok(std::string(argument));
  if (!scheme.empty()) {
    if (scheme != "file") return Checked<std::string>::fail("URL is not a valid path");
    path = fileAddressPath(argument);
    if (!path) return path;
  }
  if (hasParentPart(*path.value)) return Checked<std::string>::fail(std::string(unsafePath));
  return path;
}

bool file_admitted(const std::string& path, const std::vector<const manifest::Scope*>& scopes,
                   const manifest::AppFolders& folders, const AllowedFiles& picked) {
  std::string lexical = absoluteLexical(path);
  std::error_code error;
  std::string resolved = std::filesystem::weakly_canonical(lexical, error).string();
  if (error) resolved = lexical;
  return admittedAs(lexical, scopes, folders, picked) &&
         admittedAs(resolved, scopes, folders, picked);
}

}  // namespace varnello::host

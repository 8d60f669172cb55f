#include "host/services/file_paths.h"

#include <filesystem>
#include <system_error>

namespace varnello {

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

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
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

bool admittedAs(const std::string& path, const std::vector<const Scope*>& scopes,
                const AppFolders& folders, const AllowedFiles& picked) {
  if (path_denied(path, scopes, folders)) return false;
  return picked.contains(path) || path_allowed(path, scopes, folders);
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
    int low = high >= 0 ? hexValue(text[i + 2]) : -1;
    if (low >= 0) {
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;
    unsigned code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    constexpr unsigned minimum[] = {0, 0x80, 0x800, 0x10000};
    if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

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

bool file_admitted(const std::string& path, const std::vector<const Scope*>& scopes,
                   const AppFolders& folders, const AllowedFiles& picked) {
  std::string lexical = absoluteLexical(path);
  std::error_code error;
  std::string resolved = std::filesystem::weakly_canonical(lexical, error).string();
  if (error) resolved = lexical;
  return admittedAs(lexical, scopes, folders, picked) &&
         admittedAs(resolved, scopes, folders, picked);
}

}  // namespace varnello

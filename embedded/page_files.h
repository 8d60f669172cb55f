// The page files stored in the executable: Brotli-compressed bytes keyed by absolute path.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnello::embedded {

// One stored file: `key` is an absolute path ("/assets/index-….js"), `compressed` its Brotli
// stream.
struct EmbeddedFile {
  std::string_view key;
  std::span<const unsigned char> compressed;
};

// A view over static tables; copying it copies two spans. Files must be sorted by key.
class PageFiles {
 public:
  PageFiles(std::span<const EmbeddedFile> files, std::string_view scriptHash)
      : files_(files), scriptHash_(scriptHash) {}

  // The plain bytes of `key`, decompressed anew on every call; nothing for an unknown key or a
  // stream that does not decompress.
  std::optional<std::string> get(std::string_view key) const;

  std::span<const EmbeddedFile> files() const { return files_; }

  // "'sha256-" + Base64 of the script's SHA-256 + "'" (53 characters).
  std::string_view scriptHash() const { return scriptHash_; }

 private:
  std::span<const EmbeddedFile> files_;
  std::string_view scriptHash_;
};

// Decompresses a whole Brotli stream through 4096-byte buffers; nothing if it is malformed or
// truncated.
std::optional<std::string> brotli_decompress(std::span<const unsigned char> compressed);

// The container built into this executable from the page directory.
PageFiles embedded_page_files();

}  // namespace varnello::embedded

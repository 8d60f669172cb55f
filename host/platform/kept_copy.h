// The kept copy of a file written in place, as both backends write it in the backup folder: a
// head that says which file it is of (what the file is, and its path), then the file's old
// content, or for an append nothing, since cutting the file back to its old length restores it.
// One copy per file, named after its head; it is complete once it has that name (it is written
// under the name with kPartial after it, flushed, then renamed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varnello::platform {

enum class Keep : std::uint32_t { Content, Length };

struct KeptHead {
  std::uint64_t volume;  // the file's device, or volume serial number
  std::uint64_t file;    // its file number on that volume
  std::uint64_t length;  // its old content's, in bytes
  Keep keep;
  std::string path;  // the real path it was written by, UTF-8
};

inline constexpr std::string_view kPartial = ".partial";

// The head's size without its path.
inline constexpr std::size_t kFixedHeadSize = 40;

// The head's bytes, the path last.
std::string encoded_head(const KeptHead& head);

// The head in the first kFixedHeadSize bytes of a copy, its path left empty, and the path's size
// in bytes; nothing for bytes that are not a kept copy's head.
std::optional<std::pair<KeptHead, std::uint32_t>> fixed_head(std::string_view bytes);

// The copy's name: the same file at the same path gives the same name in every run.
std::string kept_name(const KeptHead& head);

// Moves `length` bytes through a buffer in pieces of at most 1 MiB: `piece(buffer, size, done)`
// reads `size` bytes from `done` bytes in and writes them on; false at its first failure.
bool in_pieces(
    std::uint64_t length,
    const std::function<bool(char* buffer, std::size_t size, std::uint64_t done)>& piece);

}  // namespace varnello::platform

#include "host/platform/kept_copy.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace varnello::platform {
namespace {

constexpr std::string_view kMark = "varnkep1";

void put(std::string& to, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) to.push_back(static_cast<char>(value >> (8 * i)));
}

std::uint64_t take(std::string_view from, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(from[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

std::string hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::string encoded_head(const KeptHead& head) {
  std::string bytes(kMark);
  put(bytes, head.volume, 8);
  put(bytes, head.file, 8);
  put(bytes, head.length, 8);
  put(bytes, static_cast<std::uint32_t>(head.keep), 4);
  put(bytes, head.path.size(), 4);
  return bytes + head.path;
}

std::optional<std::pair<KeptHead, std::uint32_t>> fixed_head(std::string_view bytes) {
  if (bytes.size() < kFixedHeadSize || !bytes.starts_with(kMark) || take(bytes, 32, 4) > 1) {
    return std::nullopt;
  }
  KeptHead head{take(bytes, 8, 8),
                take(bytes, 16, 8),
                take(bytes, 24, 8),
                static_cast<Keep>(take(bytes, 32, 4)),
                {}};
  return std::pair{std::move(head), static_cast<std::uint32_t>(take(bytes, 36, 4))};
}

std::string kept_name(const KeptHead& head) {
  // FNV-1a of the path.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : head.path) hash = (hash ^ c) * 0x100000001b3u;
  return hex(head.volume) + "-" + hex(head.file) + "-" + hex(hash);
}

bool in_pieces(
    std::uint64_t length,
    const std::function<bool(char* buffer, std::size_t size, std::uint64_t done)>& piece) {
  std::string buffer(std::min<std::uint64_t>(length, 1 << 20), '\0');
  for (std::uint64_t done = 0; done < length;) {
    const std::size_t size = std::min<std::uint64_t>(length - done, buffer.size());
    if (!piece(buffer.data(), size, done)) return false;
    done += size;
  }
  return true;
}

}  // namespace varnello::platform

/*
 * Decompresses each stored icon image in stored order, keeping only those whose length is size ×
 * size × 4 bytes, for example 1024 for 16 pixels.
 */
#include "manifest/window_icon.h"

#include "embedded/page_files.h"

namespace varnello::manifest {

std::vector<RgbaImage> icon_artwork() {
  std::vector<RgbaImage> images;
  for (const StoredIconImage& stored : stored_icon_images()) {
    std::optional<std::string> rgba = embedded::brotli_decompress(stored.compressed);
    if (!rgba || rgba->size() != static_cast<size_t>(stored.size) * stored.size * 4) continue;
    images.push_back({stored.size, stored.size, {rgba->begin(), rgba->end()}});
  }
  return images;
}

}  // namespace varnello::manifest

#include "manifest/window_icon.h"

namespace varnello::manifest {

std::optional<RgbaImage> load_default_window_icon() {
  const int size = kStandardIconSize;
  const std::span<const unsigned char> rgba = icon_image_rgba(size);
  if (rgba.size() != static_cast<size_t>(size) * size * 4) return std::nullopt;
  return RgbaImage{size, size, {rgba.begin(), rgba.end()}};
}

}  // namespace varnello::manifest

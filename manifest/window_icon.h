// The default window icon, taken from the executable's own icon artwork.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace varnello::manifest {

// Rows top to bottom, each pixel red, green, blue, alpha; rgba.size() == width * height * 4.
struct RgbaImage {
  int width;
  int height;
  std::vector<unsigned char> rgba;
};

// The standard icon size in pixels. This platform has no system metric for it, so the fallback
// size of the icon loading rule applies.
inline constexpr int kStandardIconSize = 32;

// The icon artwork's image of `size` pixels square as straight-alpha RGBA, or an empty span when
// the executable carries no image of that size.
std::span<const unsigned char> icon_image_rgba(int size);

// The icon image of the standard size; nothing when the executable carries none.
std::optional<RgbaImage> load_default_window_icon();

}  // namespace varnello::manifest

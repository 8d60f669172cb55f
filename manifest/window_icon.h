// The icon artwork stored in the executable, and the default window icon made from it.
#pragma once

#include <span>
#include <vector>

namespace varnello::manifest {

// Rows top to bottom, each pixel red, green, blue, alpha; rgba.size() == width * height * 4.
struct RgbaImage {
  int width;
  int height;
  std::vector<unsigned char> rgba;
};

// One square image of the icon artwork as the executable stores it: straight-alpha RGBA of
// `size` by `size` pixels, Brotli-compressed.
struct StoredIconImage {
  int size;
  std::span<const unsigned char> compressed;
};

// The artwork's images, smallest first (16, 24, 32, 48, 64 and 256 pixels); generated at build
// time.
std::span<const StoredIconImage> stored_icon_images();

// The artwork at each of its sizes as RGBA, smallest first. An image that does not decompress to
// its size is left out; empty when none does.
std::vector<RgbaImage> icon_artwork();

// Loads the default window icon for the application context; the platform gives it.
using IconLoader = std::vector<RgbaImage> (*)();

}  // namespace varnello::manifest

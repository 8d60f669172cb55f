// Test tool: a digest of the pixels of a region of an X11 window, in a few milliseconds, so that
// the real-window tests can wait for a region to change or to settle without encoding a picture
// on every look.
// Usage: region_digest <window id> <x> <y> <width> <height>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: region_digest <window id> <x> <y> <width> <height>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "region_digest: cannot open display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  const unsigned width = std::strtoul(argv[4], nullptr, 10);
  const unsigned height = std::strtoul(argv[5], nullptr, 10);
  XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
  if (!image) {
    XCloseDisplay(display);
    return 1;
  }
  // FNV-1a over the pixel values, row by row: the padding at the rows' ends is left out.
  std::uint64_t digest = 0xcbf29ce484222325ull;
  for (unsigned row = 0; row < height; ++row) {
    for (unsigned column = 0; column < width; ++column) {
      digest = (digest ^ XGetPixel(image, static_cast<int>(column), static_cast<int>(row))) *
               0x100000001b3ull;
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  std::printf("%016llx\n", static_cast<unsigned long long>(digest));
  return 0;
}

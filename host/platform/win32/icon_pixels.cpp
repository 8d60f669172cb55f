#include "host/platform/win32/icon_pixels.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace varnello::platform {
namespace {

BITMAPINFO top_down_32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: the first row is the top one
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The bitmap's pixels as 32-bit blue, green, red, alpha, top row first.
std::optional<std::vector<unsigned char>> read_top_down(HBITMAP bitmap, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  BITMAPINFO info = top_down_32(width, height);
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return std::nullopt;
  const int lines =
      GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (lines != height) return std::nullopt;
  return pixels;
}

// Both bitmaps that GetIconInfo hands out, released when it goes.
struct IconBitmaps {
  ICONINFO info{};
  ~IconBitmaps() {
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
};

}  // namespace

std::optional<manifest::RgbaImage> icon_rgba(HICON icon, int width, int height) {
  IconBitmaps bitmaps;
  if (!GetIconInfo(icon, &bitmaps.info) || bitmaps.info.hbmColor == nullptr) return std::nullopt;
  std::optional<std::vector<unsigned char>> pixels =
      read_top_down(bitmaps.info.hbmColor, width, height);
  if (!pixels) return std::nullopt;
  std::vector<unsigned char>& rgba = *pixels;
  bool noAlpha = true;
  for (std::size_t i = 3; i < rgba.size() && noAlpha; i += 4) noAlpha = rgba[i] == 0;
  if (noAlpha) {
    std::optional<std::vector<unsigned char>> mask =
        read_top_down(bitmaps.info.hbmMask, width, height);
    if (!mask) return std::nullopt;
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 3] = (*mask)[i] == 0 ? 255 : 0;
  }
  for (std::size_t i = 0; i < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
  return manifest::RgbaImage{width, height, std::move(rgba)};
}

HICON icon_of(const manifest::RgbaImage& image) {
  BITMAPINFO info = top_down_32(image.width, image.height);
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (colour == nullptr) return nullptr;
  auto* bgra = static_cast<unsigned char*>(bits);
  std::copy(image.rgba.begin(), image.rgba.end(), bgra);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
  // The alpha decides what shows; the mask, all 0, takes nothing away.
  std::vector<unsigned char> zeros(static_cast<std::size_t>((image.width + 15) / 16 * 2) *
                                   image.height);
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, zeros.data());
  ICONINFO parts{TRUE, 0, 0, mask, colour};
  HICON icon = mask ? CreateIconIndirect(&parts) : nullptr;
  if (mask) DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

}  // namespace varnello::platform

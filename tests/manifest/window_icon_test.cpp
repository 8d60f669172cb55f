// The default window icon drawn from the icon artwork.
#include "manifest/window_icon.h"

#include <gtest/gtest.h>

namespace varnello::manifest {
namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel at(const RgbaImage& image, int x, int y) {
  const unsigned char* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(WindowIcon, IsThe32PixelImageAsRgba) {
  const std::optional<RgbaImage> icon = load_default_window_icon();
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  EXPECT_EQ(icon->rgba.size(), 4096u);
}

TEST(WindowIcon, OrangeRoundedTileWithDarkPlaySign) {
  const RgbaImage icon = *load_default_window_icon();
  EXPECT_EQ(at(icon, 0, 0).a, 0);  // rounded corner
  const Pixel bottom = at(icon, 16, 30);
  EXPECT_EQ(bottom.a, 255);
  EXPECT_GT(bottom.r, 200);
  EXPECT_LT(bottom.b, 40);
  EXPECT_GT(bottom.r, bottom.g);
  const Pixel play = at(icon, 17, 16);
  EXPECT_EQ(play.a, 255);
  EXPECT_LT(play.r + play.g + play.b, 200);
}

TEST(WindowIcon, OnlyTheStandardSizeIsEmbedded) {
  EXPECT_TRUE(icon_image_rgba(48).empty());
  EXPECT_EQ(icon_image_rgba(32).size(), 4096u);
}

}  // namespace
}  // namespace varnello::manifest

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

// The image of `size` pixels in the icon; the test fails when there is none.
RgbaImage sized(int size) {
  for (RgbaImage& image : icon_artwork()) {
    if (image.width == size) return image;
  }
  ADD_FAILURE() << "no image of " << size << " pixels";
  return {0, 0, {}};
}

TEST(WindowIcon, IsTheArtworkAtEachSizeAsRgba) {
  const std::vector<RgbaImage> icon = icon_artwork();
  std::vector<int> sizes;
  for (const RgbaImage& image : icon) {
    sizes.push_back(image.width);
    EXPECT_EQ(image.height, image.width);
    EXPECT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.width * 4);
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 256}));
  EXPECT_EQ(sized(32).rgba.size(), 4096u);
}

// Each size is drawn, not scaled: the tile's corner is rounded away and the play sign is dark.
TEST(WindowIcon, OrangeRoundedTileWithDarkPlaySign) {
  for (int size : {32, 48}) {
    SCOPED_TRACE(size);
    const RgbaImage icon = sized(size);
    ASSERT_FALSE(icon.rgba.empty());
    EXPECT_EQ(at(icon, 0, 0).a, 0);  // rounded corner
    const Pixel bottom = at(icon, size / 2, size * 30 / 32);
    EXPECT_EQ(bottom.a, 255);
    EXPECT_GT(bottom.r, 200);
    EXPECT_LT(bottom.b, 40);
    EXPECT_GT(bottom.r, bottom.g);
    const Pixel play = at(icon, size * 17 / 32, size / 2);
    EXPECT_EQ(play.a, 255);
    EXPECT_LT(play.r + play.g + play.b, 200);
  }
}

}  // namespace
}  // namespace varnello::manifest

// The Win32 backend's own parts under Wine: the context thread's stack, the default window icon
// from the program's icon group, the per-user folders on the known folders, the app mode that the
// title bar follows, the window's frame fitted to a work area.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/desktop.h"
#include "host/platform/thread.h"
#include "host/platform/win32/icon_pixels.h"
#include "host/platform/win32/system_error.h"
#include "host/platform/win32/window_theme.h"
#include "host/platform/win32/work_area.h"
#include "host/platform/window_icon.h"

namespace varnello::platform {
namespace {

TEST(Thread, StackOfExactlyTheSizeAsked) {
  ULONG_PTR low = 0, high = 0;
  const Failure failure = run_on_joined_thread(8 * 1024 * 1024, "generated-ctx",
                                               [&] { GetCurrentThreadStackLimits(&low, &high); });
  EXPECT_EQ(failure, std::nullopt);
  EXPECT_EQ(high - low, 8u * 1024 * 1024);
}

// The title bar is dark only where the user chose the dark app mode; missing, Windows is light.
TEST(WindowTheme, DarkOnlyWhereAppsUseTheDarkMode) {
  const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  struct Case {
    std::optional<DWORD> light;
    bool dark;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{1, false}, Case{0, true}}) {
    if (c.light) {
      ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_DWORD, &*c.light,
                                sizeof(DWORD)),
                ERROR_SUCCESS);
    } else {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
    }
    EXPECT_EQ(apps_use_dark_mode(), c.dark) << (c.light ? std::to_wstring(*c.light) : L"none");
  }
  RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
}

// A work area of 1920 x 1040 below a bar of 40 pixels; frames of 1456 x 939 (1440 x 900 inside at
// 96 dpi) and larger, the least 1116 x 739.
TEST(WorkArea, FrameInsideNoSmallerThanTheLeastWhereItFits) {
  const RECT work{0, 40, 1920, 1080};
  struct Case {
    RECT frame;
    SIZE least;
    bool centre;
    RECT fitted;
  };
  const Case cases[] = {
      // fits: centred, or left where it is
      {{0, 0, 1456, 939}, {1116, 739}, true, {232, 90, 1688, 1029}},
      {{100, 60, 1556, 999}, {1116, 739}, false, {100, 60, 1556, 999}},
      // too tall: the work area's height, centred across
      {{0, 0, 1820, 1173}, {1395, 923}, true, {50, 40, 1870, 1080}},
      // past the far edges, or before the near ones: moved inside, its size kept
      {{1000, 500, 2456, 1439}, {1116, 739}, false, {464, 141, 1920, 1080}},
      {{-300, -20, 1156, 919}, {1116, 739}, false, {0, 40, 1456, 979}},
      // larger than the work area both ways: the work area
      {{232, 90, 2416, 1498}, {1674, 1108}, false, {0, 40, 1920, 1080}},
      // smaller than the least: the least where it fits, the work area's extent where it does not
      {{10, 50, 810, 650}, {1116, 739}, false, {10, 50, 1126, 789}},
      {{10, 50, 810, 650}, {1674, 1108}, false, {10, 40, 1684, 1080}},
  };
  for (const Case& c : cases) {
    const RECT fitted = fit_frame(c.frame, work, c.least, c.centre);
    EXPECT_EQ((std::vector<LONG>{fitted.left, fitted.top, fitted.right, fitted.bottom}),
              (std::vector<LONG>{c.fitted.left, c.fitted.top, c.fitted.right, c.fitted.bottom}))
        << c.frame.left << "," << c.frame.top << "-" << c.frame.right << "," << c.frame.bottom;
  }
}

TEST(WorkArea, LeastWithinAndFits) {
  const RECT work{0, 40, 1366, 768};
  EXPECT_EQ(least_within({1116, 739}, work).cx, 1116);
  EXPECT_EQ(least_within({1116, 739}, work).cy, 728);
  EXPECT_TRUE(fits({1366, 728}, work));
  EXPECT_FALSE(fits({1116, 739}, work));
  EXPECT_FALSE(fits({1395, 700}, work));
}

TEST(SystemError, DescriptionThenNumber) {
  EXPECT_EQ(system_error_text(ERROR_ACCESS_DENIED), "Access denied. (os error 5)");
  EXPECT_TRUE(hresult_text(E_NOINTERFACE).ends_with("(HRESULT 0x80004002)"));
}

const manifest::RgbaImage* artwork_of(const std::vector<manifest::RgbaImage>& artwork, int size) {
  for (const manifest::RgbaImage& image : artwork) {
    if (image.width == size) return &image;
  }
  return nullptr;
}

// The size that scripts/test set the display's DPI for: 32 at 96 dpi, 48 at 144.
int expected_icon_size() {
  const char* size = std::getenv("VARNELLO_ICON_SIZE");
  return size ? std::atoi(size) : 32;
}

TEST(WindowIcon, IconGroupAtTheSystemIconSize) {
  const std::vector<manifest::RgbaImage> icon = load_default_window_icon();
  ASSERT_EQ(icon.size(), 1u);
  const int size = expected_icon_size();
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), size);
  EXPECT_EQ(icon[0].width, size);
  EXPECT_EQ(icon[0].height, size);
  ASSERT_EQ(icon[0].rgba.size(), static_cast<std::size_t>(size) * size * 4);
  // The group's own image of this size, unscaled, as the artwork has it.
  const std::vector<manifest::RgbaImage> artwork = manifest::icon_artwork();
  const manifest::RgbaImage* own = artwork_of(artwork, size);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(icon[0].rgba == own->rgba);
}

// A colour bitmap without alpha: the mask's black pixels show, its white ones are transparent.
TEST(WindowIcon, AlphaFromTheMaskWhenEveryAlphaIsZero) {
  constexpr int size = 16;
  std::vector<unsigned char> bgra(size * size * 4);
  for (std::size_t i = 0; i < bgra.size(); i += 4) {
    bgra[i] = 10, bgra[i + 1] = 20, bgra[i + 2] = 30, bgra[i + 3] = 0;
  }
  // 1 bit a pixel, rows of 16 bits: the left half of each row masked out (white).
  std::vector<unsigned char> mask(size * 2);
  for (int row = 0; row < size; ++row) mask[row * 2] = 0xFF;
  HBITMAP colour = CreateBitmap(size, size, 1, 32, bgra.data());
  HBITMAP monochrome = CreateBitmap(size, size, 1, 1, mask.data());
  ICONINFO parts{TRUE, 0, 0, monochrome, colour};
  HICON icon = CreateIconIndirect(&parts);
  DeleteObject(colour);
  DeleteObject(monochrome);
  ASSERT_NE(icon, nullptr);
  const std::optional<manifest::RgbaImage> image = icon_rgba(icon, size, size);
  DestroyIcon(icon);
  ASSERT_TRUE(image);
  for (int y : {0, 7, 15}) {
    for (int x : {0, 7, 8, 15}) {
      const unsigned char* p = &image->rgba[(y * size + x) * 4];
      EXPECT_EQ(p[0], 30) << x << "," << y;  // red, from the third byte
      EXPECT_EQ(p[1], 20);
      EXPECT_EQ(p[2], 10);
      EXPECT_EQ(p[3], x < 8 ? 0 : 255) << x << "," << y;
    }
  }
}

TEST(WindowIcon, MonochromeIconIsRefused) {
  std::vector<unsigned char> and_bits(32 * 4, 0x00), xor_bits(32 * 4, 0xFF);
  HICON icon =
      CreateIcon(GetModuleHandleW(nullptr), 32, 32, 1, 1, and_bits.data(), xor_bits.data());
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon_rgba(icon, 32, 32));
  DestroyIcon(icon);
}

// The window's icon made from the context's image gives that image back.
TEST(WindowIcon, IconOfAnImageKeepsItsPixels) {
  const std::vector<manifest::RgbaImage> artwork = manifest::icon_artwork();
  const manifest::RgbaImage* image = artwork_of(artwork, 24);
  ASSERT_NE(image, nullptr);
  HICON icon = icon_of(*image);
  ASSERT_NE(icon, nullptr);
  const std::optional<manifest::RgbaImage> back = icon_rgba(icon, 24, 24);
  DestroyIcon(icon);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->rgba == image->rgba);
}

TEST(Folders, NamedAfterTheIdentifierOnTheKnownFolders) {
  const manifest::AppFolders folders = app_folders("com.ostrel.varnello.desktop");
  auto ends = [](const std::string& path, const std::string& tail) {
    return path.size() > tail.size() && path.ends_with(tail);
  };
  EXPECT_TRUE(ends(folders.config, "\\AppData\\Roaming\\com.ostrel.varnello.desktop"))
      << folders.config;
  EXPECT_EQ(folders.data, folders.config);
  EXPECT_TRUE(ends(folders.localData, "\\AppData\\Local\\com.ostrel.varnello.desktop"))
      << folders.localData;
  EXPECT_EQ(folders.cache, folders.localData);
  EXPECT_EQ(folders.log, folders.localData + "\\logs");
}

}  // namespace
}  // namespace varnello::platform

// The services registered before the application is built.
#include "host/app_builder.h"

#include <gtest/gtest.h>

namespace varnello::host {
namespace {

std::vector<std::string_view> names(const AppBuilder& builder) {
  std::vector<std::string_view> out;
  for (const ServiceRegistration& service : builder.services()) out.push_back(service.name);
  return out;
}

TEST(AppBuilder, RegistersDialogFileSystemAndOpenerInOrder) {
  const AppBuilder builder = default_app_builder();
  EXPECT_EQ(names(builder), (std::vector<std::string_view>{"dialog", "fs", "opener"}));
  EXPECT_EQ(builder.services()[0].linkClicks, LinkClicks::leftToPage);
  EXPECT_EQ(builder.services()[2].linkClicks, LinkClicks::opened);
}

TEST(AppBuilder, SameNameReplacesTheEarlierRegistration) {
  AppBuilder builder = default_app_builder();
  builder.register_service({.name = "fs", .pageScript = "void 0;"});
  EXPECT_EQ(names(builder), (std::vector<std::string_view>{"dialog", "fs", "opener"}));
  EXPECT_EQ(builder.services()[1].pageScript, "void 0;");
  EXPECT_EQ(builder.page_scripts(), (std::vector<std::string_view>{"void 0;"}));
}

}  // namespace
}  // namespace varnello::host

// The services registered before the application is built.
#include "host/app_builder.h"

#include <gtest/gtest.h>

#include "host/bridge/scripts.h"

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
  EXPECT_EQ(builder.page_scripts(),
            (std::vector<std::string_view>{kDialogPromptsScript, kLinkOpenerScript}));
}

TEST(AppBuilder, PageScriptsAreTheEmbeddedFiles) {
  EXPECT_TRUE(kDialogPromptsScript.starts_with("// Replaces the page's alert"));
  EXPECT_NE(kDialogPromptsScript.find("window.confirm = async function"), std::string::npos);
  EXPECT_NE(kLinkOpenerScript.find("'plugin:opener|open_url'"), std::string::npos);
}

TEST(AppBuilder, BridgeCarriesTheRunKeyAndTheInvokeAddress) {
  const std::string script = host_bridge_script("00ff");
  EXPECT_NE(script.find("const key = '00ff';"), std::string::npos);
  EXPECT_NE(script.find("const endpoint = 'varnello://localhost/__host__/invoke/';"),
            std::string::npos);
  EXPECT_EQ(script.find("__VARNELLO_"), std::string::npos);
}

TEST(AppBuilder, SameNameReplacesTheEarlierRegistration) {
  AppBuilder builder = default_app_builder();
  builder.register_service({.name = "fs", .pageScript = "void 0;"});
  EXPECT_EQ(names(builder), (std::vector<std::string_view>{"dialog", "fs", "opener"}));
  EXPECT_EQ(builder.services()[1].pageScript, "void 0;");
  EXPECT_EQ(builder.page_scripts(),
            (std::vector<std::string_view>{kDialogPromptsScript, "void 0;", kLinkOpenerScript}));
}

}  // namespace
}  // namespace varnello::host

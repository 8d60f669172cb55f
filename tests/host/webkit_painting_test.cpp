// The painting choice from what the machine shows: CPU painting only where OpenGL is software
// alone and the user has not set WebKit's variable; the environment changes only then.
#include "host/platform/gtk/webkit_painting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace varnello::platform {
namespace {

using Names = std::vector<std::string>;

const std::string kLlvmpipe = "EGL_MESA_device_software EGL_EXT_device_drm_render_node";
const std::string kGpu = "EGL_EXT_device_drm EGL_EXT_device_drm_render_node";

struct Case {
  const char* what;
  bool userChose;
  Names driNodes;
  Names eglDevices;
  bool cpu;
  bool eglAsked;
};

const Case kCases[] = {
    {"no render node, a software device only", false, {}, {kLlvmpipe}, true, true},
    {"card node without render node, software only", false, {"card0"}, {kLlvmpipe}, true, true},
    {"the user chose", true, {}, {kLlvmpipe}, false, false},
    {"a render node", false, {"card0", "renderD128"}, {kLlvmpipe}, false, false},
    {"a GPU's device beside the software one", false, {}, {kGpu, kLlvmpipe}, false, true},
    {"EGL lists no device", false, {}, {}, false, true},
    {"a longer name is not the marker", false, {}, {"EGL_MESA_device_software2"}, false, true},
};

TEST(WebkitPainting, ChoosesCpuPaintingOnlyForSoftwareOpenGl) {
  for (const Case& c : kCases) {
    bool eglAsked = false;
    const GraphicsProbe probe{
        .userChose = [&] { return c.userChose; },
        .driNodes = [&] { return c.driNodes; },
        .eglDevices =
            [&] {
              eglAsked = true;
              return c.eglDevices;
            },
    };
    EXPECT_EQ(paints_on_cpu(probe), c.cpu) << c.what;
    EXPECT_EQ(eglAsked, c.eglAsked) << c.what;
  }
}

// The process's own environment, with the machine's graphics as given.
GraphicsProbe environment_and(Names driNodes, Names eglDevices) {
  GraphicsProbe probe = machine_graphics();
  probe.driNodes = [=] { return driNodes; };
  probe.eglDevices = [=] { return eglDevices; };
  return probe;
}

std::string variable() {
  const char* value = std::getenv(kCpuPaintingVariable);
  return value ? value : "(unset)";
}

TEST(WebkitPainting, SetsTheVariableOnSoftwareOpenGl) {
  unsetenv(kCpuPaintingVariable);
  choose_webkit_painting(environment_and({}, {kLlvmpipe}));
  EXPECT_EQ(variable(), "1");
  unsetenv(kCpuPaintingVariable);
}

TEST(WebkitPainting, LeavesTheUsersValueAsItIs) {
  for (const char* value : {"0", "", "1"}) {
    setenv(kCpuPaintingVariable, value, 1);
    choose_webkit_painting(environment_and({}, {kLlvmpipe}));
    EXPECT_EQ(variable(), value);
  }
  unsetenv(kCpuPaintingVariable);
}

TEST(WebkitPainting, ChangesNothingWithAGpu) {
  unsetenv(kCpuPaintingVariable);
  choose_webkit_painting(environment_and({"card0", "renderD128"}, {kGpu, kLlvmpipe}));
  EXPECT_EQ(variable(), "(unset)");
}

}  // namespace
}  // namespace varnello::platform

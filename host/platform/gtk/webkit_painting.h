// How WebKit paints the page: with OpenGL, or on the CPU where the machine's OpenGL is only a
// software rasterizer (llvmpipe, softpipe, swrast). There WebKit's OpenGL painting runs on the
// CPU anyway, through an emulated GPU, and costs more than its own CPU painting: in the real
// window under Mesa's llvmpipe, start-up to the settled first view took half as long again, the
// slowest language switches several times as long, and the program 80 MiB more. WebKitGTK does
// not notice a software rasterizer on its own, so the backend chooses before the first web view
// starts its web process, which inherits the choice through the environment. A value that the
// user gave the variable is the user's and stays as it is.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace varnello::platform {

// WebKit's own switch for its CPU painting, read by the web process.
inline constexpr const char* kCpuPaintingVariable = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

// What the choice looks at. Each is asked only when the answers before it leave the choice open.
struct GraphicsProbe {
  std::function<bool()> userChose;                       // the variable is in the environment
  std::function<std::vector<std::string>()> driNodes;    // names in /dev/dri; none when missing
  std::function<std::vector<std::string>()> eglDevices;  // each EGL device's extension list
};

// This process's environment, /dev/dri and EGL's list of devices.
GraphicsProbe machine_graphics();

// Whether WebKit should paint on the CPU: the user has not chosen, no render node exists (a GPU's
// driver makes one) and EGL lists devices, each of them a software one.
bool paints_on_cpu(const GraphicsProbe& probe);

// Switches WebKit's CPU painting on when `paints_on_cpu`; call before any web view exists, while
// no other thread reads the environment.
void choose_webkit_painting(const GraphicsProbe& probe);

}  // namespace varnello::platform

// The choice between WebKit's OpenGL and CPU painting; why it is made here: webkit_painting.h.
#include "host/platform/gtk/webkit_painting.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace varnello::platform {
namespace {

bool has_word(const std::string& list, std::string_view word) {
  std::istringstream words(list);
  for (std::string each; words >> each;) {
    if (each == word) return true;
  }
  return false;
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// The extension list of each device that EGL enumerates; none where it cannot enumerate.
std::vector<std::string> egl_devices() {
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!client || !has_word(client, "EGL_EXT_device_enumeration") ||
      !has_word(client, "EGL_EXT_device_query")) {
    return {};
  }
  const auto query_devices =
      reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  const auto query_string = reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(
      eglGetProcAddress("eglQueryDeviceStringEXT"));
  EGLint count = 0;
  if (!query_devices || !query_string || !query_devices(0, nullptr, &count)) return {};
  std::vector<EGLDeviceEXT> devices(static_cast<std::size_t>(count));
  if (!query_devices(count, devices.data(), &count)) return {};
  std::vector<std::string> extensions;
  for (EGLint i = 0; i < count; ++i) {
    const char* list = query_string(devices[static_cast<std::size_t>(i)], EGL_EXTENSIONS);
    extensions.emplace_back(list ? list : "");
  }
  return extensions;
}

}  // namespace

GraphicsProbe machine_graphics() {
  return {
      .userChose = [] { return std::getenv(kCpuPaintingVariable) != nullptr; },
      .driNodes = [] { return names_in("/dev/dri"); },
      .eglDevices = egl_devices,
  };
}

// Mesa marks its software rasterizer's device with EGL_MESA_device_software; a GPU's device has
// a render node, which a machine with a GPU's driver shows in /dev/dri, and looking there costs
// nothing, while EGL's list loads the drivers (a few milliseconds).
bool paints_on_cpu(const GraphicsProbe& probe) {
  if (probe.userChose()) return false;
  const std::vector<std::string> nodes = probe.driNodes();
  if (std::ranges::any_of(nodes, [](const std::string& n) { return n.starts_with("renderD"); })) {
    return false;
  }
  const std::vector<std::string> devices = probe.eglDevices();
  return !devices.empty() && std::ranges::all_of(devices, [](const std::string& extensions) {
    return has_word(extensions, "EGL_MESA_device_software");
  });
}

void choose_webkit_painting(const GraphicsProbe& probe) {
  if (paints_on_cpu(probe)) setenv(kCpuPaintingVariable, "1", 0);
}

}  // namespace varnello::platform

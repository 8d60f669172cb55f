#include "host/platform/win32/system_error.h"

#include <cstdio>

#include "host/platform/win32/wide_text.h"

namespace varnello::platform {
namespace {

// The message table's text without its line end; empty when the system has none.
std::string described(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text ? text : L"", length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
    wide.pop_back();
  }
  return narrow(wide).value_or("");
}

std::string joined(std::string description, const std::string& number) {
  return description.empty() ? number : description + " " + number;
}

}  // namespace

std::string system_error_text(DWORD code) {
  return joined(described(code), "(os error " + std::to_string(code) + ")");
}

std::string hresult_text(HRESULT result) {
  char number[11];
  std::snprintf(number, sizeof number, "0x%08lX", static_cast<unsigned long>(result));
  return joined(described(static_cast<DWORD>(result)), "(HRESULT " + std::string(number) + ")");
}

}  // namespace varnello::platform

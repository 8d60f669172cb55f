// The system's own words for a Windows error.
#pragma once

#include <windows.h>

#include <string>

namespace varnello::platform {

// The system's description of `code` (a Windows error number or an HRESULT), then its number, as
// "Access is denied. (os error 5)"; an HRESULT's number is written in hexadecimal.
std::string system_error_text(DWORD code);
std::string hresult_text(HRESULT result);

}  // namespace varnello::platform

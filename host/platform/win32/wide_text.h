// Text crossing between the host's UTF-8 and the UTF-16 of Windows's wide functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnello::platform {

// `text` as UTF-16; an ill-formed UTF-8 sequence becomes U+FFFD (the page's texts are checked
// when their JSON is parsed, so that happens only to texts of other origin).
std::wstring widen(std::string_view text);

// `text` as UTF-8, exactly; nothing when it holds an unpaired surrogate, which a Windows name may
// hold and UTF-8 cannot carry.
std::optional<std::string> narrow(std::wstring_view text);

}  // namespace varnello::platform

// Decoding of byte strings that should hold UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varnello::host {

// `bytes` as valid UTF-8: each maximal ill-formed subsequence becomes U+FFFD, as Unicode's
// recommended practice says; valid sequences are kept unchanged.
std::string utf8_lossy(std::string_view bytes);

// `text` with every "%" followed by two hex digits replaced by that byte; other "%" stay.
std::string percent_decode(std::string_view text);

// `text` without spaces, tabs, carriage returns and line feeds at both ends.
std::string_view trim_blanks(std::string_view text);

// Whether `text` is well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool valid_utf8(std::string_view text);

// The path that the UTF-8 text `name` names, on every platform (on Windows a path made of char
// would read it in the system's code page).
std::filesystem::path utf8_path(std::string_view name);

}  // namespace varnello::host

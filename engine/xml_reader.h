// The four references of attribute values that the writer produces.
#pragma once

#include <string>
#include <string_view>

namespace varnello {

// "&quot;", "&lt;", "&gt;" and "&amp;" resolved in one pass; every other reference stays.
std::string unescapeAttr(std::string_view raw);

}  // namespace varnello

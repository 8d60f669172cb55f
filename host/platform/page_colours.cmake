# Writes the colours of the style sheet STYLES that the host draws with into OUTPUT as C++
# constants, named after their tokens (`--bg-0` is kBg0): the window and its web view show the
# page's background before the page draws, and the drop-down lists that the host draws take the
# page's colours. A token is written #rrggbb or rgba(r, g, b, a).
# Run as: cmake -DSTYLES=... -DOUTPUT=... -P page_colours.cmake
set(tokens bg-0 surface-solid border-strong text text-3 accent)
file(READ ${STYLES} sheet)
set(constants "")
foreach(token IN LISTS tokens)
  set(hex "[0-9a-fA-F][0-9a-fA-F]")
  if(sheet MATCHES "--${token}: *#(${hex})(${hex})(${hex});")
    set(value "0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}, 0x${CMAKE_MATCH_3}, 1.0")
  elseif(sheet MATCHES "--${token}: *rgba\\(([0-9]+), *([0-9]+), *([0-9]+), *([0-9.]+)\\);")
    set(value "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}")
  else()
    message(FATAL_ERROR "${STYLES} sets no colour --${token} of the form #rrggbb or rgba(r, g, b, a)")
  endif()
  # Each part after a hyphen begins with a capital: bg-0 -> Bg0, text-3 -> Text3.
  string(REGEX MATCHALL "[^-]+" parts "${token}")
  set(name "")
  foreach(part IN LISTS parts)
    string(SUBSTRING ${part} 0 1 first)
    string(SUBSTRING ${part} 1 -1 rest)
    string(TOUPPER ${first} first)
    string(APPEND name ${first}${rest})
  endforeach()
  string(APPEND constants "inline constexpr Colour k${name}{${value}};  // --${token}\n")
endforeach()
file(WRITE ${OUTPUT}
  "// Generated from ${STYLES} at build time: the page's colours that the host draws with.\n"
  "#pragma once\n\n"
  "namespace varnello::platform {\n\n"
  "// A colour as the style sheet gives it: red, green and blue of 0 to 255, opacity of 0 to 1.\n"
  "struct Colour {\n  unsigned char red, green, blue;\n  double alpha;\n};\n\n"
  "${constants}\n"
  "}  // namespace varnello::platform\n")

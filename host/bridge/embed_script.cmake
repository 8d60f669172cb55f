# Writes the bytes of SOURCE into OUTPUT as the C++ constant NAME (a std::string_view in
# varnello::host). Run as: cmake -DSOURCE=... -DOUTPUT=... -DNAME=... -P embed_script.cmake
file(READ ${SOURCE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUTPUT}
  "// Generated from ${SOURCE} at build time.\n"
  "#include <string_view>\n\n"
  "namespace varnello::host {\n"
  "namespace {\n"
  "constexpr unsigned char bytes[] = {\n  ${bytes}\n};\n"
  "}  // namespace\n"
  "extern const std::string_view ${NAME};\n"
  "const std::string_view ${NAME}(reinterpret_cast<const char*>(bytes), sizeof bytes);\n"
  "}  // namespace varnello::host\n")

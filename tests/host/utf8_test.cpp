// Percent-decoding, the lossy reading of UTF-8 and the trimming of blanks.
#include "host/utf8.h"

#include <gtest/gtest.h>

namespace varnello::host {
namespace {

const std::string R = "\xEF\xBF\xBD";

TEST(Utf8, IllFormedSequencesBecomeOneReplacementEachMaximalPart) {
  const std::pair<std::string, std::string> rows[] = {
      {"plain", "plain"},
      {"\xC3\xBC\xE6\xA1\x8C\xF0\x9F\x98\x80", "\xC3\xBC\xE6\xA1\x8C\xF0\x9F\x98\x80"},
      {"a\xFF"
       "b",
       "a" + R + "b"},
      {"\xE2\x82", R},
      {"\xE2\x82x", R + "x"},
      {"\xF0\x80\x80", R + R + R},
      {"\xED\xA0\x80", R + R + R},
      {"\xC0\xAF", R + R},
      {"\xF4\x90\x80\x80", R + R + R + R},
      {"\xF1\x80\x80", R},
  };
  for (const auto& [bytes, text] : rows) EXPECT_EQ(utf8_lossy(bytes), text) << bytes;
}

TEST(Utf8, PercentDecodingKeepsMalformedEscapes) {
  const std::pair<std::string, std::string> rows[] = {
      {"%41%62", "Ab"}, {"%", "%"}, {"%4", "%4"}, {"%zz", "%zz"}, {"a%2Fb", "a/b"}, {"%%41", "%A"},
  };
  for (const auto& [text, decoded] : rows) EXPECT_EQ(percent_decode(text), decoded) << text;
}

TEST(Utf8, TrimBlanksAtBothEndsOnly) {
  EXPECT_EQ(trim_blanks(" \t\r\n{\"a\": 1} \n"), "{\"a\": 1}");
  EXPECT_EQ(trim_blanks("a b"), "a b");
  EXPECT_EQ(trim_blanks(" \t\r\n"), "");
  EXPECT_EQ(trim_blanks(""), "");
  EXPECT_EQ(trim_blanks("\vx\f"), "\vx\f");
}

}  // namespace
}  // namespace varnello::host

// White space and UTF-16 lengths as the page's script reads UTF-8 text: each well-formed
// character by its code point, each maximal ill-formed part as one U+FFFD, which is no space.
#include <gtest/gtest.h>

#include <string>

#include "engine/js_text.h"

namespace varnello {
namespace {

struct Case {
  std::string text;
  std::string trimmed;
  std::size_t units;  // of the text, in UTF-16
};

TEST(JsText, TrimsSpacesAndCountsUnits) {
  const Case cases[] = {
      {"", "", 0},
      {" \t\n\v\f\r a b \r\n", "a b", 13},
      {"\xC2\xA0x\xE3\x80\x80", "x", 3},                  // no-break space, ideographic space
      {"\xEF\xBB\xBFx\xE2\x80\xA8\xE2\x80\x8A", "x", 4},  // BOM, line separator, hair space
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx", 2},              // a zero-width space is no space
      {"中文😀", "中文😀", 4},
      {"\xC0\xA0x", "\xC0\xA0x", 3},          // an overlong space is two ill-formed bytes
      {"\xE3\x80x", "\xE3\x80x", 2},          // a cut ideographic space is one
      {"x\x80", "x\x80", 2},                  // a lone continuation byte
      {"\xED\xA0\x80x", "\xED\xA0\x80x", 4},  // a surrogate's three bytes
      {"\xF0\x9F\x98", "\xF0\x9F\x98", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jsTrim(c.text), c.trimmed) << c.text;
    EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
  }
}

TEST(JsText, SpacesAtAndBeforeAPosition) {
  const std::string text = "a\xE3\x80\x80 b\xC0\xA0";
  EXPECT_EQ(jsSpaceAt(text, 0), 0u);
  EXPECT_EQ(jsSpaceAt(text, 1), 3u);
  EXPECT_EQ(jsSpaceAt(text, 2), 0u);  // inside a character
  EXPECT_EQ(jsSpaceAt(text, 4), 1u);
  EXPECT_EQ(jsSpaceAt(text, text.size()), 0u);
  EXPECT_EQ(skipJsSpace(text, 1), 5u);
  EXPECT_EQ(jsSpaceBefore(text, 4), 3u);
  EXPECT_EQ(jsSpaceBefore(text, 5), 1u);
  EXPECT_EQ(jsSpaceBefore(text, text.size()), 0u);
  EXPECT_EQ(jsSpaceBefore(text, 0), 0u);
}

}  // namespace
}  // namespace varnello

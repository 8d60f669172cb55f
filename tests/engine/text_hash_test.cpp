// The word-wise equality and hash of the engine's tables, at every length around their
// eight-byte steps and with the difference at every position: equal texts hash alike.
#include <gtest/gtest.h>

#include <string>

#include "engine/text_hash.h"

namespace varnello {
namespace {

TEST(TextHash, EqualTextsOnlyAreSame) {
  for (std::size_t length = 0; length <= 25; ++length) {
    const std::string text(length, 'a');
    EXPECT_TRUE(sameText(text, std::string(length, 'a'))) << length;
    EXPECT_EQ(FastTextHash()(text), FastTextHash()(std::string(length, 'a'))) << length;
    EXPECT_FALSE(sameText(text, text + 'a')) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string other = text;
      other[at] = 'b';
      EXPECT_FALSE(sameText(text, other)) << length << " " << at;
    }
  }
}

}  // namespace
}  // namespace varnello

// The word-wise equality of the engine's tables, and the spread of their hash over the names
// they hold: the tables take a slot from the hash's low bits, so those bits must tell the
// schema's keys apart as well as random numbers would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/text_hash.h"
#include "schema/merge.h"

namespace varnello {
namespace {

TEST(TextHash, EqualTextsOnlyAreSame) {
  for (std::size_t length = 0; length <= 25; ++length) {
    const std::string text(length, 'a');
    EXPECT_TRUE(sameText(text, std::string(length, 'a'))) << length;
    EXPECT_FALSE(sameText(text, text + 'a')) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string other = text;
      other[at] = 'b';
      EXPECT_FALSE(sameText(text, other)) << length << " " << at;
    }
  }
}

// The names of one kind of table, in schema order, each once.
std::vector<std::string> distinct(std::vector<std::string> names) {
  std::unordered_set<std::string> seen;
  std::vector<std::string> kept;
  for (std::string& name : names) {
    if (seen.insert(name).second) kept.push_back(std::move(name));
  }
  return kept;
}

std::vector<std::string> controlKeys() {
  std::vector<std::string> keys;
  for (const PageDef& page : mergedSchema().pageFields) {
    for (const ControlDef& c : page.controls) keys.push_back(c.key);
  }
  return distinct(std::move(keys));
}

// Attribute names and element names of the document paths: what the reader looks up.
std::vector<std::string> documentNames() {
  std::vector<std::string> names;
  for (const auto& [attribute, path] : mergedSchema().fieldMap.rows()) {
    names.push_back(attribute);
    for (std::size_t start = 0; start <= path.size();) {
      std::size_t end = std::min(path.find('/', start), path.size());
      names.push_back(path.substr(start, end - start));
      start = end + 1;
    }
  }
  return distinct(std::move(names));
}

// Slots of a table for `count` names, as the store and the schema tables size theirs: a power of
// two, at least 32, at most half full.
std::size_t slotsFor(std::size_t count) {
  std::size_t size = 32;
  while (size < count * 2 + 2) size *= 2;
  return size;
}

// For the first n names at every size of table that n names reach, the number of distinct home
// slots (hash AND slots - 1) is held against what uniformly random slots give on average, less
// a margin of four standard deviations; and so is the longest run of names on one home slot.
void expectSpread(const std::vector<std::string>& names, const char* what) {
  for (std::size_t n = 8; n <= names.size(); n = std::min(n * 2, names.size())) {
    for (std::size_t slots = slotsFor(n); slots <= 2 * slotsFor(n); slots *= 2) {
      std::vector<int> load(slots, 0);
      for (std::size_t i = 0; i < n; ++i) ++load[FastTextHash()(names[i]) & (slots - 1)];
      std::size_t used = 0;
      int most = 0;
      for (int l : load) {
        used += l > 0;
        most = std::max(most, l);
      }
      const double m = double(slots);
      const double empty = std::pow(1 - 1 / m, double(n));
      const double expected = m * (1 - empty);
      const double deviation = std::sqrt(m * empty * (1 - empty));
      EXPECT_GE(double(used), expected - 4 * deviation - 1)
          << what << ": " << n << " names in " << slots << " slots";
      EXPECT_LE(most, 6) << what << ": " << n << " names in " << slots << " slots";
    }
    if (n == names.size()) break;
  }
}

TEST(TextHash, LowBitsSpreadTheControlKeys) {
  const std::vector<std::string> keys = controlKeys();
  ASSERT_EQ(keys.size(), 526u);
  expectSpread(keys, "control keys");
}

TEST(TextHash, LowBitsSpreadTheDocumentNames) {
  const std::vector<std::string> names = documentNames();
  ASSERT_GT(names.size(), 800u);
  expectSpread(names, "document names");
}

}  // namespace
}  // namespace varnello

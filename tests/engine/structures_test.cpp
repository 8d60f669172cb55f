// The engine's data structures against plain standard containers under random operations:
// the index table, the ordered maps of the store and the writer, the text arena, the name
// scanners, and the path trie's chains against a search of every tail.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/number_name_table.h"
#include "engine/ordered_map.h"
#include "engine/text_arena.h"
#include "engine/value_map.h"
#include "engine/xml_names.h"
#include "schema/merge.h"
#include "tests/engine/reference_reader.h"

namespace varnello {
namespace {

// Names of every length around the tables' and arena's steps, many of them alike.
std::vector<std::string> namePool() {
  std::vector<std::string> names{""};
  for (int i = 0; i < 150; ++i) names.push_back("uiFD_Name" + std::to_string(i));
  for (std::size_t length = 1; length <= 40; ++length) names.emplace_back(length, 'a');
  names.emplace_back(5000, 'k');
  return names;
}

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  template <class List>
  const auto& one(const List& list) {
    return list[below(static_cast<int>(list.size()))];
  }

 private:
  std::mt19937 engine_;
};

TEST(Structures, NumberNameTableLikeMap) {
  const std::vector<std::string> names = namePool();
  Random random(1);
  NumberNameTable<int> table;
  std::map<std::pair<std::uint32_t, std::string>, int> expected;
  for (int step = 0; step < 20000; ++step) {
    const std::string& name = random.one(names);
    const auto number = static_cast<std::uint32_t>(random.below(6));
    if (random.below(2) == 0) {
      table.add(name, number) = step;
      expected[{number, name}] = step;
    }
    const int* found = random.below(2) == 0 ? table.find(name, number)
                                            : table.find(name, table.hashOf(name), number);
    const auto want = expected.find({number, name});
    ASSERT_EQ(found != nullptr, want != expected.end()) << name << " " << number;
    if (found != nullptr) {
      ASSERT_EQ(*found, want->second);
    }
  }
  EXPECT_EQ(table.size(), expected.size());
}

// A list of pairs searched from the front: the order and content the ordered maps must keep.
class PlainOrderedMap {
 public:
  void set(const std::string& key, const std::string& value) {
    const auto it = find(key);
    if (it != pairs_.end()) {
      it->second = value;
    } else {
      pairs_.emplace_back(key, value);
    }
  }
  void erase(const std::string& key) {
    const auto it = find(key);
    if (it != pairs_.end()) pairs_.erase(it);
  }
  void clear() { pairs_.clear(); }
  const testing::Pairs& pairs() const { return pairs_; }
  const std::string* get(const std::string& key) const {
    const auto it = std::find_if(pairs_.begin(), pairs_.end(),
                                 [&](const auto& pair) { return pair.first == key; });
    return it == pairs_.end() ? nullptr : &it->second;
  }

 private:
  testing::Pairs::iterator find(const std::string& key) {
    return std::find_if(pairs_.begin(), pairs_.end(),
                        [&](const auto& pair) { return pair.first == key; });
  }
  testing::Pairs pairs_;
};

template <class Map>
testing::Pairs pairsOf(const Map& map) {
  testing::Pairs pairs;
  for (const auto& [key, value] : map) pairs.emplace_back(key, value);
  return pairs;
}

// Few keys (the maps walk them), many (a table indexes them), removals that leave holes and
// compaction, values longer and shorter than before, copies and moves.
TEST(Structures, ValueMapLikePairList) {
  const std::vector<std::string> names = namePool();
  const std::vector<std::string> values{
      "", "0", "1", "a longer value than most", "中文", std::string(20000, 'v')};
  for (const int keys : {6, 40, static_cast<int>(names.size())}) {
    Random random(keys);
    ValueMap map;
    PlainOrderedMap expected;
    for (int step = 0; step < 20000; ++step) {
      const std::string& key = names[random.below(keys)];
      const int action = random.below(100);
      if (action < 60) {
        const std::string value = random.one(values).substr(0, random.below(30000));
        map.set(key, value);
        expected.set(key, value);
      } else if (action < 95) {
        map.erase(key);
        expected.erase(key);
      } else if (action < 97) {
        map = ValueMap(map);
      } else if (action < 99) {
        ValueMap moved = std::move(map);
        map = std::move(moved);
      } else {
        map.clear();
        expected.clear();
      }
      const std::string_view* found = map.find(key);
      ASSERT_EQ(found != nullptr, expected.get(key) != nullptr) << key;
      if (found != nullptr) {
        ASSERT_EQ(*found, *expected.get(key));
      }
      ASSERT_EQ(map.size(), expected.pairs().size());
    }
    EXPECT_EQ(pairsOf(map), expected.pairs()) << keys;
  }
}

TEST(Structures, OrderedMapLikePairList) {
  const std::vector<std::string> names = namePool();
  Random random(7);
  OrderedMap<std::string> map;
  PlainOrderedMap expected;
  for (int step = 0; step < 20000; ++step) {
    const std::string& key = names[random.below(60)];
    if (random.below(3) == 0) {
      map.erase(key);
      expected.erase(key);
    } else {
      const std::string value = std::to_string(step);
      map.findOrAdd(key) = value;
      expected.set(key, value);
    }
  }
  EXPECT_EQ(pairsOf(map), expected.pairs());
  EXPECT_EQ(pairsOf(OrderedMap<std::string>(map)), expected.pairs());
}

// Every copy keeps its text through later copies, long and short, and through a move.
TEST(Structures, TextArenaViewsStay) {
  Random random(3);
  TextArena arena;
  std::vector<std::pair<std::string_view, std::string>> copies;
  for (int step = 0; step < 3000; ++step) {
    const std::string text(random.below(step % 100 == 0 ? 6000 : 40), static_cast<char>(step));
    copies.emplace_back(arena.copy(text), text);
  }
  const TextArena moved = std::move(arena);
  for (const auto& [view, text] : copies) ASSERT_EQ(view, text);
}

// The scanners end where a plain test of each character would.
TEST(Structures, NameScannersStopAtTheFirstOtherCharacter) {
  const std::string characters = "aZ_09.-:= \"'<>/\t\x80\xE4\xB8\xAD";
  const auto wordChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  Random random(5);
  for (int step = 0; step < 5000; ++step) {
    std::string text;
    for (int i = random.below(30); i > 0; --i) text += random.one(characters);
    const std::size_t start = text.empty() ? 0 : random.below(static_cast<int>(text.size()));
    std::size_t word = start;
    while (word < text.size() && wordChar(text[word])) ++word;
    std::size_t name = start;
    while (name < text.size() && (wordChar(text[name]) || text[name] == '.' || text[name] == '-')) {
      ++name;
    }
    ASSERT_EQ(wordCharsEnd(text, start), word) << text;
    ASSERT_EQ(nameCharsEnd(text, start), name) << text;
  }
}

// findVirtual, which follows the trie's chains, against the look-up of every tail of the path
// in a table of "path|attribute", on random paths of the schema's element names.
TEST(Structures, ChainsFindWhatTheTailsFind) {
  const testing::ReferenceIndex reference(mergedSchema());
  std::vector<std::string> elements{"VariCfgSec", "Other"};
  std::vector<std::string> attributes;
  for (const auto& [target, c] : reference.byPathAttr) {
    attributes.push_back(*c->xmlAttr);
    for (std::size_t start = 0, slash = 0; slash != std::string::npos; start = slash + 1) {
      slash = c->xmlPath->find('/', start);
      elements.push_back(c->xmlPath->substr(start, slash - start));
    }
  }
  ConfigEngine engine(mergedSchema());
  Random random(11);
  int found = 0;
  for (int step = 0; step < 20000; ++step) {
    std::string path = random.one(elements);
    for (int depth = random.below(8); depth > 0; --depth) path += "/" + random.one(elements);
    const std::string& attr = random.one(attributes);
    const ControlDef* want = nullptr;
    for (std::size_t start = 0; want == nullptr && start <= path.size();) {
      const auto hit = reference.byPathAttr.find(path.substr(start) + "|" + attr);
      if (hit != reference.byPathAttr.end()) want = hit->second;
      const std::size_t slash = path.find('/', start);
      start = slash == std::string::npos ? path.size() + 1 : slash + 1;
    }
    ASSERT_EQ(engine.findVirtual(path, attr), want) << path << " " << attr;
    found += want != nullptr;
  }
  EXPECT_GT(found, 100);
}

}  // namespace
}  // namespace varnello

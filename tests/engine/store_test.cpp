// The value store and the three schema indexes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/engine.h"
#include "schema/merge.h"
#include "tests/engine/fixture.h"

namespace varnello {
namespace {

using testing::fixtureSchema;

std::vector<std::string> keysOf(const ValueMap& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.emplace_back(entry.first);
  return keys;
}

TEST(Store, GetHasSetUnset) {
  ConfigEngine engine(fixtureSchema());
  EXPECT_EQ(engine.get("a"), "");
  EXPECT_FALSE(engine.has("a"));
  engine.set("a", "");
  EXPECT_EQ(engine.get("a"), "");
  EXPECT_TRUE(engine.has("a"));
  engine.unset("a");
  engine.unset("never");
  EXPECT_FALSE(engine.has("a"));
  EXPECT_EQ(engine.dirtyCount(), 0u);
}

TEST(Store, SetKeepsPlaceUnsetThenSetMovesLast) {
  ConfigEngine engine(fixtureSchema());
  engine.set("a", "1");
  engine.set("b", "2");
  engine.set("c", "3");
  engine.set("a", "4");
  EXPECT_EQ(engine.keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(engine.get("a"), "4");
  engine.unset("a");
  engine.set("a", "5");
  EXPECT_EQ(engine.keys(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(engine.dirtyCount(), 3u);
  engine.clear();
  EXPECT_TRUE(engine.keys().empty());
}

// A value replaced by a shorter one, by a longer one and by a part of itself.
TEST(Store, ReplacedValuesKeepTheirText) {
  ValueMap map;
  map.set("a", "a long first value");
  map.set("b", "other");
  map.set("a", "short");
  EXPECT_EQ(*map.find("a"), "short");
  map.set("a", "now longer than before");
  map.set("a", map.find("a")->substr(4, 6));
  EXPECT_EQ(*map.find("a"), "longer");
  map.set("a", *map.find("a"));
  map.set("a", "");
  map.set("c", "");
  EXPECT_EQ(*map.find("a"), "");
  EXPECT_EQ(*map.find("b"), "other");
  EXPECT_EQ(keysOf(map), (std::vector<std::string>{"a", "b", "c"}));
}

// Enough keys to grow the table several times, every third one removed and some set again:
// each remaining key is found with its value, in the order of its last insertion.
TEST(Store, ManyKeysSurviveGrowthAndRemoval) {
  ValueMap map;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) map.set("uiFD_Key" + std::to_string(i), std::to_string(i));
  for (int i = 0; i < 3000; i += 3) map.erase("uiFD_Key" + std::to_string(i));
  for (int i = 0; i < 3000; i += 30) map.set("uiFD_Key" + std::to_string(i), "again");
  for (int i = 0; i < 3000; ++i) {
    if (i % 3 != 0) expected.push_back("uiFD_Key" + std::to_string(i));
  }
  for (int i = 0; i < 3000; i += 30) expected.push_back("uiFD_Key" + std::to_string(i));
  EXPECT_EQ(keysOf(map), expected);
  for (int i = 0; i < 3000; ++i) {
    const std::string_view* value = map.find("uiFD_Key" + std::to_string(i));
    const bool stored = i % 3 != 0 || i % 30 == 0;
    ASSERT_EQ(value != nullptr, stored) << i;
    if (stored) {
      EXPECT_EQ(*value, i % 30 == 0 ? "again" : std::to_string(i));
    }
  }
  EXPECT_EQ(ValueMap(map).size(), expected.size());
  EXPECT_EQ(keysOf(ValueMap(map)), expected);
}

// Removing most keys drops the removed entries; keys of every length, a long one beyond the
// arena's blocks among them, keep their values and order through it and through copies.
TEST(Store, KeysSurviveCompactionAndCopies) {
  ValueMap map;
  const std::string longKey(10000, 'k');
  const std::string mediumKey(500, 'm');
  map.set("", "empty key");
  map.set(longKey, "long");
  map.set(mediumKey, "medium");
  for (int i = 0; i < 500; ++i) map.set("key" + std::to_string(i), std::to_string(i));
  for (int i = 0; i < 495; ++i) map.erase("key" + std::to_string(i));
  map.set("key0", "back");
  const std::vector<std::string> expected{"",       longKey,  mediumKey, "key495", "key496",
                                          "key497", "key498", "key499",  "key0"};
  EXPECT_EQ(keysOf(map), expected);
  const ValueMap copy = map;
  map.clear();
  map.set("after", "clear");
  EXPECT_EQ(keysOf(copy), expected);
  EXPECT_EQ(*copy.find(""), "empty key");
  EXPECT_EQ(*copy.find(longKey), "long");
  EXPECT_EQ(*copy.find(mediumKey), "medium");
  EXPECT_EQ(*copy.find("key0"), "back");
  EXPECT_EQ(copy.find("key1"), nullptr);
  EXPECT_EQ(keysOf(map), std::vector<std::string>{"after"});
}

// Values set again and again, longer each round, through growth of the table and the
// reclaiming of replaced texts: each key keeps its value and the order is that of first
// insertion.
TEST(Store, ValuesSurviveGrowthAndReclaim) {
  ValueMap map;
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) expected.push_back("key" + std::to_string(i));
  expected.push_back("byName");
  for (int round = 1; round <= 200; ++round) {
    for (int i = 0; i < 40; ++i) map.set(expected[i], std::string(round, 'a' + i % 26));
    map.set("byName", std::to_string(round));
  }
  EXPECT_EQ(keysOf(map), expected);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(*map.find(expected[i]), std::string(200, 'a' + i % 26));
  EXPECT_EQ(*map.find("byName"), "200");
  EXPECT_EQ(keysOf(ValueMap(map)), expected);
}

TEST(Store, SnapshotAndRestoreAreIndependentCopies) {
  ConfigEngine engine(fixtureSchema());
  engine.set("z", "1");
  engine.set("a", "2");
  ValueMap copy = engine.snapshot();
  engine.set("z", "changed");
  engine.set("m", "3");
  EXPECT_EQ(keysOf(copy), (std::vector<std::string>{"z", "a"}));
  EXPECT_EQ(*copy.find("z"), "1");
  engine.restore(copy);
  copy.set("a", "changed");
  copy.erase("z");
  EXPECT_EQ(engine.keys(), (std::vector<std::string>{"z", "a"}));
  EXPECT_EQ(engine.get("z"), "1");
  EXPECT_EQ(engine.get("a"), "2");
  engine.set("q", "after restore");
  EXPECT_EQ(engine.keys().back(), "q");
}

TEST(Store, NodeOfValueUsesElementTable) {
  ConfigEngine engine(fixtureSchema());
  EXPECT_EQ(engine.nodeOfValue("ucFD_TimeZone"), "stBaseInfo");
  EXPECT_EQ(engine.nodeOfValue("ucFD_EncodeMode"), "stSubStream");
  EXPECT_EQ(engine.nodeOfValue("uiAccOffStopRecCh"), "stPower");
  EXPECT_EQ(engine.nodeOfValue("ucFD_TZAdjust"), "stBaseInfo");
  EXPECT_EQ(engine.nodeOfValue("ucfd_encodemode"), "stBaseInfo");
  EXPECT_EQ(engine.nodeOf("uiFD_VideoFmt"), "stMainStream");
}

TEST(Indexes, SharedTargetKeepsLaterControl) {
  ConfigEngine engine(fixtureSchema());
  EXPECT_EQ(engine.byPathAttr("stGB28181", "ucFD_Enable")->key, "__gb_stream");
  EXPECT_EQ((*engine.ctrlByKey().find("ucFD_Enable"))->key, "ucFD_Enable");
  EXPECT_EQ((*engine.ctrlByKey().find("__gb_stream"))->key, "__gb_stream");
}

TEST(Indexes, MaskListsInSchemaOrder) {
  ConfigEngine engine(fixtureSchema());
  const auto& masks = engine.byMaskField();
  EXPECT_EQ(masks.size(), 3u);
  const auto& runMode = *masks.find("ucFD_RunMode");
  ASSERT_EQ(runMode.size(), 3u);
  EXPECT_EQ(runMode[0]->key, "__aibase_testmode");
  EXPECT_EQ(runMode[2]->key, "__aibase_fastboot");
  EXPECT_EQ((*masks.find("uiFD_VideoFmt"))[7]->key, "__cam_7");
}

TEST(Indexes, MergedSchemaEveryControlIndexed) {
  const ParamSchema& schema = mergedSchema();
  ConfigEngine engine(schema);
  std::size_t controls = 0;
  for (const auto& page : schema.pageFields) controls += page.controls.size();
  EXPECT_EQ(engine.ctrlByKey().size(), controls);
  // Each target is found, at exactly its path, as the last control in schema order to have it.
  std::map<std::pair<std::string, std::string>, const ControlDef*> last;
  for (const auto& page : schema.pageFields) {
    for (const auto& c : page.controls) {
      if (c.xmlPath && c.xmlAttr) last[{*c.xmlPath, *c.xmlAttr}] = &c;
    }
  }
  EXPECT_GT(last.size(), 400u);
  for (const auto& [target, c] : last) {
    EXPECT_EQ(engine.byPathAttr(target.first, target.second), c) << target.first;
    EXPECT_EQ(engine.byPathAttr("x/" + target.first, target.second), nullptr) << target.first;
  }
}

}  // namespace
}  // namespace varnello

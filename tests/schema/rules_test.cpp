// The rules that every control of the merged schema keeps, whatever its module.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "schema/merge.h"
#include "tests/schema/lookup.h"

namespace varnello {
namespace {

using testing::allControls;
using testing::Place;
using testing::placeOf;
using testing::Target;
using testing::targetOf;

// A select offers a leading empty choice, then its choices with the same values in both
// languages, each value once; it has no default. Other controls have no choices.
TEST(EveryControl, OptionLists) {
  ASSERT_EQ(allControls().size(), 526u);
  for (const ControlDef* c : allControls()) {
    SCOPED_TRACE(c->key);
    if (c->kind != ControlKind::Select) {
      EXPECT_TRUE(c->options.empty());
      EXPECT_FALSE(c->optionsEn.has_value());
      continue;
    }
    ASSERT_TRUE(c->optionsEn.has_value());
    const auto& zh = c->options;
    const auto& en = *c->optionsEn;
    ASSERT_EQ(zh.size(), en.size());
    EXPECT_GE(zh.size(), 3u);
    EXPECT_LE(zh.size(), 35u);
    ASSERT_FALSE(zh.empty());
    EXPECT_EQ(zh[0].v + zh[0].l + en[0].v + en[0].l, "");
    std::set<std::string> values;
    for (std::size_t i = 0; i < zh.size(); ++i) {
      EXPECT_EQ(zh[i].v, en[i].v) << i;
      EXPECT_TRUE(values.insert(zh[i].v).second) << "twice: " << zh[i].v;
    }
    EXPECT_EQ(c->dv, "");
  }
}

TEST(EveryControl, GroupInBothLanguagesOrNeither) {
  for (const ControlDef* c : allControls()) {
    EXPECT_EQ(c->group.empty(), c->groupEn.empty()) << c->key;
  }
}

// Each written value has an attribute of its own; only bit fields share a mask attribute, with
// bits apart, since the writer packs every bit field of one mask name into one number.
TEST(EveryControl, NoTwoWrittenControlsShareATarget) {
  std::map<Place, std::vector<const ControlDef*>> owners;
  std::map<std::string, std::vector<const ControlDef*>> bitsByMask;
  for (const ControlDef* c : allControls()) {
    if (targetOf(*c) == Target::NotWritten) continue;
    owners[placeOf(*c)].push_back(c);
    if (c->maskField) bitsByMask[*c->maskField].push_back(c);
  }
  for (const auto& [place, controls] : owners) {
    SCOPED_TRACE(place.element + " @ " + place.attribute);
    if (controls.size() == 1) continue;
    for (const ControlDef* c : controls) EXPECT_TRUE(c->maskField.has_value()) << c->key;
  }
  for (const auto& [field, controls] : bitsByMask) {
    SCOPED_TRACE(field);
    std::uint64_t used = 0;
    std::set<std::string> elements;
    for (const ControlDef* c : controls) {
      const int shift = c->maskShift.value_or(0), mask = c->maskBits.value_or(1);
      ASSERT_TRUE(shift >= 0 && shift < 32 && mask > 0) << c->key;
      const std::uint64_t mine = std::uint64_t(mask) << shift;
      EXPECT_EQ(mine >> 32, 0u) << c->key;
      EXPECT_EQ(used & mine, 0u) << c->key;
      used |= mine;
      elements.insert(placeOf(*c).element);
    }
    EXPECT_EQ(elements.size(), 1u);
  }
}

}  // namespace
}  // namespace varnello

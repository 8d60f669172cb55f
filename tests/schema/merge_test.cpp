// The merge rules on a small fixture, and the page list built from it.
#include <gtest/gtest.h>

#include "schema/merge.h"

namespace varnello {
namespace {

using namespace base;  // NOLINT: the fixture reads like the module tables

// Two real choices. A select built from them gets a leading empty choice, so "pathed" ends up with
// 3 options.
constexpr Option yesNo[] = {{"0", "否", "No"}, {"1", "是", "Yes"}};

// Each row exercises a merge rule. "both" is in the XML table and in the no-XML list at once.
// "chan" has channel 3 and a target of its own. "plain" has neither a target nor an override.
constexpr Control fixtureControls[] = {
    {"relabelled", text, "旧", "Old"},
    {"masked", toggle, "掩码", "Masked", {}, {}, "0"},
    {"pathed", select, "路径", "Pathed", "组", "Group", {}, yesNo},
    {"both", text, "两者", "Both"},
    {"hidden", text, "隐藏", "Hidden"},
    {"plain", number, "普通", "Plain", {}, {}, "5"},
    {"chan", toggle, "通道", "Channel", {}, {}, "1", {}, 3, {"stA/Item_3", "uiOff", true}},
};
// Page "two" has no controls; "one" carries all seven fixture controls.
constexpr Page fixturePages[] = {{"one", "说明", fixtureControls}, {"two", "", {}}};
// The navigation order is two, one, ghost. "ghost" has no page definition, and "two" has an empty
// English title; the page list test checks both cases.
constexpr PageLabel fixtureSubs[] = {
    {"two", "二", ""}, {"one", "一", "One"}, {"ghost", "鬼", "Ghost"}};
// "both" carries an invert flag of true, while "pathed" sets none, so its invert stays absent.
constexpr XmlTarget fixtureXml[] = {
    {"pathed", "stP", "ucP"}, {"both", "stB", "ucB", true}, {"relabelled", "stR", "ucR"}};
// Bit 7 of ucMask in element stM, one bit wide.
constexpr MaskTarget fixtureMask[] = {{"masked", "stM", "ucMask", 7, 1}};
// "hidden" stays unwritten; for "both" the path row above takes precedence.
constexpr std::string_view fixtureNoXml[] = {"both", "hidden"};
constexpr LabelOverride fixtureLabels[] = {{"relabelled", "新", "New"}};
const Module fixtureModule = {"fix",      "夹具",      "",           fixtureSubs,  fixturePages,
                              fixtureXml, fixtureMask, fixtureNoXml, fixtureLabels};
const Module* const fixtureModules[] = {&fixtureModule};
// Schema order of pages, independent of navigation order: two before one.
constexpr std::string_view fixtureOrder[] = {"two", "one"};
// The single row lists names separated by spaces, and each name becomes its own entry mapped to
// stPlain, which gives the 2 rows counted below.
constexpr ElementRows fixtureElements[] = {{"stPlain", "plain other"}};

// The function-static local merges once, on first use, and every test shares the result.
const ParamSchema& fixtureSchema() {
  static const ParamSchema schema = mergeSchema({fixtureModules, fixtureOrder, fixtureElements});
  return schema;
}

// Same search as the shared lookup helper, but against a given schema, so it can run on the
// fixture.
const ControlDef& control(const ParamSchema& schema, std::string_view key) {
  for (const auto& page : schema.pageFields) {
    for (const auto& c : page.controls) {
      if (c.key == key) return c;
    }
  }
  throw std::out_of_range(std::string(key));
}

TEST(Merge, KeepsSchemaOrderOfPages) {
  const ParamSchema& schema = fixtureSchema();
  ASSERT_EQ(schema.pageFields.size(), 2u);
  EXPECT_EQ(schema.pageFields[0].id, "two");
  EXPECT_EQ(schema.pageFields[1].id, "one");
  EXPECT_EQ(schema.pageFields[1].desc, "说明");
  EXPECT_EQ(schema.pageFields[1].controls.size(), 7u);
}

TEST(Merge, LabelOverrideThenGoesOnWithTargets) {
  const ControlDef& c = control(fixtureSchema(), "relabelled");
  EXPECT_EQ(c.label, "新");
  EXPECT_EQ(c.labelEn, "New");
  EXPECT_EQ(c.xmlPath, "stR");
  EXPECT_EQ(c.xmlAttr, "ucR");
}

TEST(Merge, MaskTargetTakesPathAndBits) {
  const ControlDef& c = control(fixtureSchema(), "masked");
  EXPECT_EQ(c.xmlPath, "stM");
  EXPECT_EQ(c.maskField, "ucMask");
  EXPECT_EQ(c.maskShift, 7);
  EXPECT_EQ(c.maskBits, 1);
  EXPECT_FALSE(c.xmlAttr.has_value());
}

// The path row wins over the no-XML entry and carries the invert value.
TEST(Merge, PathTargetWinsOverNoXmlAndSetsInvert) {
  const ParamSchema& schema = fixtureSchema();
  const ControlDef& both = control(schema, "both");
  EXPECT_FALSE(both.noXml);
  EXPECT_EQ(both.invert, true);
  const ControlDef& pathed = control(schema, "pathed");
  EXPECT_FALSE(pathed.invert.has_value());
  EXPECT_TRUE(control(schema, "hidden").noXml);
}

TEST(Merge, SelectsGetLeadingEmptyChoiceInBothLanguages) {
  const ControlDef& c = control(fixtureSchema(), "pathed");
  ASSERT_EQ(c.options.size(), 3u);
  ASSERT_TRUE(c.optionsEn.has_value());
  EXPECT_EQ(c.options[0].v, "");
  EXPECT_EQ(c.options[0].l, "");
  EXPECT_EQ(c.options[2].l, "是");
  EXPECT_EQ((*c.optionsEn)[2].l, "Yes");
  // Non-select controls get no English option list at all.
  EXPECT_FALSE(control(fixtureSchema(), "plain").optionsEn.has_value());
}

TEST(Merge, ChannelControlsKeepTheirOwnTarget) {
  const ControlDef& c = control(fixtureSchema(), "chan");
  EXPECT_EQ(c.channel, 3);
  EXPECT_EQ(c.xmlPath, "stA/Item_3");
  EXPECT_EQ(c.xmlAttr, "uiOff");
  EXPECT_EQ(c.invert, true);
  const ControlDef& plain = control(fixtureSchema(), "plain");
  // A control with no own target and no override row ends up with none of the target fields, so it
  // is written as a plain key.
  EXPECT_FALSE(plain.xmlPath || plain.xmlAttr || plain.maskField || plain.channel);
}

TEST(Merge, ElementTableLooksUpExactNames) {
  const ParamSchema& schema = fixtureSchema();
  ASSERT_NE(schema.fieldMap.find("other"), nullptr);
  EXPECT_EQ(*schema.fieldMap.find("other"), "stPlain");
  // The lookup is case-sensitive: "Other" is not found.
  EXPECT_EQ(schema.fieldMap.find("Other"), nullptr);
  EXPECT_EQ(schema.fieldMap.rows().size(), 2u);
}

// Entries follow the navigation order (two, one, ghost), not the schema order, and each takes the
// module's label.
TEST(PageList, FollowsNavigationAndHidesUnwritten) {
  const ParamSchema& schema = fixtureSchema();
  std::vector<PageEntry> list = buildPageList(schema);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].id, "two");
  EXPECT_EQ(list[0].titleEn, "二");  // falls back to the Chinese title
  // The module's empty English label falls back to its Chinese label.
  EXPECT_EQ(list[0].moduleLabelEn, "夹具");
  EXPECT_EQ(list[1].id, "one");
  EXPECT_EQ(list[1].desc, "说明");
  // "both" still counts here, because its path row overrides its no-XML entry.
  EXPECT_EQ(list[1].controls.size(), 6u);  // "hidden" is not written
  EXPECT_EQ(list[2].id, "ghost");
  EXPECT_TRUE(list[2].controls.empty());
  EXPECT_EQ(list[2].desc, "");
}

}  // namespace
}  // namespace varnello

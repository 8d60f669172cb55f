// The schema and page list as the page reads them: field names, order and optional fields.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "schema/json.h"
#include "schema/merge.h"
#include "tests/engine/fixture.h"

namespace varnello {
namespace {

using Json = nlohmann::ordered_json;

// Scans pageFields in their JSON order and returns the first control whose key matches; if none
// matches it throws std::out_of_range, which fails the test.
const Json& control(const Json& schema, std::string_view key) {
  for (const auto& page : schema["pageFields"]) {
    for (const auto& c : page["controls"]) {
      if (c["key"] == key) return c;
    }
  }
  throw std::out_of_range(std::string(key));
}

// ordered_json keeps insertion order, so the returned key list reflects the order in which the
// writer emitted the fields, and the comparisons check order as well as presence.
std::vector<std::string> names(const Json& object) {
  std::vector<std::string> result;
  for (const auto& item : object.items()) result.push_back(item.key());
  return result;
}

using Names = std::vector<std::string>;
// These are the fields every control is expected to carry. with() appends the extra ones after
// them, so the expected lists also require the optional fields to come after these eight.
const Names common = {"key", "label", "labelEn", "kind", "options", "dv", "group", "groupEn"};

Names with(Names extra) {
  Names all = common;
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

TEST(SchemaJson, TopLevelAndModules) {
  // The text output is parsed rather than inspecting the structs, so the test sees the field names
  // and order the page itself reads.
  const Json schema = Json::parse(schemaJson(testing::fixtureSchema()));
  EXPECT_EQ(names(schema), (Names{"source", "generatedAt", "modules", "pageFields", "fieldMap"}));
  EXPECT_EQ(schema["source"], "Quorrin V1.81");
  EXPECT_EQ(names(schema["modules"][0]), (Names{"key", "label", "labelEn", "subs"}));
  EXPECT_EQ(schema["modules"][0]["subs"][0],
            (Json{{"id", "time"}, {"label", "时间设置"}, {"labelEn", "Time Settings"}}));
  EXPECT_EQ(names(schema["pageFields"][0]), (Names{"id", "desc", "controls"}));
  // The element table has 824 entries, and its first key checks that the table order is kept in
  // the output.
  EXPECT_EQ(schema["fieldMap"].size(), 824u);
  EXPECT_EQ(schema["fieldMap"].begin().key(), "ucFD_TimeZone");
  EXPECT_EQ(schema["fieldMap"]["uiFD_VideoFmt"], "stMainStream");
}

TEST(SchemaJson, ControlsCarryTheirPresentFields) {
  const Json schema = Json::parse(schemaJson(testing::fixtureSchema()));
  const Json& pal = control(schema, "__pal_2");
  EXPECT_EQ(names(pal), with({"channel", "maskField", "maskShift", "maskBits", "optionsEn"}));
  EXPECT_EQ(pal["kind"], "select");
  EXPECT_EQ(pal["maskShift"], 2);
  const Json& vid = control(schema, "__vid_0");
  EXPECT_EQ(names(vid), with({"channel", "xmlPath", "xmlAttr", "invert"}));
  EXPECT_EQ(vid["invert"], true);
  EXPECT_EQ(vid["channel"], 0);
  // A control that is not written carries only the common fields plus noXml, with no path or
  // attribute fields.
  EXPECT_EQ(names(control(schema, "__sub_res_ro")), with({"noXml"}));
  EXPECT_EQ(names(control(schema, "__aibase_testmode")),
            with({"xmlPath", "maskField", "maskShift", "maskBits"}));
  const Json& zone = control(schema, "ucFD_TimeZone");
  // The leading empty choice is written as an object with empty v and l.
  EXPECT_EQ(zone["options"][0], (Json{{"v", ""}, {"l", ""}}));
  // Index 21 counts the leading empty choice.
  EXPECT_EQ(zone["optionsEn"][21]["l"], "UTC+8 China Standard Time");
}

TEST(SchemaJson, PageListEntries) {
  const Json list = Json::parse(pageListJson(pageList()));
  // The list is checked with ASSERT so that indexing list[0] below is guarded.
  ASSERT_EQ(list.size(), 45u);
  EXPECT_EQ(names(list[0]), (Names{"moduleKey", "moduleLabel", "moduleLabelEn", "id", "title",
                                   "titleEn", "desc", "controls"}));
  EXPECT_EQ(list[0]["id"], "time");
  EXPECT_EQ(list[0]["controls"].size(), 12u);
  EXPECT_EQ(list[0]["controls"][11]["label"], "调整时间");
}

// The texts are written in the library's compact form: parsing and dumping them gives them back
// byte for byte; control characters are escaped and invalid UTF-8 replaced as its dump does.
TEST(SchemaJson, TextsInTheCompactFormOfTheLibrary) {
  // Round trip: parsing and dumping with default settings must give back the same text byte for
  // byte.
  for (const std::string& text : {schemaJson(mergedSchema()), pageListJson(pageList())}) {
    EXPECT_EQ(Json::parse(text).dump(), text);
  }
  ParamSchema odd = testing::fixtureSchema();
  odd.source = "a\x01\"\\\n\xff\xc3(\t\x7f中";
  const std::string expected =
      Json(odd.source).dump(-1, ' ', false, Json::error_handler_t::replace);
  // The 10 is the length of {"source":, so this compares the opening of the text up to the end of
  // the source value.
  EXPECT_EQ(schemaJson(odd).substr(0, 10 + expected.size()), "{\"source\":" + expected);
}

}  // namespace
}  // namespace varnello

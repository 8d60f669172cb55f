// Every document the writer produces is well-formed XML that a real parser reads the same.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>
#include <tuple>

#include "engine/engine.h"
#include "tests/engine/fixture.h"

namespace varnello {
namespace {

using Attribute = std::tuple<std::string, std::string, std::string>;  // path, name, value

void collect(const pugi::xml_node& node, const std::string& parent, std::set<Attribute>& out) {
  const std::string path = parent.empty() ? node.name() : parent + "/" + node.name();
  for (const auto& attr : node.attributes()) out.emplace(path, attr.name(), attr.value());
  for (const auto& child : node.children()) {
    EXPECT_EQ(child.type(), pugi::node_element) << path;
    collect(child, path, out);
  }
}

// Stores one value under keys of every kind of target that keeps the value as it is.
std::set<Attribute> storeEverywhere(ConfigEngine& engine, const std::string& value) {
  const std::tuple<std::string, std::string, std::string> keys[] = {
      {"strFD_LicensePlate", "VariCfgSec/stCarInfo", "strFD_LicensePlate"},
      {"ucFD_TimeZone", "VariCfgSec/stBaseInfo", "ucFD_TimeZone"},
      {"fooBar", "VariCfgSec/stBaseInfo", "fooBar"},
      {"__res_3", "VariCfgSec/stMainStream/stVideoPara/VChn_3", "ucFD_Resolution"},
  };
  std::set<Attribute> expected{{"VariCfgSec", "Action", "DEVICE_SET"}};
  for (const auto& [key, path, attr] : keys) {
    engine.set(key, value);
    expected.emplace(path, attr, value);
  }
  return expected;
}

TEST(WellFormed, RealParserSeesTheSameAttributes) {
  const std::string values[] = {
      "A&B \"7\"", "<tag>",      "it's", "&amp;&lt;", "中文车牌", "😀🚗 beyond",
      "]]>",       "<!-- x -->", "",     "a > b < c", "'\"'\"",   "\xE2\x80\xA8 sep",
  };
  for (const std::string& value : values) {
    ConfigEngine engine(testing::fixtureSchema());
    const std::set<Attribute> expected = storeEverywhere(engine, value);
    const std::string xml = engine.buildXml();
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    ASSERT_TRUE(result) << result.description() << "\n" << xml;
    std::set<Attribute> seen;
    collect(doc.document_element(), "", seen);
    EXPECT_EQ(seen, expected) << xml;
  }
}

TEST(WellFormed, TabsAndLineFeedsStayWellFormed) {
  for (const std::string value : {"a\tb", "line\nbreak", "\r\n\t ", "x\n</VariCfgSec>"}) {
    ConfigEngine engine(testing::fixtureSchema());
    storeEverywhere(engine, value);
    const std::string xml = engine.buildXml();
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(xml.data(), xml.size())) << xml;
    EXPECT_EQ(doc.document_element().child("stBaseInfo").attributes_begin()->name(),
              std::string("ucFD_TimeZone"));
  }
}

}  // namespace
}  // namespace varnello

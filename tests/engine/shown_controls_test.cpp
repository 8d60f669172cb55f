// Every control that a form shows, stored alone with a value of its kind, lands at the element
// and attribute (or bits) of its target, and reading that document fills the control again.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/engine.h"
#include "engine/numeric.h"
#include "schema/merge.h"

namespace varnello {
namespace {

// A value that the control's kind takes: a switch on, the last choice, a number, a text.
std::string valueOfKind(const ControlDef& control) {
  // A Select control needs at least one option, because back() on an empty options list is
  // undefined.
  switch (control.kind) {
    case ControlKind::Toggle:
      return "1";
    case ControlKind::Select:
      return control.options.back().v;
    case ControlKind::Number:
      return "7";
    case ControlKind::Text:
      return "值 <&> \"x\"";
  }
  // Reached only for a kind outside the four cases above, which yields an empty value.
  return "";
}

// The element that receives the control's value, by the writer's rules.
std::string elementOf(const ControlDef& control) {
  // An explicit path wins. Otherwise the element-table row is looked up by the mask's name for a
  // bit field, or by the key for any other control, and a name with no row falls to stBaseInfo.
  if (control.xmlPath) return *control.xmlPath;
  const std::string& name = control.maskField ? *control.maskField : control.key;
  const std::string* row = mergedSchema().fieldMap.find(name);
  return row ? *row : "stBaseInfo";
}

// Starts at the root VariCfgSec and descends one child per slash-separated segment; a missing
// child yields a null node, which ends the loop. For "a/b", segment "a" leaves start at 2 and "b"
// leaves it at 4, past the size of 3.
pugi::xml_node nodeAt(const pugi::xml_document& document, const std::string& path) {
  pugi::xml_node node = document.child("VariCfgSec");
  std::size_t start = 0;
  while (node && start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    node = node.child(path.substr(start, end - start).c_str());
    start = end + 1;
  }
  return node;
}

TEST(ShownControls, EachIsWrittenAtItsTargetAndReadBack) {
  std::size_t checked = 0;
  for (const PageEntry& page : pageList()) {
    for (const ControlDef* control : page.controls) {
      SCOPED_TRACE(control->key);
      const std::string value = valueOfKind(*control);
      ConfigEngine engine(mergedSchema());
      engine.set(control->key, value);
      const std::string xml = engine.buildXml();

      pugi::xml_document document;
      ASSERT_TRUE(document.load_string(xml.c_str()));
      pugi::xml_node element = nodeAt(document, elementOf(*control));
      ASSERT_TRUE(element) << xml;
      // For a bit field, the mask attribute parses as an unsigned number and is shifted by
      // maskShift, then ANDed with maskBits, or with 1 if maskBits is absent. For example,
      // 0xF0000003 shifted by 28 and masked with 15 gives 15.
      if (control->maskField) {
        std::uint32_t pattern = static_cast<std::uint32_t>(
            std::stoul(element.attribute(control->maskField->c_str()).value()));
        std::uint32_t bits =
            (pattern >> control->maskShift.value_or(0)) & control->maskBits.value_or(1);
        EXPECT_EQ(bits, toUint32(*numericValue(value)));
      } else {
        const std::string attribute = control->xmlAttr.value_or(control->key);
        // An inverted control is expected as "0" in the document, yet reading it back must still
        // return the stored value.
        const std::string expected = control->invert.value_or(false) ? "0" : value;
        EXPECT_STREQ(element.attribute(attribute.c_str()).value(), expected.c_str());
      }

      ConfigEngine reader(mergedSchema());
      // parseXml returns the number of assignments, so a document written from one control must
      // give at least one.
      EXPECT_GT(reader.parseXml(xml), 0u);
      EXPECT_EQ(reader.get(control->key), value);
      ++checked;
    }
  }
  // The count of shown controls over every page; it changes whenever the pages change.
  EXPECT_EQ(checked, 488u);
}

// The same attribute name under different elements must map to different keys in both writing and
// reading.
TEST(ShownControls, NamesakesInOtherElementsStayApart) {
  ConfigEngine engine(mergedSchema());
  engine.set("__fps_0", "25");
  engine.set("ucFD_FrameRate", "15");
  engine.set("__cam_7", "15");
  engine.set("strFD_SSID__ap", "hotspot");
  engine.set("strFD_SSID", "uplink");
  const std::string xml = engine.buildXml();
  // uiFD_VideoFmt is 15 << 28 = 4026531840, coming from __cam_7 alone.
  EXPECT_EQ(xml,
            "<VariCfgSec Action=\"DEVICE_SET\">\n"
            "  <stMainStream uiFD_VideoFmt=\"4026531840\">\n"
            "    <stVideoPara>\n"
            "      <VChn_0 ucFD_FrameRate=\"25\" />\n"
            "    </stVideoPara>\n"
            "  </stMainStream>\n"
            "  <stSubStream ucFD_FrameRate=\"15\" />\n"
            "  <stWifiAp strFD_SSID=\"hotspot\" />\n"
            "  <stWifi strFD_SSID=\"uplink\" />\n"
            "</VariCfgSec>\n");
  ConfigEngine reader(mergedSchema());
  reader.parseXml(xml);
  EXPECT_EQ(reader.get("__fps_0"), "25");
  EXPECT_EQ(reader.get("ucFD_FrameRate"), "15");
  EXPECT_EQ(reader.get("__cam_7"), "15");
  // Reading the mask fills every field of it, so __cam_0 comes back as "0" though it was never
  // set.
  EXPECT_EQ(reader.get("__cam_0"), "0");
  EXPECT_EQ(reader.get("strFD_SSID__ap"), "hotspot");
  EXPECT_EQ(reader.get("strFD_SSID"), "uplink");
}

}  // namespace
}  // namespace varnello

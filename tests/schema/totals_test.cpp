// The totals of the merged schema that the tables must reproduce.
#include <gtest/gtest.h>

#include <set>

#include "schema/merge.h"

namespace varnello {
namespace {

TEST(Totals, ModulesAndPages) {
  const ParamSchema& schema = mergedSchema();
  EXPECT_EQ(schema.modules.size(), 9u);
  EXPECT_EQ(schema.pageFields.size(), 45u);
  EXPECT_EQ(pageList().size(), 45u);
  EXPECT_EQ(pageList().front().id, "time");
  std::set<std::string> ids;
  for (const auto& module : schema.modules) {
    for (const auto& ref : module.subs) ids.insert(ref.id);
  }
  EXPECT_EQ(ids.size(), 45u);
}

TEST(Totals, ElementTable) {
  const ElementTable& table = mergedSchema().fieldMap;
  EXPECT_EQ(table.rows().size(), 824u);
  std::set<std::string> paths;
  for (const auto& [name, path] : table.rows()) paths.insert(path);
  EXPECT_EQ(paths.size(), 80u);
  EXPECT_EQ(*table.find("ucFD_TimeZone"), "stBaseInfo");
  EXPECT_EQ(*table.find("uiFD_VideoFmt"), "stMainStream");
  EXPECT_EQ(*table.find("uiAccOffStopRecCh"), "stPower");
  EXPECT_EQ(*table.find("ucFD_FrameRate"), "stSubStream");
  EXPECT_EQ(*table.find("__al_31_out"), "stAlarmLinkage");
  EXPECT_EQ(table.find("ucFD_TZAdjust"), nullptr);
}

TEST(Totals, BasicPages) {
  const std::vector<PageEntry>& list = pageList();
  EXPECT_EQ(list[0].controls.size(), 12u);
  EXPECT_EQ(list[1].controls.size(), 5u);
  EXPECT_EQ(list[2].controls.size(), 5u);
  const ControlDef& adjust = *list[0].controls[11];
  EXPECT_EQ(adjust.key, "usFD_DstAdjust");
  EXPECT_EQ(adjust.label, "调整时间");
  EXPECT_EQ(adjust.labelEn, "Adjust");
  EXPECT_EQ(list[2].controls[3]->xmlAttr, "uiTimingPOnTime");
}

}  // namespace
}  // namespace varnello

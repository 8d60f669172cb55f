// The totals of the merged schema that the tables must reproduce.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "schema/merge.h"

namespace varnello {
namespace {

std::vector<const ControlDef*> allControls() {
  std::vector<const ControlDef*> controls;
  for (const auto& page : mergedSchema().pageFields) {
    for (const auto& control : page.controls) controls.push_back(&control);
  }
  return controls;
}

enum class Target { NotWritten, BitField, Path, Plain };

Target targetOf(const ControlDef& c) {
  if (c.noXml) return Target::NotWritten;
  if (c.maskField) return Target::BitField;
  if (c.xmlPath && c.xmlAttr) return Target::Path;
  return Target::Plain;
}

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

// id, schema position, stored, shown, channel controls per channel, global controls
struct PageRow {
  std::string_view id;
  std::size_t position, stored, shown, perChannel, global;
};

constexpr PageRow pageRows[] = {
    {"time", 1, 12, 12, 0, 0},    {"info", 2, 5, 5, 0, 0},         {"power", 3, 5, 5, 0, 0},
    {"encbase", 4, 16, 16, 1, 8}, {"mainstream", 5, 48, 48, 6, 0}, {"sub", 21, 5, 4, 0, 0},
    {"mirror", 6, 16, 16, 2, 0},  {"osd", 7, 17, 17, 1, 9},        {"ipc", 22, 15, 15, 0, 0},
    {"recbasic", 23, 6, 6, 0, 0}, {"timing", 24, 32, 0, 0, 0},     {"snap", 25, 5, 5, 0, 0},
    {"netmode", 8, 4, 4, 0, 0},   {"gnet", 9, 5, 5, 0, 0},         {"wifi", 10, 11, 11, 0, 0},
    {"lan", 11, 1, 1, 0, 0},      {"zud", 12, 8, 8, 0, 0},         {"p808", 13, 17, 17, 0, 0},
    {"gb", 45, 26, 26, 1, 18},    {"ttcms", 14, 3, 3, 0, 0},       {"ptt", 15, 3, 3, 0, 0},
    {"gat", 26, 7, 7, 0, 0},      {"mqtt", 27, 14, 14, 0, 0},      {"xfrpc", 28, 11, 11, 0, 0},
    {"ftp", 29, 3, 3, 0, 0},      {"alarmbasic", 30, 3, 3, 0, 0},  {"ioin", 39, 20, 20, 0, 0},
    {"ioout", 40, 4, 4, 0, 0},    {"adcin", 31, 2, 2, 0, 0},       {"speed", 32, 15, 15, 0, 0},
    {"temp", 33, 8, 8, 0, 0},     {"gsensor", 34, 7, 7, 0, 0},     {"aibase", 35, 6, 6, 0, 0},
    {"adas", 36, 13, 13, 0, 0},   {"dsm", 37, 42, 42, 0, 0},       {"bsd", 41, 35, 31, 0, 0},
    {"trash", 43, 5, 5, 0, 0},    {"road", 44, 9, 9, 0, 0},        {"plate", 38, 4, 4, 0, 0},
    {"serial", 42, 51, 50, 0, 0}, {"uirim", 17, 5, 5, 0, 0},       {"webpwd", 18, 0, 0, 0, 0},
    {"devcmd", 19, 2, 2, 0, 0},   {"query", 20, 0, 0, 0, 0},       {"factory", 16, 0, 0, 0, 0},
};

TEST(Totals, EveryPageInNavigationOrder) {
  const ParamSchema& schema = mergedSchema();
  ASSERT_EQ(pageList().size(), std::size(pageRows));
  for (std::size_t i = 0; i < std::size(pageRows); ++i) {
    const PageRow& row = pageRows[i];
    const PageEntry& entry = pageList()[i];
    const PageDef& page = schema.pageFields[row.position - 1];
    EXPECT_EQ(entry.id, row.id);
    EXPECT_EQ(page.id, row.id);
    EXPECT_EQ(page.controls.size(), row.stored) << row.id;
    EXPECT_EQ(entry.controls.size(), row.shown) << row.id;
    std::map<int, std::size_t> perChannel;
    std::size_t global = 0;
    for (const ControlDef* c : entry.controls) {
      if (c->channel)
        ++perChannel[*c->channel];
      else
        ++global;
    }
    if (row.perChannel == 0) {
      EXPECT_TRUE(perChannel.empty()) << row.id;
      continue;
    }
    EXPECT_EQ(global, row.global) << row.id;
    ASSERT_EQ(perChannel.size(), 8u) << row.id;
    for (const auto& [channel, count] : perChannel) EXPECT_EQ(count, row.perChannel) << row.id;
  }
}

TEST(Totals, ControlsByKindGroupDefaultAndChannel) {
  std::map<ControlKind, int> kinds;
  int shown = 0, channel = 0, grouped = 0, defaulted = 0, defaultedShown = 0;
  std::set<std::string> keys;
  for (const ControlDef* c : allControls()) {
    keys.insert(c->key);
    ++kinds[c->kind];
    shown += !c->noXml;
    channel += c->channel.has_value();
    grouped += !c->group.empty();
    EXPECT_EQ(c->group.empty(), c->groupEn.empty()) << c->key;
    defaulted += !c->dv.empty();
    defaultedShown += !c->dv.empty() && !c->noXml;
  }
  EXPECT_EQ(keys.size(), 526u);
  EXPECT_EQ(kinds[ControlKind::Select], 178);
  EXPECT_EQ(kinds[ControlKind::Number], 131);
  EXPECT_EQ(kinds[ControlKind::Text], 115);
  EXPECT_EQ(kinds[ControlKind::Toggle], 102);
  EXPECT_EQ(shown, 488);
  EXPECT_EQ(channel, 88);
  EXPECT_EQ(grouped, 309);
  EXPECT_EQ(defaulted, 270);
  EXPECT_EQ(defaultedShown, 233);
}

TEST(Totals, ChoicesAndDistinctLists) {
  std::size_t choices = 0;
  std::set<std::vector<std::string>> lists;
  for (const ControlDef* c : allControls()) {
    if (c->kind != ControlKind::Select) {
      EXPECT_TRUE(c->options.empty() && !c->optionsEn) << c->key;
      continue;
    }
    ASSERT_TRUE(c->optionsEn) << c->key;
    ASSERT_EQ(c->options.size(), c->optionsEn->size()) << c->key;
    EXPECT_GE(c->options.size(), 3u) << c->key;
    EXPECT_LE(c->options.size(), 35u) << c->key;
    std::vector<std::string> list;
    for (std::size_t i = 1; i < c->options.size(); ++i) {
      list.insert(list.end(), {c->options[i].v, c->options[i].l, (*c->optionsEn)[i].l});
    }
    choices += c->options.size() - 1;
    lists.insert(list);
  }
  EXPECT_EQ(choices, 1365u);
  EXPECT_EQ(lists.size(), 76u);
}

TEST(Totals, XmlTargets) {
  std::map<Target, int> targets;
  std::map<std::string, int> plainByElement;
  std::map<std::string, std::set<std::string>> maskElements;
  int inverted = 0;
  for (const ControlDef* c : allControls()) {
    Target target = targetOf(*c);
    ++targets[target];
    inverted += c->invert.value_or(false);
    EXPECT_FALSE(c->maskField && c->xmlAttr) << c->key;
    if (target == Target::Plain) {
      const std::string* element = mergedSchema().fieldMap.find(c->key);
      ASSERT_NE(element, nullptr) << c->key;
      ++plainByElement[*element];
    }
    if (target == Target::BitField) {
      maskElements[*c->maskField].insert(c->xmlPath.value_or(""));
    }
  }
  EXPECT_EQ(targets[Target::Path], 435);
  EXPECT_EQ(targets[Target::BitField], 26);
  EXPECT_EQ(targets[Target::Plain], 27);
  EXPECT_EQ(targets[Target::NotWritten], 38);
  EXPECT_EQ(inverted, 19);
  EXPECT_EQ(
      plainByElement,
      (std::map<std::string, int>{
          {"stAIThresParam", 6}, {"stBaseInfo", 15}, {"stSpeedAlarm", 2}, {"stSubStream", 4}}));
  EXPECT_EQ(maskElements, (std::map<std::string, std::set<std::string>>{
                              {"uiFD_VideoMode", {""}},
                              {"uiFD_VideoFmt", {""}},
                              {"ucFD_RunMode", {"stAIModules"}},
                              {"usFD_ReportBit", {"stAiFace"}},
                              {"ucFD_RightBsdEnable", {"stAIModules"}},
                              {"ucFD_LeftBsdEnable", {"stAIModules"}}}));
}

TEST(Totals, OverrideTables) {
  OverrideTables tables = collectOverrides(base::modules());
  EXPECT_EQ(tables.xmlTargets.size(), 363u);
  EXPECT_EQ(tables.maskTargets.size(), 10u);
  EXPECT_EQ(tables.noXmlKeys.size(), 42u);
  EXPECT_EQ(tables.labelOverrides.size(), 9u);
  int invertedRows = 0;
  for (const auto& [key, row] : tables.xmlTargets) {
    invertedRows += row->invert;
    EXPECT_FALSE(tables.maskTargets.contains(key)) << key;
  }
  EXPECT_EQ(invertedRows, 3);
  for (const auto& [key, row] : tables.maskTargets) EXPECT_FALSE(tables.noXmlKeys.contains(key));
}

TEST(Totals, KeyNotation) {
  int editorOnly = 0, suffixed = 0;
  std::map<std::string, int> byTag;
  for (const ControlDef* c : allControls()) {
    if (c->key.starts_with("__")) {
      ++editorOnly;
      continue;
    }
    std::size_t suffix = c->key.find("__");
    if (suffix == std::string::npos) continue;
    ++suffixed;
    ++byTag[c->key.substr(suffix + 2)];
    ASSERT_TRUE(c->xmlAttr) << c->key;
    EXPECT_EQ(*c->xmlAttr, c->key.substr(0, suffix));
  }
  EXPECT_EQ(editorOnly, 295);
  EXPECT_EQ(suffixed, 29);
  EXPECT_EQ(
      byTag,
      (std::map<std::string, int>{
          {"ap", 4}, {"ftp", 2}, {"gat", 7}, {"gnet", 1}, {"ipc", 3}, {"mqtt", 10}, {"xf", 2}}));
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

TEST(Totals, DaylightSavingLabelsAreOverridden) {
  const std::vector<PageEntry>& list = pageList();
  const ControlDef& adjust = *list[0].controls[11];
  EXPECT_EQ(adjust.key, "usFD_DstAdjust");
  EXPECT_EQ(adjust.label, "调整时间");
  EXPECT_EQ(adjust.labelEn, "Adjust");
  EXPECT_EQ(list[0].controls[4]->label, "周");
  EXPECT_EQ(list[0].controls[4]->labelEn, "Week");
}

}  // namespace
}  // namespace varnello

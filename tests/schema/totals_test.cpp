// The totals of the merged schema that the tables must reproduce.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "schema/merge.h"
#include "tests/schema/lookup.h"

namespace varnello {
namespace {

using testing::allControls;
using testing::elementOf;
using testing::Target;
using testing::targetOf;

TEST(Totals, ModulesAndPages) {
  const ParamSchema& schema = mergedSchema();
  std::vector<std::string> keys;
  for (const auto& module : schema.modules) keys.push_back(module.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"basic", "video", "record", "network", "platform",
                                            "alarm", "ai", "serial", "other"}));
  EXPECT_EQ(schema.pageFields.size(), 45u);
  EXPECT_EQ(pageList().size(), 45u);
  EXPECT_EQ(pageList().front().id, "time");
  std::set<std::string> ids;
  for (const auto& module : schema.modules) {
    for (const auto& ref : module.subs) ids.insert(ref.id);
  }
  EXPECT_EQ(ids.size(), 45u);
}

// The pages in navigation order: module, position in schema order, controls stored, shown, and
// on each of the channels 0 to 7 (none or all eight); the others have no channel.
struct PageRow {
  std::string_view id, module;
  std::size_t position, stored, shown, perChannel;
};

constexpr PageRow pageRows[] = {
    {"time", "basic", 1, 12, 12, 0},       {"info", "basic", 2, 5, 5, 0},
    {"power", "basic", 3, 5, 5, 0},        {"encbase", "video", 4, 16, 16, 1},
    {"mainstream", "video", 5, 48, 48, 6}, {"sub", "video", 21, 5, 4, 0},
    {"mirror", "video", 6, 16, 16, 2},     {"osd", "video", 7, 17, 17, 1},
    {"ipc", "video", 22, 15, 15, 0},       {"recbasic", "record", 23, 6, 6, 0},
    {"timing", "record", 24, 32, 0, 0},    {"snap", "record", 25, 5, 5, 0},
    {"netmode", "network", 8, 4, 4, 0},    {"gnet", "network", 9, 5, 5, 0},
    {"wifi", "network", 10, 11, 11, 0},    {"lan", "network", 11, 1, 1, 0},
    {"zud", "platform", 12, 8, 8, 0},      {"p808", "platform", 13, 17, 17, 0},
    {"gb", "platform", 45, 26, 26, 1},     {"ttcms", "platform", 14, 3, 3, 0},
    {"ptt", "platform", 15, 3, 3, 0},      {"gat", "platform", 26, 7, 7, 0},
    {"mqtt", "platform", 27, 14, 14, 0},   {"xfrpc", "platform", 28, 11, 11, 0},
    {"ftp", "platform", 29, 3, 3, 0},      {"alarmbasic", "alarm", 30, 3, 3, 0},
    {"ioin", "alarm", 39, 20, 20, 0},      {"ioout", "alarm", 40, 4, 4, 0},
    {"adcin", "alarm", 31, 2, 2, 0},       {"speed", "alarm", 32, 15, 15, 0},
    {"temp", "alarm", 33, 8, 8, 0},        {"gsensor", "alarm", 34, 7, 7, 0},
    {"aibase", "ai", 35, 6, 6, 0},         {"adas", "ai", 36, 13, 13, 0},
    {"dsm", "ai", 37, 42, 42, 0},          {"bsd", "ai", 41, 35, 31, 0},
    {"trash", "ai", 43, 5, 5, 0},          {"road", "ai", 44, 9, 9, 0},
    {"plate", "ai", 38, 4, 4, 0},          {"serial", "serial", 42, 51, 50, 0},
    {"uirim", "other", 17, 5, 5, 0},       {"webpwd", "other", 18, 0, 0, 0},
    {"devcmd", "other", 19, 2, 2, 0},      {"query", "other", 20, 0, 0, 0},
    {"factory", "other", 16, 0, 0, 0},
};

// Counts of the channels 0 to 7 and of the controls without a channel.
std::pair<std::map<int, std::size_t>, std::size_t> channelCounts(
    const std::vector<const ControlDef*>& controls) {
  std::map<int, std::size_t> perChannel;
  std::size_t global = 0;
  for (const ControlDef* c : controls) {
    if (c->channel)
      ++perChannel[*c->channel];
    else
      ++global;
  }
  return {perChannel, global};
}

TEST(Totals, EveryPageInNavigationOrder) {
  const ParamSchema& schema = mergedSchema();
  ASSERT_EQ(pageList().size(), std::size(pageRows));
  std::map<std::string_view, std::vector<std::string>> subsByModule;
  for (std::size_t i = 0; i < std::size(pageRows); ++i) {
    const PageRow& row = pageRows[i];
    SCOPED_TRACE(row.id);
    const PageEntry& entry = pageList()[i];
    ASSERT_GE(schema.pageFields.size(), row.position);
    const PageDef& page = schema.pageFields[row.position - 1];
    EXPECT_EQ(entry.id, row.id);
    EXPECT_EQ(entry.moduleKey, row.module);
    EXPECT_EQ(page.id, row.id);
    EXPECT_EQ(page.controls.size(), row.stored);
    EXPECT_EQ(entry.controls.size(), row.shown);
    subsByModule[row.module].emplace_back(row.id);
    std::vector<const ControlDef*> stored;
    for (const auto& c : page.controls) stored.push_back(&c);
    for (const auto& controls : {stored, entry.controls}) {
      const auto [perChannel, global] = channelCounts(controls);
      EXPECT_EQ(global, controls.size() - 8 * row.perChannel);
      EXPECT_EQ(perChannel.size(), row.perChannel == 0 ? 0u : 8u);
      for (const auto& [channel, count] : perChannel) {
        EXPECT_TRUE(channel >= 0 && channel <= 7) << channel;
        EXPECT_EQ(count, row.perChannel) << channel;
      }
    }
  }
  for (const auto& module : schema.modules) {
    std::vector<std::string> subs;
    for (const auto& ref : module.subs) subs.push_back(ref.id);
    EXPECT_EQ(subs, subsByModule[module.key]) << module.key;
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
    if (c->kind != ControlKind::Select) continue;
    ASSERT_TRUE(c->optionsEn && c->options.size() == c->optionsEn->size()) << c->key;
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
    const Target target = targetOf(*c);
    ++targets[target];
    inverted += c->invert.value_or(false);
    EXPECT_FALSE(c->maskField && c->xmlAttr) << c->key;
    if (target == Target::Plain) {
      EXPECT_NE(mergedSchema().fieldMap.find(c->key), nullptr) << c->key;
      ++plainByElement[elementOf(c->key)];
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

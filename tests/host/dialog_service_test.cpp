// The dialog service with a scripted desktop: every shape of argument, the message box's button
// forms and icons, the open dialog's proposed name and folder reach, and bounded JSON nesting.
#include "host/services/dialog_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <tuple>
#include <variant>

#include "host/commands/args.h"
#include "manifest/capability.h"
#include "tests/host/command_host.h"

namespace varnello::host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class Dialogs : public ::testing::Test {
 protected:
  CommandAnswer call(std::string_view command, const std::string& body) {
    return host.call("plugin:dialog|" + std::string(command), body);
  }
  CommandAnswer call(std::string_view command, const json& body) {
    return call(command, body.dump());
  }

  const manifest::AccessList access = manifest::derive_access_list(manifest::TargetOs::Windows);
  CommandHost host{access, {}};
  ScriptedUi& desktop = host.ui;
  AllowedFiles& picked = host.services.picked;
};

std::string nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

const std::string kTooDeep = "JSON nested deeper than 128 levels";

// One value of every JSON type, at each place an argument can take it.
const json kShapes[] = {nullptr,       true, false,          0,         -1, 1.5, "", "text",
                        json::array(), {1},  json::object(), {{"a", 1}}};

struct Field {
  std::string_view command;
  json::json_pointer place;  // where the value goes in the command's smallest body
  std::vector<json> accepted;
};

TEST_F(Dialogs, EveryShapeOfEveryArgumentGetsAnAnswer) {
  const std::vector<json> texts = {nullptr, "", "text"};
  const std::vector<json> booleans = {nullptr, true, false};
  const std::vector<json> filters = {nullptr, json::array()};
  const std::vector<json> objects = {json::object(), {{"a", 1}}};
  const std::vector<json> anything(std::begin(kShapes), std::end(kShapes));
  const std::vector<json> none;
  const Field fields[] = {
      {"open", json::json_pointer(""), none},
      {"open", json::json_pointer("/options"), objects},
      {"open", json::json_pointer("/options/title"), texts},
      {"open", json::json_pointer("/options/defaultPath"), texts},
      {"open", json::json_pointer("/options/filters"), filters},
      {"open", json::json_pointer("/options/filters/0"), none},
      {"open", json::json_pointer("/options/filters/0/name"), {"", "text"}},
      {"open", json::json_pointer("/options/filters/0/extensions"), {json::array()}},
      {"open", json::json_pointer("/options/filters/0/extensions/0"), {"", "text"}},
      {"open", json::json_pointer("/options/multiple"), booleans},
      {"open", json::json_pointer("/options/directory"), booleans},
      {"open", json::json_pointer("/options/recursive"), booleans},
      {"open", json::json_pointer("/options/canCreateDirectories"), booleans},
      {"open", json::json_pointer("/options/pickerMode"), anything},
      {"open", json::json_pointer("/options/fileAccessMode"), anything},
      {"save", json::json_pointer(""), none},
      {"save", json::json_pointer("/options"), objects},
      {"save", json::json_pointer("/options/title"), texts},
      {"save", json::json_pointer("/options/defaultPath"), texts},
      {"save", json::json_pointer("/options/filters"), filters},
      {"save", json::json_pointer("/options/canCreateDirectories"), booleans},
      {"save", json::json_pointer("/options/multiple"), anything},
      {"message", json::json_pointer(""), none},
      {"message", json::json_pointer("/message"), {"", "text"}},
      {"message", json::json_pointer("/title"), texts},
      {"message", json::json_pointer("/kind"), texts},
      {"message", json::json_pointer("/buttons"), {nullptr}},
  };
  for (const Field& field : fields) {
    for (const json& shape : kShapes) {
      json body =
          field.command == "message" ? json{{"message", "m"}} : json{{"options", json::object()}};
      if (field.place.to_string().starts_with("/options/filters/0")) {
        body["options"]["filters"] = {{{"name", "XML"}, {"extensions", {"xml"}}}};
      }
      body[field.place] = shape;
      SCOPED_TRACE(std::string(field.command) + " " + body.dump());
      CommandAnswer answer = call(field.command, body);
      bool accepted =
          std::find(field.accepted.begin(), field.accepted.end(), shape) != field.accepted.end();
      const std::string argument =
          field.place.empty()
              ? (field.command == "message" ? "message" : "options")
              : field.place.to_string().substr(1, field.place.to_string().find('/', 1) - 1);
      if (accepted) {
        EXPECT_EQ(answer.kind, CommandAnswer::Kind::Json) << answer.payload;
        EXPECT_EQ(answer.payload, field.command == "message" ? R"("Cancel")" : "null");
      } else {
        EXPECT_EQ(answer.kind, CommandAnswer::Kind::Error);
        EXPECT_TRUE(answer.payload.starts_with("invalid args `" + argument + "` for command `" +
                                               std::string(field.command) + "`: "))
            << answer.payload;
      }
    }
  }
}

// With several bad members, the first in the order they are read is the one answered: options
// take title, defaultPath, canCreateDirectories, multiple, directory, recursive, then filters;
// a message takes message, title, kind, then buttons.
TEST_F(Dialogs, TheFirstBadMemberIsAnswered) {
  const std::string options = "invalid args `options` for command `";
  const std::string expected = "`: invalid type: expected a ";
  const std::tuple<std::string_view, json, std::string> cases[] = {
      {"open",
       {{"options", {{"title", 1}, {"filters", 1}}}},
       options + "open" + expected + "string for `title`"},
      {"open",
       {{"options", {{"defaultPath", 1}, {"canCreateDirectories", 1}}}},
       options + "open" + expected + "string for `defaultPath`"},
      {"open",
       {{"options", {{"multiple", 1}, {"recursive", 1}}}},
       options + "open" + expected + "boolean for `multiple`"},
      {"open",
       {{"options", {{"directory", "yes"}, {"filters", {1}}}}},
       options + "open" + expected + "boolean for `directory`"},
      {"save",
       {{"options", {{"title", true}, {"defaultPath", false}}}},
       options + "save" + expected + "string for `title`"},
      {"save",
       {{"options", {{"canCreateDirectories", 1}, {"filters", "x"}}}},
       options + "save" + expected + "boolean for `canCreateDirectories`"},
      {"message",
       {{"message", "m"}, {"title", 1}, {"kind", 1}},
       "invalid args `title` for command `message`: invalid type: expected a string"},
      {"message",
       {{"message", "m"}, {"kind", 1}, {"buttons", "x"}},
       "invalid args `kind` for command `message`: invalid type: expected a string"},
  };
  for (const auto& [command, body, answer] : cases) {
    EXPECT_EQ(call(command, body).payload, answer) << body.dump();
  }
  EXPECT_TRUE(desktop.dialogs.empty());
  EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(Dialogs, ButtonFormsShowTheirLabelsAndAnswerThem) {
  struct Case {
    json buttons;
    std::vector<std::string> shown;    // in the order shown; the last is the default
    std::vector<std::string> answers;  // of each shown button
    std::string dismissed;             // Escape or the close button
  };
  const Case cases[] = {
      {nullptr, {"OK"}, {"Ok"}, "Cancel"},
      {"Ok", {"OK"}, {"Ok"}, "Cancel"},
      {"OkCancel", {"Cancel", "OK"}, {"Cancel", "Ok"}, "Cancel"},
      {"YesNo", {"No", "Yes"}, {"No", "Yes"}, "Cancel"},
      {"YesNoCancel", {"Cancel", "No", "Yes"}, {"Cancel", "No", "Yes"}, "Cancel"},
      {{{"OkCustom", "Go"}}, {"Go"}, {"Go"}, "Cancel"},
      {{{"OkCustom", {"Go"}}}, {"Go"}, {"Go"}, "Cancel"},
      {{{"OkCancelCustom", {"Go", "Stop"}}}, {"Stop", "Go"}, {"Stop", "Go"}, "Stop"},
      {{{"YesNoCancelCustom", {"Sure", "Nope", "Later"}}},
       {"Later", "Nope", "Sure"},
       {"Later", "Nope", "Sure"},
       "Later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons.dump());
    json body{{"message", "m"}, {"buttons", c.buttons}};
    for (std::size_t pressed = 0; pressed <= c.shown.size(); ++pressed) {
      desktop.press = pressed;
      if (pressed == c.shown.size()) desktop.press.reset();
      CommandAnswer answer = call("message", body);
      EXPECT_EQ(desktop.messages.back().buttons, c.shown);
      EXPECT_EQ(answer.payload,
                json(pressed < c.shown.size() ? c.answers[pressed] : c.dismissed).dump());
    }
  }
}

TEST_F(Dialogs, UnknownButtonFormsAreRefused) {
  const json forms[] = {"okcancel",
                        "Custom",
                        {{"OkCustom", 1}},
                        {{"OkCustom", {"a", "b"}}},
                        {{"OkCancelCustom", {"a"}}},
                        {{"OkCancelCustom", {"a", 2}}},
                        {{"OkCancelCustom", "a"}},
                        {{"YesNoCancelCustom", {"a", "b"}}},
                        {{"YesNo", {"a", "b"}}},
                        {{"OkCustom", "a"}, {"OkCancelCustom", {"a", "b"}}},
                        json::object(),
                        {"OkCancel"}};
  for (const json& buttons : forms) {
    EXPECT_EQ(call("message", json{{"message", "m"}, {"buttons", buttons}}).payload,
              "invalid args `buttons` for command `message`: unknown message box buttons")
        << buttons.dump();
  }
  EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(Dialogs, KindChoosesTheIconAndTitleDefaultsToTheProduct) {
  const std::pair<json, platform::MessageIcon> kinds[] = {
      {nullptr, platform::MessageIcon::Info},      {"info", platform::MessageIcon::Info},
      {"", platform::MessageIcon::Info},           {"question", platform::MessageIcon::Info},
      {"warning", platform::MessageIcon::Warning}, {"WaRnInG", platform::MessageIcon::Warning},
      {"error", platform::MessageIcon::Error},     {"ERROR", platform::MessageIcon::Error},
      {"warning ", platform::MessageIcon::Info},
  };
  for (const auto& [kind, icon] : kinds) {
    call("message", json{{"message", "m"}, {"kind", kind}});
    EXPECT_EQ(desktop.messages.back().icon, icon) << kind.dump();
    EXPECT_EQ(desktop.messages.back().title, "Varnello");
    EXPECT_EQ(desktop.messages.back().text, "m");
  }
  call("message", json{{"message", "m"}, {"title", "Own"}});
  EXPECT_EQ(desktop.messages.back().title, "Own");
}

TEST_F(Dialogs, OpenProposesTheLastPartOfTheDefaultPath) {
  const fs::path folder = fs::temp_directory_path();
  const std::tuple<std::string, std::string, std::string> paths[] = {
      {"mdvr-config.xml", "", "mdvr-config.xml"},
      {"/srv/in/a.xml", "/srv/in", "a.xml"},
      {"C:\\in\\a.xml", "C:/in", "a.xml"},
      {folder.string(), folder.string(), ""},
  };
  for (std::string_view command : {"open", "save"}) {
    for (const auto& [defaultPath, startFolder, name] : paths) {
      call(command, json{{"options", {{"defaultPath", defaultPath}}}});
      EXPECT_EQ(desktop.dialogs.back().startFolder, startFolder) << command << defaultPath;
      EXPECT_EQ(desktop.dialogs.back().proposedName, name) << command << defaultPath;
    }
  }
}

TEST_F(Dialogs, PickedFoldersReachBelowThemOnlyWhenRecursive) {
  desktop.pick = std::vector<std::string>{"/picked/flat"};
  EXPECT_EQ(call("open", json{{"options", {{"directory", true}}}}).payload, R"("/picked/flat")");
  desktop.pick = std::vector<std::string>{"/picked/deep"};
  call("open", json{{"options", {{"directory", true}, {"recursive", true}}}});
  desktop.pick = std::vector<std::string>{"/picked/file.xml"};
  call("open", json{{"options", {{"recursive", true}}}});
  EXPECT_TRUE(picked.contains("/picked/flat"));
  EXPECT_FALSE(picked.contains("/picked/flat/a.xml"));
  EXPECT_TRUE(picked.contains("/picked/deep/sub/a.xml"));
  EXPECT_FALSE(picked.contains("/picked/file.xml/a"));
  EXPECT_TRUE(desktop.dialogs[1].directory);
}

// A stand-in character would make the name another file's: such a pick is refused, not admitted.
TEST_F(Dialogs, PickedNamesThatAreNotUtf8AreRefused) {
  const std::pair<std::string_view, json> dialogs[] = {
      {"open", {{"options", {{"multiple", true}}}}},
      {"open", {{"options", json::object()}}},
      {"save", {{"options", json::object()}}},
  };
  for (const auto& [command, options] : dialogs) {
    SCOPED_TRACE(options.dump());
    desktop.pick = std::vector<std::string>{"/picked/\xFF.xml"};
    if (options["options"].contains("multiple")) desktop.pick->insert(desktop.pick->begin(), "/a");
    CommandAnswer answer = call(command, options);
    EXPECT_EQ(answer.kind, CommandAnswer::Kind::Error);
    EXPECT_EQ(answer.payload, "path is not a valid UTF-8: /picked/\uFFFD.xml");
  }
  EXPECT_FALSE(picked.contains("/a"));
  EXPECT_FALSE(picked.contains("/picked/\xFF.xml"));
  EXPECT_FALSE(picked.contains("/picked/\uFFFD.xml"));
}

// The parsed value, or the failure's text.
std::variant<json, std::string> parsed(std::string_view text) {
  Checked<json> checked = parse_json(text);
  if (!checked) return checked.error();
  return std::move(*checked);
}

TEST(BoundedJson, NestingIsBoundedAtParseTime) {
  using Parsed = std::variant<json, std::string>;
  EXPECT_EQ(parsed(nested(128)), Parsed(json::parse(nested(128))));
  EXPECT_EQ(parsed(nested(129)), Parsed(kTooDeep));
  EXPECT_EQ(parsed(R"({"a":)" + nested(200) + "}"), Parsed(kTooDeep));
  EXPECT_EQ(parsed(nested(100000)), Parsed(kTooDeep));
  EXPECT_EQ(parsed("[1,"),
            Parsed(std::string("[json.exception.parse_error.101] parse error at line 1, column 4: "
                               "syntax error while parsing value - unexpected end of input; "
                               "expected '[', '{', or a literal")));
  EXPECT_EQ(parsed(R"({"a":[1,{"b":null}]})"), Parsed(json::parse(R"({"a":[1,{"b":null}]})")));
}

TEST_F(Dialogs, DeepArgumentsAreRefusedNamingTheDepth) {
  const std::string deep = nested(100000);
  const std::pair<std::string, std::string> cases[] = {
      {"open", R"({"options":{"filters":)" + deep + "}}"},
      {"save", R"({"options":)" + deep + "}"},
  };
  for (const auto& [command, body] : cases) {
    EXPECT_EQ(call(command, body).payload,
              "invalid args `options` for command `" + command + "`: " + kTooDeep);
  }
  for (std::string argument : {"message", "title", "kind", "buttons"}) {
    json shallow{{"message", "m"}};
    shallow.erase(argument);
    std::string body = shallow.dump();
    body.insert(1, "\"" + argument + "\":" + deep + (shallow.empty() ? "" : ","));
    EXPECT_EQ(call("message", body).payload,
              "invalid args `" + argument + "` for command `message`: " + kTooDeep);
  }
  // A body that is no object holds no argument, however deep.
  EXPECT_EQ(call("message", deep).payload,
            "invalid args `message` for command `message`: command message missing required key "
            "message");
  EXPECT_TRUE(desktop.dialogs.empty());
  EXPECT_TRUE(desktop.messages.empty());
}

TEST(BoundedJson, DeepWriteBodyIsRefusedAsUnexpected) {
  const fs::path file = fs::temp_directory_path() / ("varnello-deep-" + std::to_string(getpid()));
  AllowedFiles picked;
  FsService files({}, picked, page_byte_budget());
  const manifest::Scope everywhere{{{manifest::ScopeKind::Path, "**"}}, {}};
  CommandRequest request{"plugin:fs|write_file", "", "application/json", {{"path", file.string()}},
                         nested(100000),         ""};
  CommandAnswer answer = files.write_file(file.string(), nullptr, request, {&everywhere});
  EXPECT_EQ(answer.kind, CommandAnswer::Kind::Error);
  EXPECT_EQ(answer.payload, "unexpected invoke body");
  fs::remove(file);
}

}  // namespace
}  // namespace varnello::host

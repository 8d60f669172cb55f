// The services registered before the application is built, and what their page scripts do.
#include "host/app_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/bridge/scripts.h"
#include "host/commands/invoke_request.h"

namespace varnello::host {
namespace {

std::vector<std::string_view> names(const AppBuilder& builder) {
  std::vector<std::string_view> out;
  for (const ServiceRow& service : builder.services()) out.push_back(service.name);
  return out;
}

TEST(AppBuilder, RegistersDialogFileSystemAndOpenerInOrder) {
  const AppBuilder builder = default_app_builder();
  EXPECT_EQ(names(builder), (std::vector<std::string_view>{"dialog", "fs", "opener"}));
  std::vector<std::string_view> commands;
  for (const ServiceRow& service : builder.services()) {
    for (const CommandRow& row : service.commands) commands.push_back(row.identifier);
  }
  EXPECT_EQ(commands, (std::vector<std::string_view>{
                          "plugin:dialog|open", "plugin:dialog|save", "plugin:dialog|message",
                          "plugin:fs|read_text_file", "plugin:fs|write_text_file",
                          "plugin:fs|write_file", "plugin:opener|open_url"}));
  EXPECT_EQ(builder.page_scripts(),
            (std::vector<std::string_view>{kDialogPromptsScript, kLinkOpenerScript}));
}

// Runs the script in Node.js on a stand-in window whose bridge records every call and answers
// with the next of `answers` (an object {refuse: text} rejects with the text): `before` adds to
// the window and defines `answers`, `after` prints one line. The output starts with "failed" if
// Node.js ends with an error, an unhandled rejection among them.
std::string run_in_node(std::string_view before, std::string_view script, std::string_view after) {
  char path[] = "/tmp/varnello-page-script-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return "failed: no temporary file";
  ::close(fd);
  std::ofstream(path) << R"(const calls = [];
globalThis.window = globalThis;
window.__HOST_BRIDGE__ = {
  invoke: async (command, args) => {
    calls.push([command, args]);
    const answer = answers.shift();
    if (answer && answer.refuse) throw answer.refuse;
    return answer;
  },
};
)" << before << "\n" << script
                      << "\n"
                      << after;
  std::string out;
  if (FILE* node = ::popen(("node " + std::string(path) + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, node)) out.append(buffer, n);
    if (::pclose(node) != 0) out = "failed: " + out;
  }
  std::remove(path);
  return out;
}

TEST(AppBuilder, DialogScriptAsksTheHostsMessageBox) {
  // confirm is true for "Ok" alone; alert asks without buttons and a refused box raises nothing.
  const std::string out = run_in_node("const answers = ['Ok', 'Cancel', { refuse: 'no' }];",
                                      kDialogPromptsScript, R"((async () => {
  const answers = [await window.confirm('清空?'), await window.confirm(7)];
  window.alert('saved');
  process.on('exit', () => console.log(JSON.stringify({ answers, calls })));
})();
)");
  EXPECT_EQ(out, R"({"answers":[true,false],"calls":[)"
                 R"(["plugin:dialog|message",{"message":"清空?","buttons":"OkCancel"}],)"
                 R"(["plugin:dialog|message",{"message":"7","buttons":"OkCancel"}],)"
                 R"(["plugin:dialog|message",{"message":"saved"}]]})"
                 "\n");
}

TEST(AppBuilder, LinkScriptSendsOutwardLinksToTheOpener) {
  // Clicks on links: which the script sends to the host and keeps from the page.
  const std::string out = run_in_node(R"(const answers = [];
const listeners = [];
window.addEventListener = (type, listener) => listeners.push([type, listener]);
globalThis.document = { querySelector: () => null };)",
                                      kLinkOpenerScript, R"(
const link = (href, target) => ({
  nodeName: 'a', href,
  hasAttribute: () => target !== undefined,
  getAttribute: () => target,
});
const click = (a, more = {}) => {
  const event = { defaultPrevented: false, button: 0, metaKey: false, altKey: false,
    ctrlKey: false, shiftKey: false, composedPath: () => [{ nodeName: 'SPAN' }, a], ...more,
    preventDefault() { this.prevented = true; } };
  for (const [type, listener] of listeners) if (type === 'click') listener(event);
  return event.prevented === true;
};
const kept = [
  click(link('https://www.ostrel.example/', '_blank')),
  click(link('https://www.ostrel.example/a')),
  click(link('mailto:a@ostrel.example'), { ctrlKey: true }),
  click(link('javascript:void 0', '_blank')),
  click(link('https://www.ostrel.example/b', '_blank'), { button: 1 }),
];
console.log(JSON.stringify({ kept, calls }));
)");
  EXPECT_EQ(out, R"({"kept":[true,false,true,false,false],"calls":[)"
                 R"(["plugin:opener|open_url",{"url":"https://www.ostrel.example/"}],)"
                 R"(["plugin:opener|open_url",{"url":"mailto:a@ostrel.example"}]]})"
                 "\n");
}

TEST(AppBuilder, BridgeCarriesTheRunKeyAndTheInvokeAddress) {
  const std::string script = host_bridge_script("00ff");
  EXPECT_NE(script.find("const key = '00ff';"), std::string::npos);
  EXPECT_NE(script.find("const keyHeader = 'varnello-invoke-key';"), std::string::npos);
  EXPECT_NE(script.find("const endpoint = 'varnello://localhost/__host__/invoke/';"),
            std::string::npos);
  EXPECT_EQ(script.find("__VARNELLO_"), std::string::npos);
}

TEST(AppBuilder, SameNameReplacesTheEarlierRegistration) {
  AppBuilder builder = default_app_builder();
  builder.register_service({.name = "fs", .pageScript = "void 0;"});
  EXPECT_EQ(names(builder), (std::vector<std::string_view>{"dialog", "fs", "opener"}));
  EXPECT_EQ(builder.services()[1].pageScript, "void 0;");
  EXPECT_TRUE(builder.services()[1].commands.empty());
  EXPECT_EQ(builder.page_scripts(),
            (std::vector<std::string_view>{kDialogPromptsScript, "void 0;", kLinkOpenerScript}));
}

}  // namespace
}  // namespace varnello::host

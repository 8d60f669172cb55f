// The platform's portable half against the table of page-rule cases that each backend's test runs
// through its own adapters, and the rules no backend adapts: the request head, the addresses the
// default handler is given, the guard.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/platform/addresses.h"
#include "host/platform/context_menu.h"
#include "host/platform/guarded.h"
#include "host/platform/new_window.h"
#include "host/platform/page_lost.h"
#include "host/platform/request_head.h"
#include "tests/platform/page_rule_cases.h"

namespace varnello::platform {
namespace {

// Every shared origin case goes through the portable check. The empty address is an extra case
// that the shared table does not carry.
TEST(PageRules, OnlyAddressesOfThePagesOwnOriginAreUnderIt) {
  for (const cases::OriginCase& c : cases::kOriginCases) {
    EXPECT_EQ(is_of_origin(c.address, cases::kOrigin), c.underOrigin) << c.address;
  }
  EXPECT_FALSE(is_of_origin("", cases::kOrigin));
}

TEST(PageRules, OnlyEditingEntriesStayInTheContextMenu) {
  for (const cases::MenuCase& c : cases::kMenuCases) {
    EXPECT_EQ(kept_in_context_menu(c.entry), c.kept) << static_cast<int>(c.entry);
  }
}

struct PositionsCase {
  const char* what;
  std::vector<MenuEntry> menu;
  std::vector<std::size_t> kept;
};

// Separators survive only between two kept entries, and a run of them collapses to one. In the
// doubled case, the separator at 0 has nothing kept before it. Those at 2 and 4 both fall between
// Copy and SelectAll once Reload is dropped, so only 4 stays. The one at 6 ends the menu and goes
// too.
TEST(PageRules, KeptPositionsHaveSeparatorsOnlyBetweenKeptEntries) {
  using enum MenuEntry;
  const PositionsCase cases[] = {
      {"the page's background", {Back, Forward, Stop, Reload}, {}},
      {"a link", {OpenLink, OpenInNewWindow, Download, CopyAddress}, {}},
      {"a selection", {Copy}, {0}},
      {"a selection in a link",
       {OpenLink, OpenInNewWindow, Download, CopyAddress, Separator, Copy},
       {5}},
      {"a text field",
       {Cut, Copy, Paste, Delete, Separator, SelectAll, Separator, InsertEmoji},
       {0, 1, 2, 3, 4, 5, 6, 7}},
      {"separators doubled and at the ends",
       {Separator, Copy, Separator, Reload, Separator, SelectAll, Separator},
       {1, 4, 5}},
      {"an entry not known", {Other, Separator, Copy, InspectElement}, {2}},
      {"nothing", {}, {}},
  };
  for (const PositionsCase& c : cases) EXPECT_EQ(kept_menu_positions(c.menu), c.kept) << c.what;
}

// The asking frame's document is used when the web view names one, otherwise the view's document.
// The address passes through unchanged, even when it is empty.
TEST(PageRules, ANewWindowGoesOnWithTheDocumentThatAskedForIt) {
  for (const cases::NewWindowCase& c : cases::kNewWindowCases) {
    std::optional<std::string> frame;
    // Copies the table's optional view into the owned string that the request builder takes.
    if (c.frame) frame = std::string(*c.frame);
    const NewWindowRequest asked =
        new_window_request(std::string(c.address), frame, std::string(c.view));
    EXPECT_EQ(asked.address, c.address);
    EXPECT_EQ(asked.documentAddress, c.documentAddress) << c.address;
  }
}

TEST(PageRules, ALostPageIsToldAndComesBack) {
  for (const cases::PageEndCase& c : cases::kPageEndCases) {
    EXPECT_EQ(page_return(c.end), c.then) << static_cast<int>(c.end);
  }
  EXPECT_EQ(page_lost_notice(cases::kNoticeTitle), cases::kPageLostNotice);
}

TEST(PageRules, ABusyPageIsKeptUnlessItsUserAsksForItAnew) {
  EXPECT_EQ(page_busy_notice(cases::kNoticeTitle), cases::kPageBusyNotice);
  for (const cases::BusyAnswerCase& c : cases::kBusyAnswerCases) {
    // A dismissed notice has no index and prints as 99 in a failure message.
    EXPECT_EQ(busy_answered(c.pressed), c.then) << c.pressed.value_or(99);
  }
}

// Header names are lower-cased, and of the two content-type headers the first one given wins. The
// origin header names the sender ahead of the view's address. Without a method the request is a
// GET, and without an origin header the view's address is the sender.
TEST(RequestHead, NamesInLowerCaseAndTheSenderFromTheOriginHeaderElseTheView) {
  const SchemeRequest sent = request_head({.address = "varnello://localhost/invoke/x",
                                           .method = "POST",
                                           .headers = {{"ORIGIN", "varnello://localhost"},
                                                       {"Content-Type", "application/json"},
                                                       {"content-type", "text/plain"}},
                                           .viewAddress = "https://elsewhere.test/"});
  EXPECT_EQ(sent.address, "varnello://localhost/invoke/x");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.headers, (std::map<std::string, std::string>{{"content-type", "application/json"},
                                                              {"origin", "varnello://localhost"}}));
  EXPECT_EQ(sent.documentAddress, "varnello://localhost");
  const SchemeRequest shown =
      request_head({.address = "varnello://localhost/", .viewAddress = "varnello://localhost/"});
  EXPECT_EQ(shown.method, "GET");
  EXPECT_EQ(shown.documentAddress, "varnello://localhost/");
}

// Only web, mail and telephone schemes are openable. The length 26 keeps the bytes after the
// embedded NUL, so a NUL, an escape or a newline anywhere makes an address unopenable.
TEST(OpenableAddress, WebMailAndTelephoneAddressesWithoutControlCharacters) {
  const std::pair<std::string, bool> cases[] = {
      {"https://example.test/", true},
      {"http://example.test/", true},
      {"mailto:tech@example.test", true},
      {"tel:+4930123456", true},
      {"ftp://example.test/", false},
      {"file:///C:/windows/notepad.exe", false},
      {"C:\\windows\\system32\\notepad.exe", false},
      {"notepad", false},
      {std::string("https://example.test/\0.exe", 26), false},
      {"https://example.test/\x1b", false},
      {"https://example.test/\n", false},
  };
  for (const auto& [address, openable] : cases) {
    EXPECT_EQ(is_openable_address(address), openable) << address;
  }
}

// A throw of any type, even an int, is caught inside guarded and turns into false; a step that
// returns normally gives true.
TEST(Guard, AnExceptionEndsInTheGuardAndIsAnsweredAsAFailure) {
  EXPECT_TRUE(guarded("a step", [] {}));
  EXPECT_FALSE(guarded("a step", [] { throw std::runtime_error("host code failed"); }));
  EXPECT_FALSE(guarded("a step", [] { throw 7; }));
}

}  // namespace
}  // namespace varnello::platform

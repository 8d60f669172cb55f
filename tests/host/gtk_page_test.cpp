// The GTK backend's adapters of the page's rules: every case of the table of page-rule cases put
// through WebKit's own requests, menus and process ends, and host code that throws inside them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/platform/gtk/gtk_page_guard.h"
#include "host/platform/gtk/webkit_terms.h"
#include "tests/host/scripted_ui.h"
#include "tests/platform/page_rule_cases.h"

namespace varnello::platform {
namespace {

struct Asked {
  std::string address, documentAddress;
};

PageGuard guard_with(NativeUi& ui, std::vector<Asked>& asked) {
  return {.ui = &ui,
          .origin = std::string(cases::kOrigin),
          .startAddress = std::string(cases::kOrigin) + "/index.html",
          .openNewWindow =
              [&asked](std::string address, std::string document) {
                asked.push_back({address, document});
              },
          .pageLostNotice = cases::kPageLostNotice,
          .pageBusyNotice = cases::kPageBusyNotice};
}

TEST(GtkPage, ShowsOnlyDocumentsUnderThePagesOrigin) {
  host::ScriptedUi ui;
  std::vector<Asked> asked;
  const PageGuard guard = guard_with(ui, asked);
  for (const cases::OriginCase& c : cases::kOriginCases) {
    WebKitURIRequest* request = webkit_uri_request_new(std::string(c.address).c_str());
    EXPECT_EQ(stays_on_page(guard, request), c.underOrigin) << c.address;
    g_object_unref(request);
  }
}

// Each action of WebKit's menu beside a selection's Copy: it stays as the table says its entry
// does, and Copy always stays.
TEST(GtkPage, KeepsTheContextMenusEntriesAsTheTableSays) {
  for (const auto& [action, entry] : kMenuActions) {
    if (action == WEBKIT_CONTEXT_MENU_ACTION_CUSTOM) continue;  // made only with a GAction
    WebKitContextMenu* menu = webkit_context_menu_new();
    webkit_context_menu_append(menu, webkit_context_menu_item_new_from_stock_action(action));
    webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
    webkit_context_menu_append(
        menu, webkit_context_menu_item_new_from_stock_action(WEBKIT_CONTEXT_MENU_ACTION_COPY));
    EXPECT_TRUE(keep_page_entries(menu));
    std::vector<WebKitContextMenuAction> left;
    for (GList* item = webkit_context_menu_get_items(menu); item; item = item->next) {
      auto* kept = static_cast<WebKitContextMenuItem*>(item->data);
      if (!webkit_context_menu_item_is_separator(kept)) {
        left.push_back(webkit_context_menu_item_get_stock_action(kept));
      }
    }
    const std::vector<WebKitContextMenuAction> expected =
        cases::kept_by_the_table(entry)
            ? std::vector<WebKitContextMenuAction>{action, WEBKIT_CONTEXT_MENU_ACTION_COPY}
            : std::vector<WebKitContextMenuAction>{WEBKIT_CONTEXT_MENU_ACTION_COPY};
    EXPECT_EQ(left, expected) << "action " << action;
    g_object_unref(menu);
  }
  WebKitContextMenu* navigating = webkit_context_menu_new();
  webkit_context_menu_append(navigating, webkit_context_menu_item_new_from_stock_action(
                                             WEBKIT_CONTEXT_MENU_ACTION_RELOAD));
  EXPECT_FALSE(keep_page_entries(navigating));
  g_object_unref(navigating);
}

// WebKit names no frame that asks: the cases without one.
TEST(GtkPage, ANewWindowsAddressGoesOnWithTheDocumentThatAsked) {
  host::ScriptedUi ui;
  std::vector<Asked> asked;
  const PageGuard guard = guard_with(ui, asked);
  for (const cases::NewWindowCase& c : cases::kNewWindowCases) {
    if (c.frame) continue;
    asked.clear();
    WebKitURIRequest* request = webkit_uri_request_new(std::string(c.address).c_str());
    ask_for_new_window(guard, request, std::string(c.view).c_str());
    g_object_unref(request);
    ASSERT_EQ(asked.size(), 1u) << c.address;
    EXPECT_EQ(asked[0].address, c.address);
    EXPECT_EQ(asked[0].documentAddress, c.documentAddress);
  }
}

TEST(GtkPage, AnEndedPageProcessIsToldWithTheNotice) {
  for (const auto& [reason, end] : kProcessEnds) {
    host::ScriptedUi ui;
    std::vector<Asked> asked;
    PageGuard guard = guard_with(ui, asked);
    page_ended(&guard, reason);
    const bool told = cases::return_by_the_table(end) != PageReturn::Untouched;
    ASSERT_EQ(ui.messages.size(), told ? 1u : 0u) << reason;
    if (told) {
      EXPECT_EQ(ui.messages[0], cases::kPageLostNotice);
    }
  }
}

// WebKit tells when the page's process stops answering and when it answers again: one notice
// for the time between, which closes by itself, gives way to a real loss, and keeps the page
// when its user waits.
TEST(GtkPage, APageProcessThatDoesNotAnswerGetsOneNoticeWhichClosesWhenItAnswers) {
  struct Case {
    const char* what;
    std::function<void(PageGuard&, host::HeldUi&)> then;
    int withdrawn;
    std::optional<MessageRequest> next;
  };
  const std::vector<Case> cases = {
      {"the process answers", [](PageGuard& guard, host::HeldUi&) { page_answers(&guard, true); },
       1, std::nullopt},
      {"wait", [](PageGuard&, host::HeldUi& ui) { ui.answer(cases::kBusyWait); }, 0, std::nullopt},
      {"the process ends",
       [](PageGuard& guard, host::HeldUi&) { page_ended(&guard, WEBKIT_WEB_PROCESS_CRASHED); }, 1,
       cases::kPageLostNotice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::HeldUi ui;
    ui.hold = true;
    std::vector<Asked> asked;
    PageGuard guard = guard_with(ui, asked);
    for (int i = 0; i < 3; ++i) page_answers(&guard, false);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], cases::kPageBusyNotice);
    c.then(guard, ui);
    EXPECT_EQ(ui.withdrawn, c.withdrawn);
    ASSERT_EQ(ui.messages.size(), c.next ? 2u : 1u);
    if (c.next) {
      EXPECT_EQ(ui.messages[1], *c.next);
    }
    ui.answer();
    EXPECT_FALSE(guard.busy);
  }
}

class ThrowingUi : public host::ScriptedUi {
 public:
  Withdraw showMessage(MessageRequest, std::function<void(std::optional<std::size_t>)>) override {
    throw std::runtime_error("the host's message box failed");
  }
};

// What the host's code throws ends in the guard: no window is made, the page is left as it is.
TEST(GtkPage, HostCodeThatThrowsInASignalEndsInTheGuard) {
  ThrowingUi ui;
  std::vector<Asked> asked;
  PageGuard guard = guard_with(ui, asked);
  guard.openNewWindow = [](std::string, std::string) {
    throw std::runtime_error("the link opener failed");
  };
  WebKitURIRequest* request = webkit_uri_request_new("https://example.test/");
  EXPECT_NO_THROW(ask_for_new_window(guard, request, "varnello://localhost/index.html"));
  g_object_unref(request);
  EXPECT_NO_THROW(page_ended(&guard, WEBKIT_WEB_PROCESS_CRASHED));
}

}  // namespace
}  // namespace varnello::platform

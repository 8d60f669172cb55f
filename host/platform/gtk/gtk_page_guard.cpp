#include "host/platform/gtk/gtk_page_guard.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "host/platform/addresses.h"
#include "host/platform/context_menu.h"
#include "host/platform/gtk/webkit_terms.h"
#include "host/platform/guarded.h"
#include "host/platform/page_lost.h"

namespace varnello::platform {
namespace {

MenuEntry entry_of(WebKitContextMenuItem* item) {
  if (webkit_context_menu_item_is_separator(item)) return MenuEntry::Separator;
  const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
  for (const auto& [known, entry] : kMenuActions) {
    if (known == action) return entry;
  }
  return MenuEntry::Other;
}

const char* request_address(WebKitURIRequest* request) {
  const char* address = request ? webkit_uri_request_get_uri(request) : nullptr;
  return address ? address : "";
}

// Any frame's document must be of the page's origin: the web view tells no main frame from a
// frame inside the page, and the page has no frames. New windows are asked for with "create". A
// rule that cannot answer refuses.
gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                      gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  bool stays = false;
  guarded("a navigation",
          [&] { stays = stays_on_page(*static_cast<const PageGuard*>(data), request); });
  if (stays) return FALSE;
  webkit_policy_decision_ignore(decision);
  std::fprintf(stderr, "varnello: refused a navigation to %s\n", request_address(request));
  return TRUE;
}

// A new window, whether a link's target or window.open asks for it, is never made.
GtkWidget* createRequested(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  ask_for_new_window(*static_cast<const PageGuard*>(data),
                     webkit_navigation_action_get_request(action), webkit_web_view_get_uri(view));
  return nullptr;
}

// Every download, whatever started it (a link's download attribute, an attachment, the menu),
// ends before it has a destination: files reach the disk through the file service only.
void downloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  webkit_download_cancel(download);
  std::fprintf(stderr, "varnello: refused a download of %s\n",
               request_address(webkit_download_get_request(download)));
}

// No print dialog opens: it would hold the window modal, and it writes files past the file service.
gboolean printRequested(WebKitWebView*, WebKitPrintOperation*, gpointer) {
  std::fprintf(stderr, "varnello: refused a print dialog\n");
  return TRUE;
}

// Shows no menu when nothing stays, nor when the rule cannot answer.
gboolean contextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                     gpointer) {
  bool shown = false;
  guarded("the context menu", [&] { shown = keep_page_entries(menu); });
  return !shown;
}

void webProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
  page_ended(static_cast<PageGuard*>(data), reason);
}

void responsiveChanged(WebKitWebView* view, GParamSpec*, gpointer data) {
  page_answers(static_cast<PageGuard*>(data), webkit_web_view_get_is_web_process_responsive(view));
}

}  // namespace

void close_inspector_switches() {
  g_unsetenv("WEBKIT_INSPECTOR_SERVER");
  g_unsetenv("WEBKIT_INSPECTOR_HTTP_SERVER");
}

void guard_page(WebKitWebView* view, PageGuard* guard) {
  guard->view = view;
  g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&guard->view));
  g_signal_connect(view, "decide-policy", G_CALLBACK(decidePolicy), guard);
  g_signal_connect(view, "create", G_CALLBACK(createRequested), guard);
  g_signal_connect(view, "context-menu", G_CALLBACK(contextMenu), guard);
  g_signal_connect(view, "print", G_CALLBACK(printRequested), guard);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(webProcessTerminated), guard);
  g_signal_connect(view, "notify::is-web-process-responsive", G_CALLBACK(responsiveChanged), guard);
  g_signal_connect(webkit_web_view_get_context(view), "download-started",
                   G_CALLBACK(downloadStarted), guard);
}

bool stays_on_page(const PageGuard& guard, WebKitURIRequest* request) {
  return is_of_origin(request_address(request), guard.origin);
}

bool keep_page_entries(WebKitContextMenu* menu) {
  std::vector<WebKitContextMenuItem*> items;
  for (GList* item = webkit_context_menu_get_items(menu); item != nullptr; item = item->next) {
    items.push_back(static_cast<WebKitContextMenuItem*>(item->data));
  }
  std::vector<MenuEntry> entries;
  for (WebKitContextMenuItem* item : items) entries.push_back(entry_of(item));
  const std::vector<std::size_t> kept = kept_menu_positions(entries);
  for (std::size_t i = 0, next = 0; i < items.size(); ++i) {
    if (next < kept.size() && kept[next] == i) {
      ++next;
    } else {
      webkit_context_menu_remove(menu, items[i]);
    }
  }
  return !kept.empty();
}

void ask_for_new_window(const PageGuard& guard, WebKitURIRequest* request, const char* shown) {
  NewWindowRequest asked =
      new_window_request(request_address(request), std::nullopt, shown ? shown : "");
  guarded("a new window's address",
          [&] { guard.openNewWindow(std::move(asked.address), std::move(asked.documentAddress)); });
}

// The page's process is gone, and with it what the page held: the user is told, then the page is
// loaded again in a new process.
void page_ended(PageGuard* guard, WebKitWebProcessTerminationReason reason) {
  PageEnd end = PageEnd::Crashed;
  for (const auto& [known, as] : kProcessEnds) {
    if (known == reason) end = as;
  }
  if (page_return(end) == PageReturn::Untouched) return;
  if (std::exchange(guard->reloading, false) && end == PageEnd::EndedByHost) {
    if (guard->view) webkit_web_view_load_uri(guard->view, guard->startAddress.c_str());
    return;
  }
  const char* why = end == PageEnd::Crashed      ? "crashed"
                    : end == PageEnd::OverMemory ? "over its memory limit"
                                                 : "ended by the host";
  std::fprintf(stderr, "varnello: the page's process ended: %s\n", why);
  if (guard->busy) std::exchange(guard->busy, nullptr)();
  guarded("the notice of a lost page", [&] {
    guard->ui->showMessage(guard->pageLostNotice, [guard](std::optional<std::size_t>) {
      if (guard->view) webkit_web_view_load_uri(guard->view, guard->startAddress.c_str());
    });
  });
}

// WebKit tells both changes once each: the notice opens once while the process does not answer.
void page_answers(PageGuard* guard, bool answers) {
  if (answers) {
    if (guard->busy) std::exchange(guard->busy, nullptr)();
    return;
  }
  if (guard->busy || page_return(PageEnd::Unresponsive) != PageReturn::Asked) return;
  std::fprintf(stderr, "varnello: the page's process does not answer\n");
  guarded("the notice of a busy page", [&] {
    guard->busy = guard->ui->showMessage(guard->pageBusyNotice, [guard](auto pressed) {
      guard->busy = nullptr;
      // A process that does not answer would not take the load: it is ended first.
      if (busy_answered(pressed) == PageReturn::Reload && guard->view) {
        guard->reloading = true;
        webkit_web_view_terminate_web_process(guard->view);
      }
    });
  });
}

void unguard_page(PageGuard* guard) {
  if (guard->view == nullptr) return;
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_context(guard->view), guard);
  g_signal_handlers_disconnect_by_data(guard->view, guard);
  g_object_remove_weak_pointer(G_OBJECT(guard->view), reinterpret_cast<gpointer*>(&guard->view));
  guard->view = nullptr;
}

}  // namespace varnello::platform

// Keeps the window's web view on the page: documents of other origins, downloads, print dialogs,
// the context menu's navigation entries and inspection are refused, new windows go to the link
// opener, and a page whose process ended is told of and loaded again.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "host/platform/native_ui.h"
#include "host/platform/new_window.h"

namespace varnello::platform {

struct PageGuard {
  NativeUi* ui = nullptr;
  std::string origin;        // the page's: the only documents that the view shows
  std::string startAddress;  // loaded again after the page's process ended
  std::function<void(std::string address, std::string documentAddress)> openNewWindow;
  MessageRequest pageLostNotice;
  MessageRequest pageBusyNotice;
  WebKitWebView* view = nullptr;  // while it lives
  Withdraw busy;                  // closes the busy notice; empty while none is open
  bool reloading = false;         // the host ended the busy page's process to load it anew
};

// Clears the environment's switches of WebKit's inspector servers, which would serve the page,
// with the bridge in it, to any local client. Must run before the first web context is made.
void close_inspector_switches();

// Wires the signals of `view` and of its web context; `guard` must outlive both or be taken off
// with `unguard_page` first.
void guard_page(WebKitWebView* view, PageGuard* guard);
void unguard_page(PageGuard* guard);

// The steps of the signals in WebKit's terms, each deciding by the platform's page rules.

// Whether a document at `address` may be shown in the view.
bool stays_on_page(const PageGuard& guard, WebKitURIRequest* request);

// Removes from `menu` the entries that do not stay; whether anything is left to show.
bool keep_page_entries(WebKitContextMenu* menu);

// Hands a new window's address, asked for by the document that the view shows at `shown` (null
// for none), to the guard's `openNewWindow`; makes no window.
void ask_for_new_window(const PageGuard& guard, WebKitURIRequest* request, const char* shown);

// Tells the user that the page's process ended as `reason` says, then loads the page again.
void page_ended(PageGuard* guard, WebKitWebProcessTerminationReason reason);

// Follows whether the page's process answers: while it does not, the busy notice is open, and it
// closes by itself once the process answers again.
void page_answers(PageGuard* guard, bool answers);

}  // namespace varnello::platform

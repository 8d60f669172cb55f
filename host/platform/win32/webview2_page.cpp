#include "host/platform/win32/webview2_page.h"

#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "host/platform/addresses.h"
#include "host/platform/context_menu.h"
#include "host/platform/guarded.h"
#include "host/platform/new_window.h"
#include "host/platform/page_colours.h"
#include "host/platform/page_lost.h"
#include "host/platform/request_head.h"
#include "host/platform/win32/system_error.h"
#include "host/platform/win32/webview2_com.h"
#include "host/platform/win32/webview2_environment.h"
#include "host/platform/win32/webview2_keys.h"
#include "host/platform/win32/webview2_options.h"
#include "host/platform/win32/webview2_terms.h"
#include "host/platform/win32/wide_text.h"

namespace varnello::platform {

struct WebView2Page::State {
  HWND window;
  WindowContent content;
  NativeUi& ui;
  Failed failed;
  HWND calls = nullptr;  // a message-only window: work handed back to this thread
  Com<ICoreWebView2Environment> environment;
  Com<ICoreWebView2Controller> controller;
  Com<ICoreWebView2> view;
  bool shown = true;  // the web view's visibility, which a new controller takes over
  // A failed page, from its notice until the editor is loaded again.
  struct {
    bool told = false;      // the notice is open: a later failure is not told again
    bool browser = false;   // the browser process ended: the web view is made anew
    bool answered = false;  // the notice was closed
    bool released = false;  // the runtime said the ended browser let go of the profile folder
  } lost;
  // A page that does not answer, from its notice until the notice is closed.
  struct {
    Withdraw withdraw;   // closes the notice; empty while none is open
    unsigned shown = 0;  // notices shown so far: an answer counts for the latest alone
  } busy;
};

namespace {

using State = WebView2Page::State;

constexpr UINT kCall = WM_APP + 7;
constexpr const wchar_t* kCallsClass = L"VarnelloWebView2Calls";

LRESULT CALLBACK calls_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != kCall) return DefWindowProcW(window, message, w, l);
  std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(l));
  guarded("work handed back to the web view's thread", *call);
  return 0;
}

HWND calls_window() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = calls_procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kCallsClass;
  RegisterClassExW(&windowClass);  // fails harmlessly when registered before
  return CreateWindowExW(0, kCallsClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// Runs `call` on the page's thread; dropped when the page has gone.
void on_page_thread(HWND calls, std::function<void()> call) {
  auto* posted = new std::function<void()>(std::move(call));
  if (!PostMessageW(calls, kCall, 0, reinterpret_cast<LPARAM>(posted))) delete posted;
}

// The scripts as one, in their order, run only in the top document of the page's own origin: the
// web view adds a document script to every document, frames and other origins included, and the
// bridge's key must reach none of them. One addition, since the runtime keeps no order among
// several (WebView2Feedback #5315); each script in a block of its own, so that one that throws
// does not keep the next from running. Before that, every document it reaches loses its print:
// the runtime has no setting for a page's own window.print() (this stub is Microsoft's advice,
// WebView2Feedback #2638 and #3545), whose dialog can print to a file anywhere.
std::wstring document_script(const std::vector<std::string>& scripts, const std::string& origin) {
  std::string text =
      "(function () {\n  Object.defineProperty(window, 'print', {value: function () {}, "
      "writable: false, configurable: false});\n  if (window !== window.top || "
      "window.location.origin !== '" +
      origin + "') return;\n";
  for (const std::string& script : scripts) {
    text += "  try {\n" + script + "\n  } catch (error) {\n    console.error(error);\n  }\n";
  }
  return widen(text + "})();\n");
}

std::string header_lines(const PageAnswer& answer) {
  std::string lines;
  for (const auto& [name, value] : answer.headers) lines += name + ": " + value + "\r\n";
  return lines;
}

// The request's headers as the web view spells them.
std::vector<std::pair<std::string, std::string>> request_headers(
    ICoreWebView2WebResourceRequest* request) {
  std::vector<std::pair<std::string, std::string>> headers;
  Com<ICoreWebView2HttpRequestHeaders> all;
  Com<ICoreWebView2HttpHeadersCollectionIterator> each;
  if (FAILED(request->get_Headers(all.out())) || FAILED(all->GetIterator(each.out()))) {
    return headers;
  }
  BOOL more = FALSE;
  for (each->get_HasCurrentHeader(&more); more; each->MoveNext(&more)) {
    LPWSTR name = nullptr, value = nullptr;
    if (FAILED(each->GetCurrentHeader(&name, &value))) break;
    headers.emplace_back(narrow(take_text(name)).value_or(""),
                         narrow(take_text(value)).value_or(""));
  }
  return headers;
}

// The whole body, of at most `most` bytes; why not, when it cannot be read whole or is larger.
Checked<std::string> request_body(ICoreWebView2WebResourceRequest* request, std::uint64_t most) {
  using Result = Checked<std::string>;
  Com<IStream> stream;
  if (FAILED(request->get_Content(stream.out())) || !stream) return Result::ok(std::string());
  std::string body;
  char buffer[65536];
  for (;;) {
    ULONG read = 0;
    const HRESULT result = stream->Read(buffer, sizeof buffer, &read);
    if (FAILED(result)) return Result::fail("the request's body could not be read");
    if (body.size() + read > most) {
      return Result::fail("the request's body is more than " + std::to_string(most >> 20) + " MiB");
    }
    body.append(buffer, read);
    if (result == S_FALSE || read == 0) return Result::ok(std::move(body));
  }
}

// The request as the host reads it, by the platform's rule; nothing when its address cannot be
// read. Its body is read only where the host takes one, and goes on whole or not at all.
std::optional<SchemeRequest> scheme_request(const State& state,
                                            ICoreWebView2WebResourceRequest* request) {
  RawRequest raw;
  LPWSTR text = nullptr;
  if (FAILED(request->get_Uri(&text))) return std::nullopt;
  raw.address = narrow(take_text(text)).value_or("");
  if (SUCCEEDED(request->get_Method(&text))) raw.method = narrow(take_text(text)).value_or("");
  raw.headers = request_headers(request);
  if (SUCCEEDED(state.view->get_Source(&text))) {
    raw.viewAddress = narrow(take_text(text)).value_or("");
  }
  SchemeRequest incoming = request_head(std::move(raw));
  if (!state.content.takesBody || !state.content.takesBody(incoming)) return incoming;
  Checked<std::string> body = request_body(request, state.content.mostBody);
  if (body) {
    incoming.body = std::move(*body);
  } else {
    incoming.bodyRefused = std::move(body.error());
  }
  return incoming;
}

// Answers the request whose deferral this is, on the page's thread. No answer leaves the request
// without a response, which fails it: the scheme has no network behind it.
void respond(State& state, ICoreWebView2WebResourceRequestedEventArgs* args,
             ICoreWebView2Deferral* deferral, std::optional<PageAnswer> answer) {
  // An answer that comes while the web view is made anew has no view left to go to.
  if (answer && state.environment) {
    Com<IStream> body;
    *body.out() = SHCreateMemStream(reinterpret_cast<const BYTE*>(answer->body.data()),
                                    static_cast<UINT>(answer->body.size()));
    Com<ICoreWebView2WebResourceResponse> response;
    if (body && SUCCEEDED(state.environment->CreateWebResourceResponse(
                    body.get(), answer->status, answer->status == 200 ? L"OK" : L"",
                    widen(header_lines(*answer)).c_str(), response.out()))) {
      args->put_Response(response.get());
    }
  }
  deferral->Complete();
}

// A request for anything from elsewhere (a script, image, style sheet, fetch or beacon that the
// page's policy stops first) is answered 403 with no body, undeferred: no network is reached.
bool refused_elsewhere(const State& state, ICoreWebView2WebResourceRequestedEventArgs* args,
                       ICoreWebView2WebResourceRequest* request) {
  LPWSTR uri = nullptr;
  const std::string address =
      SUCCEEDED(request->get_Uri(&uri)) ? narrow(take_text(uri)).value_or("") : "";
  if (is_of_origin(address, state.content.scriptOrigin)) return false;
  Com<ICoreWebView2WebResourceResponse> response;
  if (SUCCEEDED(state.environment->CreateWebResourceResponse(nullptr, 403, L"Forbidden", L"",
                                                             response.out()))) {
    args->put_Response(response.get());
  }
  std::fprintf(stderr, "varnello: refused a request for %s\n", address.c_str());
  return true;
}

HRESULT resource_requested(State& state, ICoreWebView2WebResourceRequestedEventArgs* args) {
  Com<ICoreWebView2WebResourceRequest> request;
  Com<ICoreWebView2Deferral> deferral;
  if (FAILED(args->get_Request(request.out())) || refused_elsewhere(state, args, request.get()) ||
      FAILED(args->GetDeferral(deferral.out()))) {
    return S_OK;
  }
  std::optional<SchemeRequest> incoming = scheme_request(state, request.get());
  if (!incoming) {
    deferral->Complete();
    return S_OK;
  }
  args->AddRef();
  ICoreWebView2Deferral* held = deferral.get();
  held->AddRef();
  const bool taken = guarded("a request on the page's scheme", [&] {
    state.content.handler(std::move(*incoming), [&state, args, held, calls = state.calls](
                                                    std::optional<PageAnswer> answer) {
      on_page_thread(calls, [&state, args, held, answer = std::move(answer)]() mutable {
        respond(state, args, held, std::move(answer));
        held->Release();
        args->Release();
      });
    });
  });
  // A handler that throws has taken nothing: the request ends at once without an answer.
  if (!taken) {
    held->Complete();
    held->Release();
    args->Release();
  }
  return S_OK;
}

// A step back or forward in the view's history: the mouse's side buttons and a swipe, which no
// accelerator key reports (WebView2Feedback #1045, #3513), would leave the editor for an earlier
// document of its own, and the page's work with it. Runtimes before 115.0.1901.177 do not say.
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2navigationstartingeventargs3
bool is_back_or_forward(ICoreWebView2NavigationStartingEventArgs* args) {
  auto kinded = Com<ICoreWebView2NavigationStartingEventArgs>::share(args)
                    .as<ICoreWebView2NavigationStartingEventArgs3>(
                        IID_ICoreWebView2NavigationStartingEventArgs3);
  COREWEBVIEW2_NAVIGATION_KIND kind{};
  return kinded && SUCCEEDED(kinded->get_NavigationKind(&kind)) &&
         kind == COREWEBVIEW2_NAVIGATION_KIND_BACK_OR_FORWARD;
}

// Navigation of the view or of any frame in it stays under the page's origin, and goes neither
// back nor forward.
HRESULT refuse_elsewhere(const State& state, ICoreWebView2NavigationStartingEventArgs* args) {
  LPWSTR uri = nullptr;
  const std::string address =
      SUCCEEDED(args->get_Uri(&uri)) ? narrow(take_text(uri)).value_or("") : "";
  if (!is_of_origin(address, state.content.scriptOrigin) || is_back_or_forward(args)) {
    args->put_Cancel(TRUE);
  }
  return S_OK;
}

MenuEntry entry_of(ICoreWebView2ContextMenuItem* item) {
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND kind{};
  if (SUCCEEDED(item->get_Kind(&kind)) && kind == COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR) {
    return MenuEntry::Separator;
  }
  LPWSTR name = nullptr;
  if (FAILED(item->get_Name(&name))) return MenuEntry::Other;
  const std::wstring itemName = take_text(name);
  for (const auto& [known, entry] : kWebView2MenuItems) {
    if (itemName == known) return entry;
  }
  return MenuEntry::Other;
}

// Removes what does not stay, from the last item backwards so that the kept positions hold.
HRESULT keep_page_entries(ICoreWebView2ContextMenuRequestedEventArgs* args) {
  Com<ICoreWebView2ContextMenuItemCollection> items;
  UINT32 count = 0;
  if (FAILED(args->get_MenuItems(items.out())) || FAILED(items->get_Count(&count))) return S_OK;
  std::vector<MenuEntry> entries;
  for (UINT32 index = 0; index < count; ++index) {
    Com<ICoreWebView2ContextMenuItem> item;
    const bool read = SUCCEEDED(items->GetValueAtIndex(index, item.out())) && item;
    entries.push_back(read ? entry_of(item.get()) : MenuEntry::Other);
  }
  const std::vector<std::size_t> kept = kept_menu_positions(entries);
  for (UINT32 index = count; index-- > 0;) {
    if (!std::binary_search(kept.begin(), kept.end(), index)) items->RemoveValueAtIndex(index);
  }
  return S_OK;
}

// The address of the document that asked for a new window, when the runtime names its frame.
std::optional<std::string> requesting_frame(ICoreWebView2NewWindowRequestedEventArgs* args) {
  LPWSTR text = nullptr;
  Com<ICoreWebView2FrameInfo> frame;
  auto named = Com<ICoreWebView2NewWindowRequestedEventArgs>::share(args)
                   .as<ICoreWebView2NewWindowRequestedEventArgs3>(
                       IID_ICoreWebView2NewWindowRequestedEventArgs3);
  if (named && SUCCEEDED(named->get_OriginalSourceFrameInfo(frame.out())) && frame &&
      SUCCEEDED(frame->get_Source(&text))) {
    return narrow(take_text(text)).value_or("");
  }
  return std::nullopt;
}

// No window is ever made for a page.
HRESULT new_window_requested(State& state, ICoreWebView2NewWindowRequestedEventArgs* args) {
  args->put_Handled(TRUE);
  LPWSTR text = nullptr;
  if (FAILED(args->get_Uri(&text))) return S_OK;
  std::string address = narrow(take_text(text)).value_or("");
  std::string shown =
      SUCCEEDED(state.view->get_Source(&text)) ? narrow(take_text(text)).value_or("") : "";
  NewWindowRequest asked =
      new_window_request(std::move(address), requesting_frame(args), std::move(shown));
  guarded("a new window's address", [&] {
    state.content.openNewWindow(std::move(asked.address), std::move(asked.documentAddress));
  });
  return S_OK;
}

void create_controller(State& state);
Failure start_environment(State& state);

PageEnd page_end_of(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
  for (const auto& [known, end] : kWebView2ProcessEnds) {
    if (known == kind) return end;
  }
  return PageEnd::HelperEnded;
}

// Once the notice was answered and the runtime said that the ended browser's processes let go of
// the profile folder, which a new environment over the same folder needs: a failure to make it
// ends the start as any failure while the web view is made.
void make_anew(State& state) {
  if (!state.lost.browser || !state.lost.answered || !state.lost.released) return;
  state.lost = {};
  state.environment.reset();
  if (Failure failure = start_environment(state)) state.failed(failure);
}

// The notice was closed: the editor is loaded again, in the same view after a renderer failed
// (the runtime starts a new one), in a new web view after the browser process ended.
void notice_answered(State& state) {
  state.lost.told = false;
  if (!state.lost.browser) {
    if (state.view) state.view->Navigate(widen(state.content.startAddress).c_str());
    return;
  }
  state.lost.answered = true;
  make_anew(state);
}

// The busy notice was closed: by its user, who waits or has the editor loaded again, or because
// the page answered.
void busy_answered(State& state, unsigned notice, std::optional<std::size_t> pressed) {
  if (notice != state.busy.shown) return;
  state.busy.withdraw = nullptr;
  if (platform::busy_answered(pressed) == PageReturn::Reload && state.view) {
    state.view->Navigate(widen(state.content.startAddress).c_str());
  }
}

// The runtime reports a renderer that answers again by no event of its own: a script of the host
// is run in the page, whose result only a renderer free to run it gives to its completion
// handler; the busy notice then closes by itself.
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2#executescript
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2executescriptcompletedhandler
void await_answer(State& state) {
  State* s = &state;
  state.view->ExecuteScript(
      L"0", handler<ICoreWebView2ExecuteScriptCompletedHandler,
                    IID_ICoreWebView2ExecuteScriptCompletedHandler>([s](HRESULT result, LPCWSTR) {
              if (SUCCEEDED(result) && s->busy.withdraw) s->busy.withdraw();
              return S_OK;
            }).get());
}

// The runtime repeats an unresponsive renderer's event every few seconds until it answers: one
// notice, while no other is open, that keeps the page unless its user asks for it anew.
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/winrt/microsoft_web_webview2_core/corewebview2processfailedkind
void page_busy(State& state) {
  if (state.lost.told || state.busy.withdraw || !state.view) return;
  const unsigned notice = ++state.busy.shown;
  state.busy.withdraw = state.ui.showMessage(
      state.content.pageBusyNotice, [&state, notice, calls = state.calls](auto pressed) {
        on_page_thread(calls, [&state, notice, pressed] { busy_answered(state, notice, pressed); });
      });
  await_answer(state);
}

// Told once until the notice is answered; a busy page's notice gives way to it. A helper process
// the runtime replaces by itself.
HRESULT process_failed(State& state, ICoreWebView2ProcessFailedEventArgs* args) {
  COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
  if (FAILED(args->get_ProcessFailedKind(&kind))) return S_OK;
  const PageReturn then = page_return(page_end_of(kind));
  if (then == PageReturn::Untouched) return S_OK;
  if (then == PageReturn::Asked) return page_busy(state), S_OK;
  if (state.busy.withdraw) state.busy.withdraw();
  if (then == PageReturn::NewView) {
    // The web view is closed with its browser; it goes now, the environment once it is made anew.
    if (state.controller) state.controller->Close();
    state.view.reset();
    state.controller.reset();
    state.lost.browser = true;
  }
  if (std::exchange(state.lost.told, true)) return S_OK;
  state.ui.showMessage(state.content.pageLostNotice, [&state, calls = state.calls](auto) {
    on_page_thread(calls, [&state] { notice_answered(state); });
  });
  return S_OK;
}

// The browser process of `environment` and its helpers have ended and released the profile
// folder: raised after a failure and after a normal end alike.
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2environment5
void browser_exited(State& state, ICoreWebView2Environment* environment) {
  if (environment != state.environment.get()) return;  // one replaced already
  state.lost.released = true;
  make_anew(state);
}

// Stops the keys that reload, leave the page or print before the web view acts on them (Handled:
// "this prevents the WebView from performing the default action for this accelerator key").
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2acceleratorkeypressedeventargs
HRESULT key_pressed(ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
  COREWEBVIEW2_KEY_EVENT_KIND kind{};
  UINT key = 0;
  if (FAILED(args->get_KeyEventKind(&kind)) || FAILED(args->get_VirtualKey(&key))) return S_OK;
  const bool down = kind == COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN ||
                    kind == COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN;
  if (down && is_stopped_key(key, held_keys())) args->put_Handled(TRUE);
  return S_OK;
}

// Scripts on, no developer tools, the browser keys (those that reload or navigate are stopped
// one by one) and form autofill on, zoom keys and swipes off; no status bar, and no passwords
// saved.
void choose_settings(const State& state) {
  Com<ICoreWebView2Settings> settings;
  if (FAILED(state.view->get_Settings(settings.out()))) return;
  settings->put_IsScriptEnabled(TRUE);
  settings->put_AreDevToolsEnabled(FALSE);
  settings->put_IsStatusBarEnabled(FALSE);
  settings->put_IsZoomControlEnabled(FALSE);
  settings->put_AreDefaultScriptDialogsEnabled(TRUE);
  settings->put_IsWebMessageEnabled(FALSE);
  if (auto keys = settings.as<ICoreWebView2Settings3>(IID_ICoreWebView2Settings3)) {
    keys->put_AreBrowserAcceleratorKeysEnabled(TRUE);
  }
  if (auto fill = settings.as<ICoreWebView2Settings4>(IID_ICoreWebView2Settings4)) {
    fill->put_IsGeneralAutofillEnabled(TRUE);
    fill->put_IsPasswordAutosaveEnabled(FALSE);
  }
  // A swipe is a step back or forward in the history, on by default.
  // https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2settings6
  if (auto swipe = settings.as<ICoreWebView2Settings6>(IID_ICoreWebView2Settings6)) {
    swipe->put_IsSwipeNavigationEnabled(FALSE);
  }
}

// Every request of every kind from every source comes to WebResourceRequested, so that what is
// not of the page's origin is refused there: without the source kinds, requests of frames of
// other origins and of workers are not raised.
void filter_every_request(const State& state) {
  if (auto all = state.view.as<ICoreWebView2_22>(IID_ICoreWebView2_22)) {
    if (SUCCEEDED(all->AddWebResourceRequestedFilterWithRequestSourceKinds(
            L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL,
            COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL))) {
      return;
    }
  }
  state.view->AddWebResourceRequestedFilter(L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
}

void add_event_handlers(State& state) {
  EventRegistrationToken token{};
  State* s = &state;
  filter_every_request(state);
  state.view->add_WebResourceRequested(
      handler<ICoreWebView2WebResourceRequestedEventHandler,
              IID_ICoreWebView2WebResourceRequestedEventHandler>(
          [s](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
            return resource_requested(*s, args);
          })
          .get(),
      &token);
  auto navigation = handler<ICoreWebView2NavigationStartingEventHandler,
                            IID_ICoreWebView2NavigationStartingEventHandler>(
      [s](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        return refuse_elsewhere(*s, args);
      });
  state.view->add_NavigationStarting(navigation.get(), &token);
  state.view->add_FrameNavigationStarting(navigation.get(), &token);
  state.view->add_NewWindowRequested(
      handler<ICoreWebView2NewWindowRequestedEventHandler,
              IID_ICoreWebView2NewWindowRequestedEventHandler>(
          [s](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
            return new_window_requested(*s, args);
          })
          .get(),
      &token);
  state.view->add_ProcessFailed(
      handler<ICoreWebView2ProcessFailedEventHandler, IID_ICoreWebView2ProcessFailedEventHandler>(
          [s](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
            return process_failed(*s, args);
          })
          .get(),
      &token);
  if (auto downloads = state.view.as<ICoreWebView2_4>(IID_ICoreWebView2_4)) {
    downloads->add_DownloadStarting(
        handler<ICoreWebView2DownloadStartingEventHandler,
                IID_ICoreWebView2DownloadStartingEventHandler>(
            [](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) {
              args->put_Cancel(TRUE);
              args->put_Handled(TRUE);
              return S_OK;
            })
            .get(),
        &token);
  }
  if (auto menus = state.view.as<ICoreWebView2_11>(IID_ICoreWebView2_11)) {
    menus->add_ContextMenuRequested(
        handler<ICoreWebView2ContextMenuRequestedEventHandler,
                IID_ICoreWebView2ContextMenuRequestedEventHandler>(
            [](ICoreWebView2*, ICoreWebView2ContextMenuRequestedEventArgs* args) {
              return keep_page_entries(args);
            })
            .get(),
        &token);
  }
}

// The start address is asked for only once the script is in place, so that the first document
// already has it.
void add_scripts(State& state) {
  State* s = &state;
  auto added = handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                       IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
      [s](HRESULT result, LPCWSTR) {
        if (FAILED(result)) {
          s->failed("the page scripts could not be added to the web view: " + hresult_text(result));
        } else if (s->view) {
          s->view->Navigate(widen(s->content.startAddress).c_str());
        }
        return S_OK;
      });
  const HRESULT result = state.view->AddScriptToExecuteOnDocumentCreated(
      document_script(state.content.documentScripts, state.content.scriptOrigin).c_str(),
      added.get());
  if (FAILED(result)) {
    state.failed("the page scripts could not be added to the web view: " + hresult_text(result));
  }
}

// The page's own background under the page from the first frame, where the web view would show
// white before the page draws.
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2controller2
void paint_page_background(ICoreWebView2Controller* controller) {
  auto painted = Com<ICoreWebView2Controller>::share(controller)
                     .as<ICoreWebView2Controller2>(IID_ICoreWebView2Controller2);
  if (painted) {
    painted->put_DefaultBackgroundColor({255, kBg0.red, kBg0.green, kBg0.blue});
  }
}

void add_key_handler(State& state) {
  EventRegistrationToken token{};
  state.controller->add_AcceleratorKeyPressed(
      handler<ICoreWebView2AcceleratorKeyPressedEventHandler,
              IID_ICoreWebView2AcceleratorKeyPressedEventHandler>(
          [](ICoreWebView2Controller*, ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
            return key_pressed(args);
          })
          .get(),
      &token);
}

void controller_created(State& state, ICoreWebView2Controller* controller) {
  state.controller = Com<ICoreWebView2Controller>::share(controller);
  if (FAILED(controller->get_CoreWebView2(state.view.out())) || !state.view) {
    state.failed("the WebView2 controller has no web view");
    return;
  }
  RECT client{};
  GetClientRect(state.window, &client);
  controller->put_Bounds(client);
  paint_page_background(controller);
  controller->put_IsVisible(state.shown);
  controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
  choose_settings(state);
  add_key_handler(state);
  add_event_handlers(state);
  add_scripts(state);
}

void create_controller(State& state) {
  State* s = &state;
  const HRESULT result = state.environment->CreateCoreWebView2Controller(
      state.window,
      handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
              IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
          [s](HRESULT done, ICoreWebView2Controller* controller) {
            if (FAILED(done) || controller == nullptr) {
              s->failed("the WebView2 controller could not be created: " + hresult_text(done));
            } else {
              controller_created(*s, controller);
            }
            return S_OK;
          })
          .get());
  if (FAILED(result)) {
    state.failed("the WebView2 controller could not be created: " + hresult_text(result));
  }
}

void environment_created(State& state, ICoreWebView2Environment* environment) {
  state.environment = Com<ICoreWebView2Environment>::share(environment);
  if (auto exits = state.environment.as<ICoreWebView2Environment5>(IID_ICoreWebView2Environment5)) {
    State* s = &state;
    EventRegistrationToken token{};
    exits->add_BrowserProcessExited(
        handler<ICoreWebView2BrowserProcessExitedEventHandler,
                IID_ICoreWebView2BrowserProcessExitedEventHandler>(
            [s](ICoreWebView2Environment* sender, ICoreWebView2BrowserProcessExitedEventArgs*) {
              browser_exited(*s, sender);
              return S_OK;
            })
            .get(),
        &token);
  }
  create_controller(state);
}

// The runtime keeps its profile in a folder "EBWebView" that it makes inside the user data folder
// it is given ("the user data folder (which contains the EBWebView)", WebView2Samples #97;
// WebView2Feedback #295, #2023): it is given the profile folder's parent.
Failure start_environment(State& state) {
  const std::filesystem::path& profile = state.content.profileFolder;
  if (profile.filename() != L"EBWebView") {
    return "the WebView2 runtime keeps its profile only in a folder named EBWebView, not in " +
           narrow(profile.wstring()).value_or("");
  }
  State* s = &state;
  Com<ICoreWebView2EnvironmentOptions> options =
      environment_options(widen(state.content.scheme), widen(state.content.scriptOrigin));
  return create_webview2_environment(profile.parent_path().wstring(), options.get(),
                                     [s](ICoreWebView2Environment* environment, Failure why) {
                                       if (why) return s->failed(std::move(why));
                                       environment_created(*s, environment);
                                     });
}

WebView2Page::Failed first_only(WebView2Page::Failed failed) {
  return [failed = std::move(failed), told = false](Failure why) mutable {
    if (!std::exchange(told, true)) failed(std::move(why));
  };
}

}  // namespace

WebView2Page::WebView2Page(HWND window, WindowContent content, NativeUi& ui, Failed failed)
    : state_(new State{window, std::move(content), ui, first_only(std::move(failed))}) {}

WebView2Page::~WebView2Page() {
  if (state_->controller) state_->controller->Close();
  if (state_->calls) DestroyWindow(state_->calls);
}

Failure WebView2Page::start() {
  state_->calls = calls_window();
  if (state_->calls == nullptr) {
    return "cannot create the web view's message window: " + system_error_text(GetLastError());
  }
  return start_environment(*state_);
}

void WebView2Page::fit() {
  if (!state_->controller) return;
  RECT client{};
  GetClientRect(state_->window, &client);
  state_->controller->put_Bounds(client);
}

void WebView2Page::focus() {
  if (state_->controller) {
    state_->controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
  }
}

void WebView2Page::moved() {
  if (state_->controller) state_->controller->NotifyParentWindowPositionChanged();
}

void WebView2Page::show(bool shown) {
  if (std::exchange(state_->shown, shown) == shown) return;
  if (state_->controller) state_->controller->put_IsVisible(shown);
}

}  // namespace varnello::platform

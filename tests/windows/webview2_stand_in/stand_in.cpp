// A stand-in for the WebView2 runtime, reached as the real one is: a WebView2Loader.dll beside
// the program, whose CreateCoreWebView2EnvironmentWithOptions the host loads at run time. It
// implements the documented interfaces the host calls through their C vtables (so that every
// slot the host does not use answers E_NOTIMPL instead of being written out), records what the
// host asks of it, and plays what the test asks: resource requests, navigations, new windows,
// accelerator keys, failed processes (as often as asked) and the end of the browser process.
#define CINTERFACE
#define COBJMACROS
#include <WebView2.h>
#include <commctrl.h>
#include <shlwapi.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/hang_bound.h"

namespace {

// What the host did, one line a call, in order; read by the test.
std::string journal;
// The last response the host put on a request whose deferral it completed.
std::string lastAnswer;
bool answered = false;
// When the program runs whole the stand-in plays by itself (no test can call into it): once the
// start address is asked for, it plays the journey of self_play below (each step marked
// "play <step>" in the journal), writes its calls and the start page's answer to the file that
// VARNELLO_STAND_IN_JOURNAL names, and closes the window as its user would.
std::wstring selfPlayJournal;
HWND parentWindow = nullptr;
HWND viewWindow = nullptr;  // the latest controller's window, a child of its parent
std::string startAnswer;

// What the next controllers' creation ends with, as the runtime's may (its window gone, say).
HRESULT controllerFailure = S_OK;
HRESULT scriptFailure = S_OK;

void note(const std::string& line) {
  journal += line + "\n";
}

std::string utf8(LPCWSTR text) {
  if (text == nullptr) return "";
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

std::wstring wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
  return out;
}

// Strings handed out are the caller's, allocated with CoTaskMemAlloc as the interfaces say.
LPWSTR handed_out(const std::wstring& text) {
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  return copy;
}

// Completion handlers and events come later, on the thread that made the call, through its
// message loop, as the runtime's do: never from inside the call.
constexpr UINT kLater = WM_APP + 9;
HWND laterWindow = nullptr;

LRESULT CALLBACK later_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != kLater) return DefWindowProcW(window, message, w, l);
  std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(l));
  (*call)();
  return 0;
}

void later(std::function<void()> call) {
  if (laterWindow == nullptr) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = later_procedure;
    windowClass.lpszClassName = L"WebView2StandInLater";
    RegisterClassW(&windowClass);
    laterWindow = CreateWindowW(L"WebView2StandInLater", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr);
  }
  PostMessageW(laterWindow, kLater, 0,
               reinterpret_cast<LPARAM>(new std::function<void()>(std::move(call))));
}

// Every slot of a vtable that is not set below: the interface's method exists but is not used
// by the host. On x64 the caller removes the arguments, so one function serves every slot.
HRESULT STDMETHODCALLTYPE not_implemented() {
  return E_NOTIMPL;
}

// The object layout of every interface here: its vtable first, then the reference count.
template <typename Self, typename Vtbl>
struct Object {
  const Vtbl* lpVtbl;
  std::atomic<ULONG> references{1};
};

template <typename Self>
ULONG STDMETHODCALLTYPE add_ref(void* self) {
  return ++static_cast<Self*>(self)->references;
}
template <typename Self>
ULONG STDMETHODCALLTYPE release(void* self) {
  const ULONG left = --static_cast<Self*>(self)->references;
  if (left == 0) delete static_cast<Self*>(self);
  return left;
}
// Answers IUnknown and each interface in `Self::kIds` with the same object, as one object whose
// later interface versions extend the earlier ones.
template <typename Self>
HRESULT STDMETHODCALLTYPE query(void* self, REFIID id, void** out) {
  bool known = IsEqualIID(id, IID_IUnknown);
  for (const IID* each : Self::kIds) known = known || IsEqualIID(id, *each);
  *out = known ? self : nullptr;
  if (!known) return E_NOINTERFACE;
  add_ref<Self>(self);
  return S_OK;
}

template <typename Self, typename Vtbl>
Vtbl vtable() {
  Vtbl table;
  auto** slots = reinterpret_cast<void**>(&table);
  for (std::size_t i = 0; i < sizeof(Vtbl) / sizeof(void*); ++i) {
    slots[i] = reinterpret_cast<void*>(&not_implemented);
  }
  slots[0] = reinterpret_cast<void*>(&query<Self>);
  slots[1] = reinterpret_cast<void*>(&add_ref<Self>);
  slots[2] = reinterpret_cast<void*>(&release<Self>);
  return table;
}

template <typename T>
T* self_of(void* self) {
  return static_cast<T*>(self);
}

// Settings: one object answering ICoreWebView2Settings to Settings6, as the runtime's settings
// object does for a view; each choice the host makes is recorded ("settings Name value").
struct Settings : Object<Settings, ICoreWebView2Settings6Vtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2Settings,  &IID_ICoreWebView2Settings2,
                                        &IID_ICoreWebView2Settings3, &IID_ICoreWebView2Settings4,
                                        &IID_ICoreWebView2Settings5, &IID_ICoreWebView2Settings6};
};
#define SETTING(name)                                               \
  +[](ICoreWebView2Settings6*, BOOL value) -> HRESULT {             \
    note(std::string("settings " #name " ") + (value ? "1" : "0")); \
    return S_OK;                                                    \
  }

const ICoreWebView2Settings6Vtbl kSettings = [] {
  auto table = vtable<Settings, ICoreWebView2Settings6Vtbl>();
  table.put_IsScriptEnabled = SETTING(IsScriptEnabled);
  table.put_AreDevToolsEnabled = SETTING(AreDevToolsEnabled);
  table.put_IsStatusBarEnabled = SETTING(IsStatusBarEnabled);
  table.put_IsZoomControlEnabled = SETTING(IsZoomControlEnabled);
  table.put_AreDefaultScriptDialogsEnabled = SETTING(AreDefaultScriptDialogsEnabled);
  table.put_IsWebMessageEnabled = SETTING(IsWebMessageEnabled);
  table.put_AreBrowserAcceleratorKeysEnabled = SETTING(AreBrowserAcceleratorKeysEnabled);
  table.put_IsGeneralAutofillEnabled = SETTING(IsGeneralAutofillEnabled);
  table.put_IsPasswordAutosaveEnabled = SETTING(IsPasswordAutosaveEnabled);
  // Whether a swipe goes back or forward in the history; on by default.
  // https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2settings6
  table.put_IsSwipeNavigationEnabled = SETTING(IsSwipeNavigationEnabled);
  return table;
}();

// A request's headers, walked by an iterator as the runtime's collection is.
struct HeaderIterator : Object<HeaderIterator, ICoreWebView2HttpHeadersCollectionIteratorVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2HttpHeadersCollectionIterator};
  std::vector<std::pair<std::wstring, std::wstring>> headers;
  std::size_t at = 0;
};
const ICoreWebView2HttpHeadersCollectionIteratorVtbl kHeaderIterator = [] {
  auto table = vtable<HeaderIterator, ICoreWebView2HttpHeadersCollectionIteratorVtbl>();
  table.get_HasCurrentHeader = [](ICoreWebView2HttpHeadersCollectionIterator* self, BOOL* has) {
    auto* it = self_of<HeaderIterator>(self);
    *has = it->at < it->headers.size();
    return S_OK;
  };
  table.GetCurrentHeader = [](ICoreWebView2HttpHeadersCollectionIterator* self, LPWSTR* name,
                              LPWSTR* value) {
    auto* it = self_of<HeaderIterator>(self);
    if (it->at >= it->headers.size()) return E_INVALIDARG;
    *name = handed_out(it->headers[it->at].first);
    *value = handed_out(it->headers[it->at].second);
    return S_OK;
  };
  table.MoveNext = [](ICoreWebView2HttpHeadersCollectionIterator* self, BOOL* has) {
    auto* it = self_of<HeaderIterator>(self);
    ++it->at;
    *has = it->at < it->headers.size();
    return S_OK;
  };
  return table;
}();

struct Headers : Object<Headers, ICoreWebView2HttpRequestHeadersVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2HttpRequestHeaders};
  std::vector<std::pair<std::wstring, std::wstring>> headers;
};
const ICoreWebView2HttpRequestHeadersVtbl kHeaders = [] {
  auto table = vtable<Headers, ICoreWebView2HttpRequestHeadersVtbl>();
  table.GetIterator = [](ICoreWebView2HttpRequestHeaders* self,
                         ICoreWebView2HttpHeadersCollectionIterator** out) {
    auto* it = new HeaderIterator{{&kHeaderIterator}};
    it->headers = self_of<Headers>(self)->headers;
    *out = reinterpret_cast<ICoreWebView2HttpHeadersCollectionIterator*>(it);
    return S_OK;
  };
  return table;
}();

// A resource request: address, method, headers and a body stream (none for a request without a
// body), each string handed out a caller's own.
struct Request : Object<Request, ICoreWebView2WebResourceRequestVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2WebResourceRequest};
  std::wstring uri, method;
  std::string body;
  Headers* headers;  // one reference, released with the request
  ~Request() { release<Headers>(headers); }
};
const ICoreWebView2WebResourceRequestVtbl kRequest = [] {
  auto table = vtable<Request, ICoreWebView2WebResourceRequestVtbl>();
  table.get_Uri = [](ICoreWebView2WebResourceRequest* self, LPWSTR* uri) {
    *uri = handed_out(self_of<Request>(self)->uri);
    return S_OK;
  };
  table.get_Method = [](ICoreWebView2WebResourceRequest* self, LPWSTR* method) {
    *method = handed_out(self_of<Request>(self)->method);
    return S_OK;
  };
  // The body as a stream of its own for each caller; none for a request without one.
  table.get_Content = [](ICoreWebView2WebResourceRequest* self, IStream** content) {
    const std::string& body = self_of<Request>(self)->body;
    *content = body.empty() ? nullptr
                            : SHCreateMemStream(reinterpret_cast<const BYTE*>(body.data()),
                                                static_cast<UINT>(body.size()));
    return S_OK;
  };
  table.get_Headers = [](ICoreWebView2WebResourceRequest* self,
                         ICoreWebView2HttpRequestHeaders** headers) {
    Headers* own = self_of<Request>(self)->headers;
    add_ref<Headers>(own);
    *headers = reinterpret_cast<ICoreWebView2HttpRequestHeaders*>(own);
    return S_OK;
  };
  return table;
}();

// A response as CreateWebResourceResponse makes it: status, reason and header lines, and the
// content stream, which the runtime takes when it answers the request (after put_Response and the
// deferral's completion), not when the response is made: what the host hands over must stay
// valid until then.
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2environment#createwebresourceresponse
struct Response : Object<Response, ICoreWebView2WebResourceResponseVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2WebResourceResponse};
  std::string head;
  IStream* content = nullptr;  // one reference, released with the response
  ~Response() {
    if (content) content->lpVtbl->Release(content);
  }
  // The whole answer: the head, then the body read from the content stream now.
  std::string text() const {
    std::string body;
    char buffer[4096];
    ULONG read = 0;
    while (content && SUCCEEDED(content->lpVtbl->Read(content, buffer, sizeof buffer, &read)) &&
           read > 0) {
      body.append(buffer, read);
    }
    return head + body;
  }
};
const ICoreWebView2WebResourceResponseVtbl kResponse =
    vtable<Response, ICoreWebView2WebResourceResponseVtbl>();

struct RequestedArgs;
struct Deferral : Object<Deferral, ICoreWebView2DeferralVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2Deferral};
  RequestedArgs* args;  // one reference, released with the deferral
  ~Deferral();
};

// The event's arguments; the response put on them counts once the deferral is completed (the
// documented rule: a deferred request waits for Complete).
struct RequestedArgs : Object<RequestedArgs, ICoreWebView2WebResourceRequestedEventArgsVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2WebResourceRequestedEventArgs};
  Request* request;
  Response* response = nullptr;
  bool deferred = false;
  ~RequestedArgs() {
    release<Request>(request);
    if (response) release<Response>(response);
  }
};
Deferral::~Deferral() {
  release<RequestedArgs>(args);
}
void complete(RequestedArgs* args) {
  lastAnswer = args->response ? args->response->text() : "no response";
  answered = true;
}
const ICoreWebView2DeferralVtbl kDeferral = [] {
  auto table = vtable<Deferral, ICoreWebView2DeferralVtbl>();
  table.Complete = [](ICoreWebView2Deferral* self) {
    complete(self_of<Deferral>(self)->args);
    return S_OK;
  };
  return table;
}();
const ICoreWebView2WebResourceRequestedEventArgsVtbl kRequestedArgs = [] {
  auto table = vtable<RequestedArgs, ICoreWebView2WebResourceRequestedEventArgsVtbl>();
  table.get_Request = [](ICoreWebView2WebResourceRequestedEventArgs* self,
                         ICoreWebView2WebResourceRequest** request) {
    Request* own = self_of<RequestedArgs>(self)->request;
    add_ref<Request>(own);
    *request = reinterpret_cast<ICoreWebView2WebResourceRequest*>(own);
    return S_OK;
  };
  table.put_Response = [](ICoreWebView2WebResourceRequestedEventArgs* self,
                          ICoreWebView2WebResourceResponse* response) {
    auto* args = self_of<RequestedArgs>(self);
    add_ref<Response>(response);
    if (args->response) release<Response>(args->response);
    args->response = reinterpret_cast<Response*>(response);
    return S_OK;
  };
  table.GetDeferral = [](ICoreWebView2WebResourceRequestedEventArgs* self,
                         ICoreWebView2Deferral** deferral) {
    auto* args = self_of<RequestedArgs>(self);
    args->deferred = true;
    add_ref<RequestedArgs>(args);  // the deferral keeps its event's arguments
    *deferral = reinterpret_cast<ICoreWebView2Deferral*>(new Deferral{{&kDeferral}, args});
    return S_OK;
  };
  return table;
}();

// A navigation's arguments, shared by NavigationStarting and FrameNavigationStarting as the
// interfaces are, up to NavigationStartingEventArgs3: the address, the navigation's kind (a new
// document, a reload, or a step back or forward in the history), and the cancel the handler may
// set.
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2navigationstartingeventargs3
struct NavigationArgs : Object<NavigationArgs, ICoreWebView2NavigationStartingEventArgs3Vtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2NavigationStartingEventArgs,
                                        &IID_ICoreWebView2NavigationStartingEventArgs2,
                                        &IID_ICoreWebView2NavigationStartingEventArgs3};
  std::wstring uri;
  COREWEBVIEW2_NAVIGATION_KIND kind = COREWEBVIEW2_NAVIGATION_KIND_NEW_DOCUMENT;
  BOOL cancel = FALSE;
};
const ICoreWebView2NavigationStartingEventArgs3Vtbl kNavigationArgs = [] {
  auto table = vtable<NavigationArgs, ICoreWebView2NavigationStartingEventArgs3Vtbl>();
  table.get_Uri = [](ICoreWebView2NavigationStartingEventArgs3* self, LPWSTR* uri) {
    *uri = handed_out(self_of<NavigationArgs>(self)->uri);
    return S_OK;
  };
  table.put_Cancel = [](ICoreWebView2NavigationStartingEventArgs3* self, BOOL cancel) {
    self_of<NavigationArgs>(self)->cancel = cancel;
    return S_OK;
  };
  table.get_NavigationKind = [](ICoreWebView2NavigationStartingEventArgs3* self,
                                COREWEBVIEW2_NAVIGATION_KIND* kind) {
    *kind = self_of<NavigationArgs>(self)->kind;
    return S_OK;
  };
  return table;
}();

// A download's arguments: the host's choices are recorded on them.
struct DownloadArgs : Object<DownloadArgs, ICoreWebView2DownloadStartingEventArgsVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2DownloadStartingEventArgs};
  BOOL cancel = FALSE;
  BOOL handled = FALSE;
};
const ICoreWebView2DownloadStartingEventArgsVtbl kDownloadArgs = [] {
  auto table = vtable<DownloadArgs, ICoreWebView2DownloadStartingEventArgsVtbl>();
  table.put_Cancel = [](ICoreWebView2DownloadStartingEventArgs* self, BOOL cancel) {
    self_of<DownloadArgs>(self)->cancel = cancel;
    return S_OK;
  };
  table.put_Handled = [](ICoreWebView2DownloadStartingEventArgs* self, BOOL handled) {
    self_of<DownloadArgs>(self)->handled = handled;
    return S_OK;
  };
  return table;
}();

// The window the controller is made in, as the host made it: its title and the least inner size
// that its frame can be dragged to ("window <title> least <width>x<height>").
void note_window(HWND window) {
  wchar_t title[256] = L"";
  GetWindowTextW(window, title, 256);
  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  RECT outer{}, inner{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &inner);
  const LONG frameWidth = (outer.right - outer.left) - inner.right;
  const LONG frameHeight = (outer.bottom - outer.top) - inner.bottom;
  note("window " + utf8(title) + " least " + std::to_string(limits.ptMinTrackSize.x - frameWidth) +
       "x" + std::to_string(limits.ptMinTrackSize.y - frameHeight));
}

// The default context menu: items named as the runtime names them, removable by index; what is
// left when the handler returns is what the menu shows.
// An item named "separator" is of the separator kind.
struct MenuItem : Object<MenuItem, ICoreWebView2ContextMenuItemVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2ContextMenuItem};
  std::wstring name;
};
const ICoreWebView2ContextMenuItemVtbl kMenuItem = [] {
  auto table = vtable<MenuItem, ICoreWebView2ContextMenuItemVtbl>();
  table.get_Kind = [](ICoreWebView2ContextMenuItem* self,
                      COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND* kind) {
    *kind = self_of<MenuItem>(self)->name == L"separator"
                ? COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR
                : COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_COMMAND;
    return S_OK;
  };
  table.get_Name = [](ICoreWebView2ContextMenuItem* self, LPWSTR* name) {
    *name = handed_out(self_of<MenuItem>(self)->name);
    return S_OK;
  };
  return table;
}();
struct MenuItems : Object<MenuItems, ICoreWebView2ContextMenuItemCollectionVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2ContextMenuItemCollection};
  std::vector<std::wstring> names;
};
const ICoreWebView2ContextMenuItemCollectionVtbl kMenuItems = [] {
  auto table = vtable<MenuItems, ICoreWebView2ContextMenuItemCollectionVtbl>();
  table.get_Count = [](ICoreWebView2ContextMenuItemCollection* self, UINT32* count) {
    *count = static_cast<UINT32>(self_of<MenuItems>(self)->names.size());
    return S_OK;
  };
  table.GetValueAtIndex = [](ICoreWebView2ContextMenuItemCollection* self, UINT32 index,
                             ICoreWebView2ContextMenuItem** item) {
    auto& names = self_of<MenuItems>(self)->names;
    if (index >= names.size()) return E_INVALIDARG;
    *item =
        reinterpret_cast<ICoreWebView2ContextMenuItem*>(new MenuItem{{&kMenuItem}, names[index]});
    return S_OK;
  };
  table.RemoveValueAtIndex = [](ICoreWebView2ContextMenuItemCollection* self, UINT32 index) {
    auto& names = self_of<MenuItems>(self)->names;
    if (index >= names.size()) return E_INVALIDARG;
    names.erase(names.begin() + index);
    return S_OK;
  };
  return table;
}();
struct MenuArgs : Object<MenuArgs, ICoreWebView2ContextMenuRequestedEventArgsVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2ContextMenuRequestedEventArgs};
  MenuItems* items;
};
const ICoreWebView2ContextMenuRequestedEventArgsVtbl kMenuArgs = [] {
  auto table = vtable<MenuArgs, ICoreWebView2ContextMenuRequestedEventArgsVtbl>();
  table.get_MenuItems = [](ICoreWebView2ContextMenuRequestedEventArgs* self,
                           ICoreWebView2ContextMenuItemCollection** items) {
    MenuItems* own = self_of<MenuArgs>(self)->items;
    add_ref<MenuItems>(own);
    *items = reinterpret_cast<ICoreWebView2ContextMenuItemCollection*>(own);
    return S_OK;
  };
  return table;
}();

// A failed process's arguments: its kind, which tells the host what the runtime recovers by
// itself.
struct FailureArgs : Object<FailureArgs, ICoreWebView2ProcessFailedEventArgsVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2ProcessFailedEventArgs};
  COREWEBVIEW2_PROCESS_FAILED_KIND kind;
};
const ICoreWebView2ProcessFailedEventArgsVtbl kFailureArgs = [] {
  auto table = vtable<FailureArgs, ICoreWebView2ProcessFailedEventArgsVtbl>();
  table.get_ProcessFailedKind = [](ICoreWebView2ProcessFailedEventArgs* self,
                                   COREWEBVIEW2_PROCESS_FAILED_KIND* kind) {
    *kind = self_of<FailureArgs>(self)->kind;
    return S_OK;
  };
  return table;
}();

// A frame as the runtime describes the one a request came from: the address of its document.
struct FrameInfo : Object<FrameInfo, ICoreWebView2FrameInfoVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2FrameInfo};
  std::wstring source;
};
const ICoreWebView2FrameInfoVtbl kFrameInfo = [] {
  auto table = vtable<FrameInfo, ICoreWebView2FrameInfoVtbl>();
  table.get_Source = [](ICoreWebView2FrameInfo* self, LPWSTR* source) {
    *source = handed_out(self_of<FrameInfo>(self)->source);
    return S_OK;
  };
  return table;
}();

// A new window's arguments, up to NewWindowRequestedEventArgs3 (the frame that asked). As the
// runtime documents it: Handled set with no NewWindow put means no window at all (window.open
// answers null), and a NewWindow put would be the view to show the address in; both are recorded.
struct NewWindowArgs : Object<NewWindowArgs, ICoreWebView2NewWindowRequestedEventArgs3Vtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2NewWindowRequestedEventArgs,
                                        &IID_ICoreWebView2NewWindowRequestedEventArgs2,
                                        &IID_ICoreWebView2NewWindowRequestedEventArgs3};
  std::wstring uri, document;
  BOOL handled = FALSE;
  bool newWindow = false;
};
const ICoreWebView2NewWindowRequestedEventArgs3Vtbl kNewWindowArgs = [] {
  auto table = vtable<NewWindowArgs, ICoreWebView2NewWindowRequestedEventArgs3Vtbl>();
  table.get_Uri = [](ICoreWebView2NewWindowRequestedEventArgs3* self, LPWSTR* uri) {
    *uri = handed_out(self_of<NewWindowArgs>(self)->uri);
    return S_OK;
  };
  table.put_Handled = [](ICoreWebView2NewWindowRequestedEventArgs3* self, BOOL handled) {
    self_of<NewWindowArgs>(self)->handled = handled;
    return S_OK;
  };
  table.put_NewWindow = [](ICoreWebView2NewWindowRequestedEventArgs3* self, ICoreWebView2*) {
    self_of<NewWindowArgs>(self)->newWindow = true;
    return S_OK;
  };
  // No document: the runtime names no frame.
  table.get_OriginalSourceFrameInfo = [](ICoreWebView2NewWindowRequestedEventArgs3* self,
                                         ICoreWebView2FrameInfo** frame) {
    const std::wstring& document = self_of<NewWindowArgs>(self)->document;
    *frame =
        document.empty()
            ? nullptr
            : reinterpret_cast<ICoreWebView2FrameInfo*>(new FrameInfo{{&kFrameInfo}, document});
    return S_OK;
  };
  return table;
}();

extern "C" void stand_in_request(const char* method, const char* uri, const char* headers,
                                 const char* body);

// The text in the journal between `before` and the next "'", after the first `after`.
std::string quoted_after(const std::string& after, const std::string& before) {
  const std::size_t script = journal.find(after);
  const std::size_t at = script == std::string::npos ? script : journal.find(before, script);
  if (at == std::string::npos) return "";
  const std::size_t start = at + before.size();
  return journal.substr(start, journal.find('\'', start) - start);
}

// Asks for a message box as the page's alert does: the bridge's key and address as the host
// wrote them into the page script.
void ask_for_message_box() {
  const std::string script = "AddScriptToExecuteOnDocumentCreated";
  const std::string key = quoted_after(script, "const key = '");
  const std::string address = quoted_after(script, "const endpoint = '");
  const std::string headers =
      "Origin: varnello://localhost\nContent-Type: application/json\nVarnello-Invoke-Key: " + key;
  stand_in_request("POST", (address + "plugin%3Adialog%7Cmessage").c_str(), headers.c_str(),
                   "{\"message\":\"Saved\"}");
}

// The task dialog the window owns, once it shows; its one button is pressed as a click would.
bool press_owned_box() {
  HWND box = nullptr;
  while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
    if (GetWindow(box, GW_OWNER) == parentWindow && IsWindowVisible(box)) {
      SendMessageW(box, TDM_CLICK_BUTTON, 100, 0);
      return true;
    }
  }
  return false;
}

// The task dialogs the window owns that are shown, newest first.
std::vector<HWND> owned_boxes() {
  std::vector<HWND> boxes;
  HWND box = nullptr;
  while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
    if (GetWindow(box, GW_OWNER) == parentWindow && IsWindowVisible(box)) boxes.push_back(box);
  }
  return boxes;
}

bool noted_since(const std::string& call, std::size_t at) {
  return journal.find(call, at) != std::string::npos;
}

// One step of the journey: `act` is called until it says the step is done.
struct PlayStep {
  const char* name;
  std::function<bool(std::size_t marked)> act;  // `marked`: where the step's mark ends
};

HWND elsewhere = nullptr;  // another window, active while the window is left
std::string startAddress;  // as the host asked for it

// What a technician does with the window: the start page asked for and answered, the window moved
// twice, minimised and restored, left for another window and come back to, a message box shown and
// closed; the host's calls come between the marks.
const std::vector<PlayStep>& journey() {
  static const std::vector<PlayStep> steps = {
      {"start",
       [](std::size_t) {
         static bool asked = false;
         if (!std::exchange(asked, true)) stand_in_request("GET", startAddress.c_str(), "", "");
         if (answered) startAnswer = lastAnswer;
         return answered;
       }},
      {"move",
       [](std::size_t) {
         for (int offset : {17, 29}) {
           SetWindowPos(parentWindow, nullptr, offset, offset, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }
         return true;
       }},
      {"minimise",
       [](std::size_t) {
         ShowWindow(parentWindow, SW_MINIMIZE);
         return true;
       }},
      {"restore",
       [](std::size_t) {
         ShowWindow(parentWindow, SW_RESTORE);
         return true;
       }},
      {"leave",
       [](std::size_t) {
         elsewhere = CreateWindowW(L"STATIC", L"elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   200, 100, nullptr, nullptr, nullptr, nullptr);
         SetForegroundWindow(elsewhere);
         return true;
       }},
      {"come back",
       [](std::size_t) {
         SetForegroundWindow(parentWindow);
         DestroyWindow(elsewhere);
         return true;
       }},
      {"message box",
       [](std::size_t marked) {
         static bool asked = false, pressed = false;
         if (!std::exchange(asked, true)) ask_for_message_box();
         if (!pressed) pressed = press_owned_box();
         return pressed && answered && noted_since("MoveFocus", marked);
       }},
      // Two boxes at once; the older (which disabled the window) is closed first: the window
      // stays disabled until the other one closes too ("two boxes: enabled with one open 0"),
      // then the keyboard focus is back in the web view. A task dialog disables its owner while
      // it is shown and enables it again as it closes, whatever else is open:
      // https://learn.microsoft.com/en-us/windows/win32/api/commctrl/nf-commctrl-taskdialogindirect
      {"two message boxes",
       [](std::size_t marked) {
         static int stage = 0;
         static HWND older = nullptr;
         if (stage == 0) {
           ask_for_message_box();
           ask_for_message_box();
           stage = 1;
         }
         const std::vector<HWND> boxes = owned_boxes();
         if (stage == 1 && boxes.size() == 2) {
           older = boxes.back();
           SendMessageW(older, TDM_CLICK_BUTTON, 100, 0);
           stage = 2;
         } else if (stage == 2 && !IsWindow(older) && boxes.size() == 1) {
           note(std::string("two boxes: enabled with one open ") +
                (IsWindowEnabled(parentWindow) ? "1" : "0"));
           SendMessageW(boxes.front(), TDM_CLICK_BUTTON, 100, 0);
           stage = 3;
         }
         if (stage == 3 && IsWindowEnabled(parentWindow) && noted_since("MoveFocus", marked) &&
             GetFocus() == viewWindow) {
           note("two boxes: enabled once both closed");
           return true;
         }
         return false;
       }},
  };
  return steps;
}

void end_self_play() {
  FILE* file = _wfopen(selfPlayJournal.c_str(), L"wb");
  if (file) {
    const std::string text = journal + "answer " + startAnswer;
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
  }
  PostMessageW(parentWindow, WM_CLOSE, 0, 0);
}

// Plays step `index` from the mark at `marked`, tried again every 20 ms until the hang bound.
void play(std::size_t index, std::size_t marked, std::chrono::steady_clock::time_point until) {
  if (index == journey().size()) return end_self_play();
  const PlayStep& step = journey()[index];
  if (until == std::chrono::steady_clock::time_point{}) {
    note(std::string("play ") + step.name);
    marked = journal.size();
    until = std::chrono::steady_clock::now() + varnello::tests::kHangBound;
  }
  if (step.act(marked)) return later([index] { play(index + 1, 0, {}); });
  if (std::chrono::steady_clock::now() > until) {
    note(std::string("play ") + step.name + " did not end");
    return end_self_play();
  }
  Sleep(20);
  later([index, marked, until] { play(index, marked, until); });
}

// The journey, once the start address is asked for the first time.
void self_play(const std::string& address) {
  if (!startAddress.empty()) return;
  startAddress = address;
  play(0, 0, {});
}

// The web view: one object for every interface version up to ICoreWebView2_11, found by
// QueryInterface as the runtime's is. Handlers are kept with a reference each, as add_ methods
// take one, and raised on the view's thread; the token names the registration.
struct WebView : Object<WebView, ICoreWebView2_11Vtbl> {
  static constexpr const IID* kIds[] = {
      &IID_ICoreWebView2,   &IID_ICoreWebView2_2,  &IID_ICoreWebView2_3, &IID_ICoreWebView2_4,
      &IID_ICoreWebView2_5, &IID_ICoreWebView2_6,  &IID_ICoreWebView2_7, &IID_ICoreWebView2_8,
      &IID_ICoreWebView2_9, &IID_ICoreWebView2_10, &IID_ICoreWebView2_11};
  ICoreWebView2WebResourceRequestedEventHandler* requested = nullptr;
  ICoreWebView2NavigationStartingEventHandler* navigation = nullptr;
  ICoreWebView2NavigationStartingEventHandler* frameNavigation = nullptr;
  ICoreWebView2ProcessFailedEventHandler* failed = nullptr;
  ICoreWebView2DownloadStartingEventHandler* download = nullptr;
  ICoreWebView2ContextMenuRequestedEventHandler* menu = nullptr;
  ICoreWebView2NewWindowRequestedEventHandler* newWindow = nullptr;
  std::wstring source;
};
WebView* theView = nullptr;
// Scripts run by ExecuteScript whose completion waits for the page to answer.
std::vector<ICoreWebView2ExecuteScriptCompletedHandler*> scriptsWaiting;

template <typename Handler>
HRESULT keep(Handler* handler, Handler** slot, EventRegistrationToken* token, const char* what) {
  handler->lpVtbl->AddRef(handler);
  *slot = handler;
  token->value = reinterpret_cast<INT64>(handler);
  note(std::string("add ") + what);
  return S_OK;
}

const ICoreWebView2_11Vtbl kWebView = [] {
  auto table = vtable<WebView, ICoreWebView2_11Vtbl>();
  table.get_Settings = [](ICoreWebView2_11*, ICoreWebView2Settings** settings) {
    *settings = reinterpret_cast<ICoreWebView2Settings*>(new Settings{{&kSettings}});
    return S_OK;
  };
  table.get_Source = [](ICoreWebView2_11* self, LPWSTR* uri) {
    *uri = handed_out(self_of<WebView>(self)->source);
    return S_OK;
  };
  table.Navigate = [](ICoreWebView2_11* self, LPCWSTR uri) {
    self_of<WebView>(self)->source = uri;
    note("Navigate " + utf8(uri));
    if (!selfPlayJournal.empty()) later([address = utf8(uri)] { self_play(address); });
    return S_OK;
  };
  table.AddWebResourceRequestedFilter = [](ICoreWebView2_11*, LPCWSTR uri,
                                           COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
    note("AddWebResourceRequestedFilter " + utf8(uri) + " " + std::to_string(context));
    return S_OK;
  };
  table.add_WebResourceRequested = [](ICoreWebView2_11* self,
                                      ICoreWebView2WebResourceRequestedEventHandler* handler,
                                      EventRegistrationToken* token) {
    return keep(handler, &self_of<WebView>(self)->requested, token, "WebResourceRequested");
  };
  table.add_NavigationStarting = [](ICoreWebView2_11* self,
                                    ICoreWebView2NavigationStartingEventHandler* handler,
                                    EventRegistrationToken* token) {
    return keep(handler, &self_of<WebView>(self)->navigation, token, "NavigationStarting");
  };
  table.add_FrameNavigationStarting = [](ICoreWebView2_11* self,
                                         ICoreWebView2NavigationStartingEventHandler* handler,
                                         EventRegistrationToken* token) {
    return keep(handler, &self_of<WebView>(self)->frameNavigation, token,
                "FrameNavigationStarting");
  };
  table.add_ProcessFailed = [](ICoreWebView2_11* self,
                               ICoreWebView2ProcessFailedEventHandler* handler,
                               EventRegistrationToken* token) {
    return keep(handler, &self_of<WebView>(self)->failed, token, "ProcessFailed");
  };
  table.add_DownloadStarting = [](ICoreWebView2_11* self,
                                  ICoreWebView2DownloadStartingEventHandler* handler,
                                  EventRegistrationToken* token) {
    return keep(handler, &self_of<WebView>(self)->download, token, "DownloadStarting");
  };
  table.add_ContextMenuRequested = [](ICoreWebView2_11* self,
                                      ICoreWebView2ContextMenuRequestedEventHandler* handler,
                                      EventRegistrationToken* token) {
    return keep(handler, &self_of<WebView>(self)->menu, token, "ContextMenuRequested");
  };
  table.add_NewWindowRequested = [](ICoreWebView2_11* self,
                                    ICoreWebView2NewWindowRequestedEventHandler* handler,
                                    EventRegistrationToken* token) {
    return keep(handler, &self_of<WebView>(self)->newWindow, token, "NewWindowRequested");
  };
  // Recorded with its text; its completion handler receives the script's result, which only a
  // renderer free to run it gives: while the page does not answer, never (stand_in_page_answers
  // ends that).
  // https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2executescriptcompletedhandler
  table.ExecuteScript = [](ICoreWebView2_11*, LPCWSTR script,
                           ICoreWebView2ExecuteScriptCompletedHandler* done) {
    note("ExecuteScript " + utf8(script));
    done->lpVtbl->AddRef(done);
    scriptsWaiting.push_back(done);
    return S_OK;
  };
  // Recorded with its text; its completion (with an identifier) comes later.
  table.AddScriptToExecuteOnDocumentCreated =
      [](ICoreWebView2_11*, LPCWSTR script,
         ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* done) {
        note("AddScriptToExecuteOnDocumentCreated " + utf8(script));
        done->lpVtbl->AddRef(done);
        later([done, result = scriptFailure] {
          done->lpVtbl->Invoke(done, result, L"script");
          done->lpVtbl->Release(done);
        });
        return S_OK;
      };
  return table;
}();

// An accelerator key's arguments: the key and its kind, and the Handled the host may set, which
// keeps the key from the web view. Modifiers are not among them: a handler reads them with
// GetKeyState, while the key's message is handled.
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2acceleratorkeypressedeventargs
struct KeyArgs : Object<KeyArgs, ICoreWebView2AcceleratorKeyPressedEventArgsVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2AcceleratorKeyPressedEventArgs};
  COREWEBVIEW2_KEY_EVENT_KIND kind;
  UINT key;
  BOOL handled = FALSE;
};
const ICoreWebView2AcceleratorKeyPressedEventArgsVtbl kKeyArgs = [] {
  auto table = vtable<KeyArgs, ICoreWebView2AcceleratorKeyPressedEventArgsVtbl>();
  table.get_KeyEventKind = [](ICoreWebView2AcceleratorKeyPressedEventArgs* self,
                              COREWEBVIEW2_KEY_EVENT_KIND* kind) {
    *kind = self_of<KeyArgs>(self)->kind;
    return S_OK;
  };
  table.get_VirtualKey = [](ICoreWebView2AcceleratorKeyPressedEventArgs* self, UINT* key) {
    *key = self_of<KeyArgs>(self)->key;
    return S_OK;
  };
  table.put_Handled = [](ICoreWebView2AcceleratorKeyPressedEventArgs* self, BOOL handled) {
    self_of<KeyArgs>(self)->handled = handled;
    return S_OK;
  };
  table.get_Handled = [](ICoreWebView2AcceleratorKeyPressedEventArgs* self, BOOL* handled) {
    *handled = self_of<KeyArgs>(self)->handled;
    return S_OK;
  };
  return table;
}();

// The controller, up to ICoreWebView2Controller2: it owns the one web view it hands out (a new
// reference for each caller) and records the bounds, visibility, focus, moves of its parent and
// background colour it is given; Close ends it. Its accelerator-key handler is kept for the test
// to raise.
struct Controller : Object<Controller, ICoreWebView2Controller2Vtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2Controller,
                                        &IID_ICoreWebView2Controller2};
  ICoreWebView2AcceleratorKeyPressedEventHandler* keys = nullptr;
};
Controller* theController = nullptr;  // the latest, with a reference of the stand-in's own

const ICoreWebView2Controller2Vtbl kController = [] {
  auto table = vtable<Controller, ICoreWebView2Controller2Vtbl>();
  table.get_CoreWebView2 = [](ICoreWebView2Controller2*, ICoreWebView2** view) {
    add_ref<WebView>(theView);
    *view = reinterpret_cast<ICoreWebView2*>(theView);
    return S_OK;
  };
  table.put_Bounds = [](ICoreWebView2Controller2*, RECT bounds) {
    note("put_Bounds " + std::to_string(bounds.right - bounds.left) + "x" +
         std::to_string(bounds.bottom - bounds.top));
    return S_OK;
  };
  // "For performance reasons, developers should set the IsVisible property of the WebView to
  // false when the app window is minimized and back to true when the app window is restored."
  // https://learn.microsoft.com/en-us/dotnet/api/microsoft.web.webview2.core.corewebview2controller.isvisible
  table.put_IsVisible = [](ICoreWebView2Controller2*, BOOL visible) {
    note(std::string("put_IsVisible ") + (visible ? "1" : "0"));
    return S_OK;
  };
  // "For Programmatic reason, focus is set to previously focused element or the default element."
  // The keyboard focus moves to the web view's own window inside the parent.
  // https://learn.microsoft.com/en-us/dotnet/api/microsoft.web.webview2.core.corewebview2controller.movefocus
  table.MoveFocus = [](ICoreWebView2Controller2*, COREWEBVIEW2_MOVE_FOCUS_REASON reason) {
    note("MoveFocus " + std::to_string(reason));
    if (IsWindow(viewWindow)) SetFocus(viewWindow);
    return S_OK;
  };
  // "Tells WebView that the main WebView parent (or any ancestor) HWND moved."
  // https://learn.microsoft.com/en-us/dotnet/api/microsoft.web.webview2.core.corewebview2controller.notifyparentwindowpositionchanged
  table.NotifyParentWindowPositionChanged = [](ICoreWebView2Controller2*) {
    note("NotifyParentWindowPositionChanged");
    return S_OK;
  };
  // Opaque or fully transparent colours only, as the reference says of the property.
  // https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2controller2
  table.put_DefaultBackgroundColor = [](ICoreWebView2Controller2*, COREWEBVIEW2_COLOR color) {
    if (color.A != 0 && color.A != 255) return E_INVALIDARG;
    note("put_DefaultBackgroundColor " + std::to_string(color.A) + " " + std::to_string(color.R) +
         " " + std::to_string(color.G) + " " + std::to_string(color.B));
    return S_OK;
  };
  table.add_AcceleratorKeyPressed = [](ICoreWebView2Controller2* self,
                                       ICoreWebView2AcceleratorKeyPressedEventHandler* handler,
                                       EventRegistrationToken* token) {
    return keep(handler, &self_of<Controller>(self)->keys, token, "AcceleratorKeyPressed");
  };
  table.Close = [](ICoreWebView2Controller2*) {
    note("Close");
    return S_OK;
  };
  return table;
}();

// The arguments of BrowserProcessExited: a normal end or a failure.
struct ExitedArgs : Object<ExitedArgs, ICoreWebView2BrowserProcessExitedEventArgsVtbl> {
  static constexpr const IID* kIds[] = {&IID_ICoreWebView2BrowserProcessExitedEventArgs};
  COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND kind;
};
const ICoreWebView2BrowserProcessExitedEventArgsVtbl kExitedArgs = [] {
  auto table = vtable<ExitedArgs, ICoreWebView2BrowserProcessExitedEventArgsVtbl>();
  table.get_BrowserProcessExitKind = [](ICoreWebView2BrowserProcessExitedEventArgs* self,
                                        COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND* kind) {
    *kind = self_of<ExitedArgs>(self)->kind;
    return S_OK;
  };
  return table;
}();

// The environment: a controller for a parent window, its completion later on the caller's thread
// (or the failure the test asked for), and responses made of a stream, a status, a reason and
// header lines in the form "Name: value" separated by CR LF.
// Up to ICoreWebView2Environment5, whose BrowserProcessExited handler is kept for the test to
// raise: "raised when the collection of WebView2 Runtime processes for the browser process of
// this environment terminate ... after all resources have been released (including the user data
// folder)".
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/win32/icorewebview2environment5
struct Environment : Object<Environment, ICoreWebView2Environment5Vtbl> {
  static constexpr const IID* kIds[] = {
      &IID_ICoreWebView2Environment, &IID_ICoreWebView2Environment2, &IID_ICoreWebView2Environment3,
      &IID_ICoreWebView2Environment4, &IID_ICoreWebView2Environment5};
  ICoreWebView2BrowserProcessExitedEventHandler* exited = nullptr;
  std::wstring folder;  // its user data folder
};
Environment* theEnvironment = nullptr;  // the latest, with a reference of the stand-in's own

const ICoreWebView2Environment5Vtbl kEnvironment = [] {
  auto table = vtable<Environment, ICoreWebView2Environment5Vtbl>();
  table.add_BrowserProcessExited = [](ICoreWebView2Environment5* self,
                                      ICoreWebView2BrowserProcessExitedEventHandler* handler,
                                      EventRegistrationToken* token) {
    return keep(handler, &self_of<Environment>(self)->exited, token, "BrowserProcessExited");
  };
  table.CreateCoreWebView2Controller =
      [](ICoreWebView2Environment5*, HWND parent,
         ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* done) {
        note(std::string("CreateCoreWebView2Controller ") + (IsWindow(parent) ? "window" : "none"));
        if (IsWindow(parent)) note_window(parent);
        parentWindow = parent;
        done->lpVtbl->AddRef(done);
        if (FAILED(controllerFailure)) {
          later([done] {
            done->lpVtbl->Invoke(done, controllerFailure, nullptr);
            done->lpVtbl->Release(done);
          });
          return S_OK;
        }
        later([done, parent] {
          viewWindow = CreateWindowW(L"STATIC", L"web view", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                     parent, nullptr, nullptr, nullptr);
          theView = new WebView{{&kWebView}};
          if (theController) release<Controller>(theController);
          theController = new Controller{{&kController}};
          done->lpVtbl->Invoke(done, S_OK,
                               reinterpret_cast<ICoreWebView2Controller*>(theController));
          done->lpVtbl->Release(done);
        });
        return S_OK;
      };
  table.CreateWebResourceResponse = [](ICoreWebView2Environment5*, IStream* content, int status,
                                       LPCWSTR reason, LPCWSTR headers,
                                       ICoreWebView2WebResourceResponse** out) {
    auto* response = new Response{{&kResponse}};
    response->head = std::to_string(status) + " " + utf8(reason) + "\n" + utf8(headers) + "\n";
    if (content) content->lpVtbl->AddRef(content);
    response->content = content;
    *out = reinterpret_cast<ICoreWebView2WebResourceResponse*>(response);
    return S_OK;
  };
  return table;
}();

// The options' scheme registrations, as the runtime reads them while it creates the environment;
// the lines noted, which stand for the options.
std::string note_schemes(ICoreWebView2EnvironmentOptions* options) {
  ICoreWebView2EnvironmentOptions4* schemes = nullptr;
  if (options == nullptr ||
      FAILED(options->lpVtbl->QueryInterface(options, IID_ICoreWebView2EnvironmentOptions4,
                                             reinterpret_cast<void**>(&schemes)))) {
    note("no scheme registrations");
    return "no scheme registrations";
  }
  std::string noted;
  UINT32 count = 0;
  ICoreWebView2CustomSchemeRegistration** each = nullptr;
  schemes->lpVtbl->GetCustomSchemeRegistrations(schemes, &count, &each);
  for (UINT32 i = 0; i < count; ++i) {
    LPWSTR name = nullptr;
    BOOL secure = FALSE, authority = FALSE;
    UINT32 origins = 0;
    LPWSTR* allowed = nullptr;
    each[i]->lpVtbl->get_SchemeName(each[i], &name);
    each[i]->lpVtbl->get_TreatAsSecure(each[i], &secure);
    each[i]->lpVtbl->get_HasAuthorityComponent(each[i], &authority);
    each[i]->lpVtbl->GetAllowedOrigins(each[i], &origins, &allowed);
    std::string line = "scheme " + utf8(name) + " secure " + std::to_string(secure) +
                       " authority " + std::to_string(authority) + " origins";
    for (UINT32 o = 0; o < origins; ++o) {
      line += " " + utf8(allowed[o]);
      CoTaskMemFree(allowed[o]);
    }
    note(line);
    noted += line + "\n";
    CoTaskMemFree(allowed);
    CoTaskMemFree(name);
    each[i]->lpVtbl->Release(each[i]);
  }
  CoTaskMemFree(each);
  schemes->lpVtbl->Release(schemes);
  return noted;
}

// The options of the browser process that runs over each user data folder, until it has exited:
// another environment over the same folder must have the same options, else its creation fails
// with ERROR_INVALID_STATE (WebView2Feedback #1213: the browser's command line is compared).
std::map<std::wstring, std::string> browsers;

}  // namespace

extern "C" {

// The loader's documented entry point: the environment is handed to `done` later, on this
// thread; nothing of the runtime is looked for. The profile goes, as the runtime's does, into
// the folder EBWebView that it makes inside the user data folder it is given ("the user data
// folder (which contains the EBWebView)",
// https://github.com/MicrosoftEdge/WebView2Samples/issues/97).
__declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR browserFolder, PCWSTR userDataFolder, ICoreWebView2EnvironmentOptions* options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) {
  note(std::string("CreateCoreWebView2EnvironmentWithOptions browser ") +
       (browserFolder ? utf8(browserFolder) : "installed") + " data " + utf8(userDataFolder));
  const std::string chosen = note_schemes(options);
  const std::wstring folder = userDataFolder ? userDataFolder : L"";
  if (const auto running = browsers.find(folder);
      running != browsers.end() && running->second != chosen) {
    done->lpVtbl->AddRef(done);
    later([done] {
      done->lpVtbl->Invoke(done, HRESULT_FROM_WIN32(ERROR_INVALID_STATE), nullptr);
      done->lpVtbl->Release(done);
    });
    return S_OK;
  }
  browsers[folder] = chosen;
  std::error_code made;
  if (userDataFolder)
    std::filesystem::create_directories(std::filesystem::path(userDataFolder) / L"EBWebView", made);
  wchar_t named[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"VARNELLO_STAND_IN_JOURNAL", named, MAX_PATH);
  if (length > 0 && length < MAX_PATH) selfPlayJournal = named;
  done->lpVtbl->AddRef(done);
  later([done, folder] {
    if (theEnvironment) release<Environment>(theEnvironment);
    theEnvironment = new Environment{{&kEnvironment}, nullptr, folder};
    done->lpVtbl->Invoke(done, S_OK, reinterpret_cast<ICoreWebView2Environment*>(theEnvironment));
    done->lpVtbl->Release(done);
  });
  return S_OK;
}

// The installed runtime's version: the SDK's own, or the one VARNELLO_STAND_IN_RUNTIME_VERSION
// names.
__declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(PCWSTR, LPWSTR* version) {
  wchar_t named[64];
  const DWORD length = GetEnvironmentVariableW(L"VARNELLO_STAND_IN_RUNTIME_VERSION", named, 64);
  *version = handed_out(length > 0 && length < 64 ? named : L"131.0.2903.40");
  return S_OK;
}

// Compares the dotted numbers of two versions, part by part; a channel's name after a space is
// not part of the version.
__declspec(dllexport) HRESULT STDAPICALLTYPE
    CompareBrowserVersions(PCWSTR first, PCWSTR second, int* order) {
  if (first == nullptr || second == nullptr || order == nullptr) return E_INVALIDARG;
  *order = 0;
  for (int part = 0; part < 4 && *order == 0; ++part) {
    wchar_t* end = nullptr;
    const unsigned long a = wcstoul(first, &end, 10);
    if (end == first) return E_INVALIDARG;
    first = *end == L'.' ? end + 1 : end;
    const unsigned long b = wcstoul(second, &end, 10);
    if (end == second) return E_INVALIDARG;
    second = *end == L'.' ? end + 1 : end;
    *order = a < b ? -1 : a > b ? 1 : 0;
  }
  return S_OK;
}

// For the test: what the host did so far, one call a line.
__declspec(dllexport) const char* stand_in_journal() {
  return journal.c_str();
}

// Raises WebResourceRequested for a request; `headers` as "Name: value" lines.
__declspec(dllexport) void stand_in_request(const char* method, const char* uri,
                                            const char* headers, const char* body) {
  auto* own = new Headers{{&kHeaders}};
  std::string lines = headers;
  for (std::size_t at = 0; at < lines.size();) {
    std::size_t end = lines.find('\n', at);
    if (end == std::string::npos) end = lines.size();
    const std::string line = lines.substr(at, end - at);
    const std::size_t colon = line.find(": ");
    if (colon != std::string::npos) {
      own->headers.emplace_back(wide(line.substr(0, colon)), wide(line.substr(colon + 2)));
    }
    at = end + 1;
  }
  auto* request = new Request{{&kRequest}, wide(uri), wide(method), body, own};
  auto* args = new RequestedArgs{{&kRequestedArgs}, request};
  answered = false;
  theView->requested->lpVtbl->Invoke(
      theView->requested, reinterpret_cast<ICoreWebView2*>(theView),
      reinterpret_cast<ICoreWebView2WebResourceRequestedEventArgs*>(args));
  if (!args->deferred) complete(args);
  release<RequestedArgs>(args);
}

// The last request's answer once its deferral has completed ("status reason", header lines, a
// blank line, the body); null until then.
__declspec(dllexport) const char* stand_in_answer() {
  return answered ? lastAnswer.c_str() : nullptr;
}

// Raises NavigationStarting (or FrameNavigationStarting) for `uri`, of `kind`; answers whether
// the host cancelled it. The mouse's Back and Forward buttons and a swipe start one of
// COREWEBVIEW2_NAVIGATION_KIND_BACK_OR_FORWARD to an earlier document of the view, which no
// accelerator key reports (WebView2Feedback #1045, #3513).
__declspec(dllexport) int stand_in_navigate(const char* uri, int frame, int kind) {
  auto* args = new NavigationArgs{
      {&kNavigationArgs}, wide(uri), static_cast<COREWEBVIEW2_NAVIGATION_KIND>(kind)};
  auto* handler = frame ? theView->frameNavigation : theView->navigation;
  handler->lpVtbl->Invoke(handler, reinterpret_cast<ICoreWebView2*>(theView),
                          reinterpret_cast<ICoreWebView2NavigationStartingEventArgs*>(args));
  const int cancelled = args->cancel;
  release<NavigationArgs>(args);
  return cancelled;
}

// Makes every later controller's creation end with `result`.
__declspec(dllexport) void stand_in_fail_controllers(HRESULT result) {
  controllerFailure = result;
}

// Makes every later script's addition end with `result`.
__declspec(dllexport) void stand_in_fail_scripts(HRESULT result) {
  scriptFailure = result;
}

// Raises DownloadStarting; answers 1 for each of cancel and handled that the host set (cancel
// first, in the tens).
__declspec(dllexport) int stand_in_download() {
  auto* args = new DownloadArgs{{&kDownloadArgs}};
  theView->download->lpVtbl->Invoke(
      theView->download, reinterpret_cast<ICoreWebView2*>(theView),
      reinterpret_cast<ICoreWebView2DownloadStartingEventArgs*>(args));
  const int choices = args->cancel * 10 + args->handled;
  release<DownloadArgs>(args);
  return choices;
}

// Raises ContextMenuRequested with the default menu's items `names` (comma-separated); the
// items left, as the menu would show them, are written back to `left`.
__declspec(dllexport) void stand_in_context_menu(const char* names, char* left, int size) {
  auto* items = new MenuItems{{&kMenuItems}};
  std::string all = names;
  for (std::size_t at = 0; at <= all.size();) {
    std::size_t end = all.find(',', at);
    if (end == std::string::npos) end = all.size();
    items->names.push_back(wide(all.substr(at, end - at)));
    at = end + 1;
  }
  auto* args = new MenuArgs{{&kMenuArgs}, items};
  theView->menu->lpVtbl->Invoke(
      theView->menu, reinterpret_cast<ICoreWebView2*>(theView),
      reinterpret_cast<ICoreWebView2ContextMenuRequestedEventArgs*>(args));
  std::string shown;
  for (const std::wstring& name : items->names)
    shown += (shown.empty() ? "" : ",") + utf8(name.c_str());
  snprintf(left, static_cast<std::size_t>(size), "%s", shown.c_str());
  release<MenuArgs>(args);
  release<MenuItems>(items);
}

// Raises NewWindowRequested for `uri` from the frame whose document is `document` ("" for a
// request that names no frame); answers 1 for
// each of handled and a new window put (handled first, in the tens).
__declspec(dllexport) int stand_in_new_window(const char* uri, const char* document) {
  auto* args = new NewWindowArgs{{&kNewWindowArgs}, wide(uri), wide(document)};
  theView->newWindow->lpVtbl->Invoke(
      theView->newWindow, reinterpret_cast<ICoreWebView2*>(theView),
      reinterpret_cast<ICoreWebView2NewWindowRequestedEventArgs*>(args));
  const int choices = args->handled * 10 + (args->newWindow ? 1 : 0);
  release<NewWindowArgs>(args);
  return choices;
}

// The page's renderer answers again: the scripts that waited for it run, and their completions
// come later, each with its script's result.
__declspec(dllexport) void stand_in_page_answers() {
  for (ICoreWebView2ExecuteScriptCompletedHandler* done : std::exchange(scriptsWaiting, {})) {
    later([done] {
      done->lpVtbl->Invoke(done, S_OK, L"0");
      done->lpVtbl->Release(done);
    });
  }
}

// Raises ProcessFailed of `kind`, as the runtime does when one of its processes ends. For an
// unresponsive renderer the runtime raises it again every few seconds until the renderer answers,
// the test as often as it asks.
// https://learn.microsoft.com/en-us/microsoft-edge/webview2/reference/winrt/microsoft_web_webview2_core/corewebview2processfailedkind
__declspec(dllexport) void stand_in_process_failed(int kind) {
  auto* args =
      new FailureArgs{{&kFailureArgs}, static_cast<COREWEBVIEW2_PROCESS_FAILED_KIND>(kind)};
  theView->failed->lpVtbl->Invoke(theView->failed, reinterpret_cast<ICoreWebView2*>(theView),
                                  reinterpret_cast<ICoreWebView2ProcessFailedEventArgs*>(args));
  release<FailureArgs>(args);
}

// Raises BrowserProcessExited on the latest environment, of `kind`, as the runtime does once the
// ended browser's processes have released the user data folder.
__declspec(dllexport) void stand_in_browser_exited(int kind) {
  Environment* environment = theEnvironment;
  if (environment == nullptr || environment->exited == nullptr) return;
  browsers.erase(environment->folder);
  auto* args =
      new ExitedArgs{{&kExitedArgs}, static_cast<COREWEBVIEW2_BROWSER_PROCESS_EXIT_KIND>(kind)};
  environment->exited->lpVtbl->Invoke(
      environment->exited, reinterpret_cast<ICoreWebView2Environment*>(environment),
      reinterpret_cast<ICoreWebView2BrowserProcessExitedEventArgs*>(args));
  release<ExitedArgs>(args);
}

// Raises AcceleratorKeyPressed on the latest controller for the virtual key `key` of `kind`, with
// Ctrl, Alt and Shift held as asked: the thread's key state says so while the handler runs, as it
// does while the key's message is handled. Answers whether the host set Handled.
__declspec(dllexport) int stand_in_key(int kind, UINT key, int ctrl, int alt, int shift) {
  BYTE before[256], held[256];
  GetKeyboardState(before);
  std::memcpy(held, before, sizeof held);
  held[VK_CONTROL] = ctrl ? 0x80 : 0;
  held[VK_MENU] = alt ? 0x80 : 0;
  held[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(held);
  auto* args = new KeyArgs{{&kKeyArgs}, static_cast<COREWEBVIEW2_KEY_EVENT_KIND>(kind), key};
  ICoreWebView2AcceleratorKeyPressedEventHandler* keys = theController->keys;
  keys->lpVtbl->Invoke(keys, reinterpret_cast<ICoreWebView2Controller*>(theController),
                       reinterpret_cast<ICoreWebView2AcceleratorKeyPressedEventArgs*>(args));
  const int handled = args->handled;
  release<KeyArgs>(args);
  SetKeyboardState(before);
  return handled;
}

}  // extern "C"

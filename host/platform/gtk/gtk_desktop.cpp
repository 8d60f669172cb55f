// The desktop platform on GTK 3 and WebKitGTK 4.1.
#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "host/platform/desktop.h"
#include "host/platform/gtk/answer_stream.h"
#include "host/platform/gtk/gtk_native_ui.h"
#include "host/platform/gtk/gtk_page_guard.h"
#include "host/platform/gtk/main_thread.h"
#include "host/platform/gtk/option_menu.h"
#include "host/platform/gtk/tooltips.h"
#include "host/platform/gtk/webkit_painting.h"
#include "host/platform/guarded.h"
#include "host/platform/request_head.h"

namespace varnello::platform {

struct Desktop::Impl {
  GtkWidget* window = nullptr;
  SchemeHandler handler;
  std::function<bool(const SchemeRequest&)> takesBody;
  std::function<Checked<Body>(const ReadPiece&)> readBody;
  std::function<Failure()> ready;
  Failure readyFailure;
  GtkNativeUi ui{&window};
  PageGuard guard{.ui = &ui};
};

namespace {

// The answer's body goes to the web view as it is: the stream takes over the text, uncopied.
void respond(WebKitURISchemeRequest* request, PageAnswer answer) {
  const auto length = static_cast<gint64>(answer.body.size());
  GInputStream* stream = answer_stream_new(std::move(answer.body), std::move(answer.held));
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  webkit_uri_scheme_response_set_status(response, answer.status, nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
    if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0) {
      webkit_uri_scheme_response_set_content_type(response, value.c_str());
    }
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void fail(WebKitURISchemeRequest* request, const char* why) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CLOSED, why);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// Ends the request on the main thread: with the answer, or closed without one.
void finish(WebKitURISchemeRequest* request, std::optional<PageAnswer> answer) {
  if (answer) {
    respond(request, std::move(*answer));
  } else {
    fail(request, "closed without an answer");
  }
}

// What WebKit tells of the request before its body, read by the platform's rule.
SchemeRequest head_of(WebKitURISchemeRequest* request) {
  RawRequest raw;
  raw.address = webkit_uri_scheme_request_get_uri(request);
  if (const char* method = webkit_uri_scheme_request_get_http_method(request)) raw.method = method;
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer data) {
          static_cast<RawRequest*>(data)->headers.emplace_back(name, value);
        },
        &raw);
  }
  if (WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request)) {
    const char* shown = webkit_web_view_get_uri(view);
    raw.viewAddress = shown ? shown : "";
  }
  return request_head(std::move(raw));
}

// Hands the whole request to the host's handler; its answer comes back to the main thread. A
// handler that throws has taken nothing: the request ends at once without an answer. Takes over
// the reference on `request`.
void take_request(Desktop::Impl* impl, WebKitURISchemeRequest* request, SchemeRequest incoming) {
  const bool taken = guarded("a request on the page's scheme", [&] {
    impl->handler(std::move(incoming), [request](std::optional<PageAnswer> answer) {
      on_main_thread([request, answer = std::move(answer)]() mutable {
        finish(request, std::move(answer));
        g_object_unref(request);
      });
    });
  });
  if (taken) return;
  fail(request, "the host failed to take the request");
  g_object_unref(request);
}

// A request whose body a thread of GLib's pool reads, so that a large body never stalls the
// window. The stream is released on the main thread, where the web view made it; the reader is
// the request's own, as the thread may outlast the Desktop.
struct BodyRead {
  Desktop::Impl* impl;
  WebKitURISchemeRequest* request;
  GInputStream* stream;
  SchemeRequest incoming;
  std::function<Checked<Body>(const ReadPiece&)> readBody;
};

void read_body(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* read = static_cast<BodyRead*>(data);
  Checked<Body> body = read->readBody(
      [stream = read->stream](char* into, std::size_t size) -> std::optional<std::size_t> {
        const gssize got = g_input_stream_read(stream, into, size, nullptr, nullptr);
        if (got < 0) return std::nullopt;
        return static_cast<std::size_t>(got);
      });
  if (body) {
    read->incoming.body = std::move(body->bytes);
    read->incoming.held = std::move(body->held);
  } else {
    read->incoming.bodyRefused = std::move(body.error());
  }
  g_task_return_boolean(task, TRUE);
}

// The request goes on with its whole body, or with none and why (a command never acts on part of
// one).
void body_read(GObject*, GAsyncResult*, gpointer data) {
  std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
  g_object_unref(read->stream);
  take_request(read->impl, read->request, std::move(read->incoming));
}

// Only a command's body is asked for: WebKit ends the whole program inside
// webkit_uri_scheme_request_get_http_body for a body that holds a blob (a Blob or a FormData with a
// file), and the page's bridge sends text or bytes alone.
void schemeRequest(WebKitURISchemeRequest* request, gpointer data) {
  auto* impl = static_cast<Desktop::Impl*>(data);
  g_object_ref(request);
  std::optional<SchemeRequest> incoming;
  bool body = false;
  if (!guarded("a request on the page's scheme", [&] {
        incoming = head_of(request);
        body = impl->takesBody && impl->takesBody(*incoming);
      })) {
    fail(request, "the host failed to take the request");
    g_object_unref(request);
    return;
  }
  GInputStream* stream = body ? webkit_uri_scheme_request_get_http_body(request) : nullptr;
  if (stream == nullptr) return take_request(impl, request, std::move(*incoming));
  auto* read = new BodyRead{impl, request, stream, std::move(*incoming), impl->readBody};
  GTask* task = g_task_new(nullptr, nullptr, body_read, read);
  g_task_set_task_data(task, read, nullptr);
  g_task_run_in_thread(task, read_body);
  g_object_unref(task);
}

void windowDestroyed(GtkWidget*, gpointer data) {
  static_cast<Desktop::Impl*>(data)->window = nullptr;
  gtk_main_quit();
}

// All signals of the window and its web view.
void wire_signals(GtkWidget* window, Desktop::Impl* impl) {
  g_signal_connect(window, "destroy", G_CALLBACK(windowDestroyed), impl);
}

// The profile is kept in the content's folder, so that what the page stores survives a restart.
WebKitWebContext* web_context(const WindowContent& content, Desktop::Impl* impl) {
  const std::string data = content.profileFolder.string();
  const std::string cache = (content.profileFolder / "Cache").string();
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  const std::string scheme(content.scheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), schemeRequest, impl, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  return context;
}

// WebKitGTK 2.50 lets a <link rel=preconnect> look up any host name and connect to it whatever
// the page's policy says, which carries the page's text out in the name: the feature is off.
void no_preconnect(WebKitWebView* view) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (std::strcmp(webkit_feature_get_identifier(feature), "LinkPreconnect") == 0) {
      webkit_settings_set_feature_enabled(webkit_web_view_get_settings(view), feature, FALSE);
    }
  }
  webkit_feature_list_unref(features);
}

// WebKitGTK binds no zoom keys, browser keys and autofill to a bare web view, runs scripts and
// has its developer tools off by default, so none of these needs anything here.
GtkWidget* web_view(const WindowContent& content, Desktop::Impl* impl) {
  WebKitWebContext* context = web_context(content, impl);
  // The main frame's documents of the page's own origin only: the bridge's key never enters a
  // frame inside the page, nor a document from anywhere else.
  WebKitUserContentManager* scripts = webkit_user_content_manager_new();
  const std::string pattern = content.scriptOrigin + "/*";
  const char* const allowed[] = {pattern.c_str(), nullptr};
  for (const std::string& source : content.documentScripts) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
    webkit_user_content_manager_add_script(scripts, script);
    webkit_user_script_unref(script);
  }
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", scripts, nullptr));
  g_object_unref(scripts);
  g_object_unref(context);
  no_preconnect(WEBKIT_WEB_VIEW(view));
  // The host takes drops itself and nothing reacts to them, so a dropped file never replaces the
  // page as the web view's own handling would.
  gtk_drag_dest_unset(view);
  draw_option_menus(view);
  keep_tooltips_under_dialogs(view);
  return view;
}

// The system's icon size: 32 pixels at 96 dots per inch, scaled with the display's resolution.
int system_icon_size(GtkWindow* window) {
  int dpi = 0;  // in 1024ths of a dot per inch; 0 or less when the display names none
  g_object_get(gtk_widget_get_settings(GTK_WIDGET(window)), "gtk-xft-dpi", &dpi, nullptr);
  return dpi > 0 ? (32 * dpi + 96 * 512) / (96 * 1024) : 32;
}

// The window gets one image, of the system's icon size: the artwork's own image of that size,
// else the smallest larger one (the largest when none is larger) scaled to it. A window given
// every size redraws more slowly: in the real window each edit's next frame came 30 ms later.
void set_icon(GtkWindow* window, std::span<const manifest::RgbaImage> icon) {
  if (icon.empty()) return;
  const int size = system_icon_size(window);
  const manifest::RgbaImage* best = &icon.back();
  for (const manifest::RgbaImage& image : icon) {
    if (image.width >= size && image.width < best->width) best = &image;
  }
  GBytes* pixels = g_bytes_new(best->rgba.data(), best->rgba.size());
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, best->width,
                                                best->height, best->width * 4);
  g_bytes_unref(pixels);
  if (best->width != size) {
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixbuf, size, size, GDK_INTERP_BILINEAR);
    g_object_unref(pixbuf);
    pixbuf = scaled;
  }
  gtk_window_set_icon(window, pixbuf);
  g_object_unref(pixbuf);
}

// Title, size, least size and placement; the rest is what a GTK top-level window is by default.
void shape_window(GtkWindow* window, const WindowSettings& settings) {
  gtk_window_set_title(window, settings.title.c_str());
  gtk_window_set_default_size(window, settings.width, settings.height);
  GdkGeometry limits{};
  limits.min_width = settings.minWidth;
  limits.min_height = settings.minHeight;
  gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
  if (settings.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
}

}  // namespace

// Configuration, data and cache in the XDG folders; the local data is the data folder (XDG has
// no roaming part), so the web view's profile lies in $APPLOCALDATA/EBWebView; logs go to
// "logs" in the XDG state folder, where the XDG rules put logs.
manifest::AppFolders app_folders(std::string_view identifier) {
  const std::filesystem::path id(identifier);
  auto under = [&](const char* base) { return (std::filesystem::path(base) / id).string(); };
  return {
      .config = under(g_get_user_config_dir()),
      .data = under(g_get_user_data_dir()),
      .localData = under(g_get_user_data_dir()),
      .cache = under(g_get_user_cache_dir()),
      .log = (std::filesystem::path(g_get_user_state_dir()) / id / "logs").string(),
  };
}

Desktop::Desktop() : impl_(std::make_unique<Impl>()) {}

NativeUi& Desktop::native_ui() {
  return impl_->ui;
}

Desktop::~Desktop() {
  unguard_page(&impl_->guard);
  if (impl_->window) {
    g_signal_handlers_disconnect_by_data(impl_->window, impl_.get());
    gtk_widget_destroy(impl_->window);
  }
}

Failure Desktop::connect(std::string_view programName) {
  close_inspector_switches();
  // First, while no other thread runs: the web process inherits the choice (webkit_painting.h).
  choose_webkit_painting(machine_graphics());
  g_set_prgname(std::string(programName).c_str());
  if (gtk_init_check(nullptr, nullptr)) return std::nullopt;
  // The name that Xlib tried: the argument GDK was given, else the one from the environment.
  return std::string("cannot open display: ") + XDisplayName(gdk_get_display_arg_name());
}

Failure Desktop::run(const std::function<Failure()>& ready) {
  impl_->ready = ready;
  g_idle_add_once(
      [](gpointer data) {
        auto* impl = static_cast<Impl*>(data);
        try {
          impl->readyFailure = impl->ready();
        } catch (const std::exception& error) {
          impl->readyFailure = error.what();
        }
        if (impl->readyFailure) gtk_main_quit();
      },
      impl_.get());
  gtk_main();
  return impl_->readyFailure;
}

Failure Desktop::open_window(const WindowSettings& settings, WindowContent content) {
  const std::string profile = content.profileFolder.string();
  if (g_mkdir_with_parents(profile.c_str(), 0700) != 0) {
    return "cannot create the web view's profile folder " + profile + ": " + std::strerror(errno);
  }
  impl_->handler = std::move(content.handler);
  impl_->guard.origin = content.scriptOrigin;
  impl_->takesBody = std::move(content.takesBody);
  impl_->readBody = std::move(content.readBody);
  impl_->guard.startAddress = content.startAddress;
  impl_->guard.openNewWindow = std::move(content.openNewWindow);
  impl_->guard.pageLostNotice = std::move(content.pageLostNotice);
  impl_->guard.pageBusyNotice = std::move(content.pageBusyNotice);
  GtkWidget* view = web_view(content, impl_.get());
  guard_page(WEBKIT_WEB_VIEW(view), &impl_->guard);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  shape_window(GTK_WINDOW(window), settings);
  set_icon(GTK_WINDOW(window), content.icon);
  gtk_container_add(GTK_CONTAINER(window), view);
  impl_->window = window;
  wire_signals(window, impl_.get());
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), content.startAddress.c_str());
  gtk_widget_show_all(window);
  return std::nullopt;
}

}  // namespace varnello::platform

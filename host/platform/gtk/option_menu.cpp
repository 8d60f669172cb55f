#include "host/platform/gtk/option_menu.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/gtk/main_thread.h"
#include "host/platform/page_colours.h"
#include "text/utf8.h"

namespace varnello::host {
extern const std::string_view kListWatchScript;
}

namespace varnello::platform {
namespace {

// A colour as CSS writes it, rgba(r,g,b,a).
std::string css(const Colour& colour) {
  return "rgba(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
         std::to_string(colour.blue) + "," + std::to_string(colour.alpha) + ")";
}

// The page's colours: rows on its solid surface in its text colour, the highlighted row in its
// accent, an option that cannot be chosen in its hint colour.
constexpr char kLookClass[] = "varnello-options";
std::string look() {
  return "window.varnello-options { border: 1px solid " + css(kBorderStrong) +
         "; }\n"
         "window.varnello-options, window.varnello-options treeview {\n"
         "  background-color: " +
         css(kSurfaceSolid) + ";\n  color: " + css(kText) +
         ";\n}\n"
         "window.varnello-options treeview:selected { background-color: " +
         css(kAccent) + "; color: #ffffff; }\n";
}

// Given once to the screen: it reaches only lists that carry the class.
void add_look() {
  static const bool added = [] {
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, look().c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    return true;
  }();
  (void)added;
}

// A row shows at most this many characters of its label, then an ellipsis: what a row lays out
// is bounded however long the option's label is, and more is never seen in the list's width.
constexpr std::size_t kShownCharacters = 200;

// The first characters of `label` (an ill-formed sequence read as U+FFFD).
std::string shown_label(std::string_view label) {
  std::string shown;
  for (std::size_t count = 0; !label.empty(); ++count) {
    if (count == kShownCharacters) return shown + "\u2026";
    const int length = utf8SequenceLength(label);
    shown.append(length > 0 ? label.substr(0, static_cast<std::size_t>(length)) : "\uFFFD");
    label.remove_prefix(static_cast<std::size_t>(std::abs(length)));
  }
  return shown;
}

// The columns of a list's rows: the option's label as shown, and the colour that it is drawn in
// (none for the list's own).
enum Column { kLabel, kColour, kColumns };

// What the keys need of a row: whether it can be chosen, and its label's first character in
// lower case (0 for none), which a typed letter goes to.
struct Row {
  bool enabled;
  gunichar initial;
};

// One open list: the web view's request, held until the list goes, and the window drawn for it.
struct OpenList {
  WebKitOptionMenu* options;
  GtkWidget* window;
  GtkWidget* rows;
  GtkWidget* view;  // the web view, while it lives
  std::vector<Row> facts;
  // Where the pointer was last seen on the screen: it highlights a row only once it moves.
  int pointerX = 0, pointerY = 0;
  // Where the web view's window is on the screen: a move of it closes the list.
  int windowX = 0, windowY = 0;
};

constexpr char kListKey[] = "varnello-list";
constexpr char kWatchWorld[] = "varnello-lists";

OpenList* list_of(gpointer window) {
  return static_cast<OpenList*>(g_object_get_data(G_OBJECT(window), kListKey));
}

// Asks the page's world of lists to watch the list's element: the list closes when it settles.
// With -1 rows it only ends the watch before it.
void watch_element(GtkWidget* view, int rows, GAsyncReadyCallback settled, gpointer data) {
  const std::string body = std::string(host::kListWatchScript) + "\nreturn watchList(count);";
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "count", "i", rows);
  webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view), body.c_str(), -1,
                                                 g_variant_dict_end(&arguments), kWatchWorld,
                                                 nullptr, nullptr, settled, data);
}

// The window goes, and with it every signal of the list, and so does the watch over its element.
void end_list(OpenList* list) {
  if (list->view) watch_element(list->view, -1, nullptr, nullptr);
  gtk_widget_destroy(list->window);
}

// The list goes; then the web view is told. The web view does not always say "close" back, so
// the window never waits for it.
void close_list(OpenList* list) {
  WebKitOptionMenu* options = WEBKIT_OPTION_MENU(g_object_ref(list->options));
  end_list(list);
  webkit_option_menu_close(options);
  g_object_unref(options);
}

// Closed on a later turn of the loop, out of the signal of the rows that chose, unless it has
// gone by then.
void close_soon(OpenList* list) {
  g_idle_add_once(
      [](gpointer held) {
        if (OpenList* open = list_of(held)) close_list(open);
        g_object_unref(held);
      },
      g_object_ref(list->window));
}

// The watch settled: the element went or its options changed, and its list goes.
void elementChanged(GObject* view, GAsyncResult* result, gpointer held) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value) g_object_unref(value);
  if (error) g_error_free(error);
  if (OpenList* open = list_of(held)) close_list(open);
  g_object_unref(held);
}

// The web view applies the option first; then the list closes.
void choose(OpenList* list, int row) {
  if (row < 0 || !list->facts[static_cast<std::size_t>(row)].enabled) return;
  webkit_option_menu_activate_item(list->options, static_cast<guint>(row));
  close_soon(list);
}

void rowActivated(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, gpointer data) {
  choose(static_cast<OpenList*>(data), gtk_tree_path_get_indices(path)[0]);
}

// A press anywhere but on the list closes it, as Escape does.
gboolean pressed(GtkWidget* window, GdkEventButton* event, gpointer data) {
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
  const bool inside = event->x_root >= x && event->y_root >= y &&
                      event->x_root < x + gtk_widget_get_allocated_width(window) &&
                      event->y_root < y + gtk_widget_get_allocated_height(window);
  if (!inside) close_list(static_cast<OpenList*>(data));
  return !inside;
}

// The highlighted row, or -1.
int cursor(OpenList* list) {
  GtkTreePath* path = nullptr;
  gtk_tree_view_get_cursor(GTK_TREE_VIEW(list->rows), &path, nullptr);
  const int at = path ? gtk_tree_path_get_indices(path)[0] : -1;
  if (path) gtk_tree_path_free(path);
  return at;
}

// The row highlighted and in sight: in the middle of the list when `centred`, else scrolled by
// no more than it takes.
void highlight(OpenList* list, int row, bool centred) {
  GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
  gtk_tree_view_set_cursor(GTK_TREE_VIEW(list->rows), path, nullptr, FALSE);
  gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(list->rows), path, nullptr, centred, 0.5f, 0.0f);
  gtk_tree_path_free(path);
}

// The first row that can be chosen from `row` on in the `direction` (1 or -1), or -1.
int enabled_from(const OpenList& list, int row, int direction) {
  const int count = static_cast<int>(list.facts.size());
  for (row = std::clamp(row, 0, count - 1); row >= 0 && row < count; row += direction) {
    if (list.facts[static_cast<std::size_t>(row)].enabled) return row;
  }
  return -1;
}

// The rows that the list shows at once, less one: what Page Up and Page Down move by.
int page_of(OpenList* list) {
  GtkTreePath *first = nullptr, *last = nullptr;
  int rows = 1;
  if (gtk_tree_view_get_visible_range(GTK_TREE_VIEW(list->rows), &first, &last)) {
    rows = std::max(gtk_tree_path_get_indices(last)[0] - gtk_tree_path_get_indices(first)[0], 1);
    gtk_tree_path_free(first);
    gtk_tree_path_free(last);
  }
  return rows;
}

// The next row after `at` whose label begins with the typed character, from the top again after
// the last row; -1 when none does.
int typed_row(const OpenList& list, int at, gunichar typed) {
  const int count = static_cast<int>(list.facts.size());
  for (int step = 1; step <= count; ++step) {
    const Row& row = list.facts[static_cast<std::size_t>((at + step + count) % count)];
    if (row.enabled && row.initial == typed) return (at + step + count) % count;
  }
  return -1;
}

// The row that a key highlights, from the highlighted one `at` (-1 for none): the arrows, Page
// Up and Down, Home and End move as in the system's own lists, skipping rows that cannot be
// chosen; a letter goes to the next row that begins with it. -1 for a key that moves nothing.
int row_for_key(OpenList* list, int at, const GdkEventKey& key) {
  const int last = static_cast<int>(list->facts.size()) - 1;
  switch (key.keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
      return enabled_from(*list, at - 1, -1);
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
      return enabled_from(*list, at + 1, 1);
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up: {
      const int row = enabled_from(*list, at - page_of(list), -1);
      return row >= 0 ? row : enabled_from(*list, 0, 1);
    }
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down: {
      const int row = enabled_from(*list, at + page_of(list), 1);
      return row >= 0 ? row : enabled_from(*list, last, -1);
    }
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
      return enabled_from(*list, 0, 1);
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
      return enabled_from(*list, last, -1);
    default:
      break;
  }
  const gunichar typed = gdk_keyval_to_unicode(key.keyval);
  const bool plain = !(key.state & (GDK_CONTROL_MASK | GDK_MOD1_MASK));
  return plain && g_unichar_isgraph(typed) ? typed_row(*list, at, g_unichar_tolower(typed)) : -1;
}

// Keys reach the web view, whose window keeps the keyboard's focus, or the list where the
// focus follows the pointer: either way, while the list is open they are the list's. They move its
// highlight, Return chooses the highlighted row, Escape closes the list and changes nothing.
gboolean keyPressed(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  if (list->facts.empty() && event->keyval != GDK_KEY_Escape) return TRUE;
  if (event->keyval == GDK_KEY_Escape) {
    close_list(list);
  } else if (event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter) {
    choose(list, cursor(list));
  } else if (const int row = row_for_key(list, cursor(list), *event); row >= 0) {
    highlight(list, row, false);
  }
  return TRUE;
}

// The pointer highlights the row under it only when it has moved: a pointer resting where the
// list opens, or under rows that the keys scroll, leaves the highlight to the keys.
gboolean pointerMoved(GtkWidget* rows, GdkEventMotion* event, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  const int x = static_cast<int>(event->x_root), y = static_cast<int>(event->y_root);
  if (x == list->pointerX && y == list->pointerY) return FALSE;
  list->pointerX = x;
  list->pointerY = y;
  GtkTreePath* path = nullptr;
  if (event->window == gtk_tree_view_get_bin_window(GTK_TREE_VIEW(rows)) &&
      gtk_tree_view_get_path_at_pos(GTK_TREE_VIEW(rows), static_cast<int>(event->x),
                                    static_cast<int>(event->y), &path, nullptr, nullptr, nullptr)) {
    const int row = gtk_tree_path_get_indices(path)[0];
    if (list->facts[static_cast<std::size_t>(row)].enabled) highlight(list, row, false);
    gtk_tree_path_free(path);
  }
  return FALSE;
}

// A press on the page closes the list and goes no further.
gboolean pagePressed(GtkWidget*, GdkEventButton*, gpointer data) {
  close_list(static_cast<OpenList*>(data));
  return TRUE;
}

// Whether the keyboard's focus has left the window. GDK tells of a loss also when the list's grab
// of the pointer takes the focus that follows the pointer (X without a window manager), which X's
// own word on the focus tells apart.
bool focus_left(GtkWidget* window) {
  GdkDisplay* display = gtk_widget_get_display(window);
  if (!GDK_IS_X11_DISPLAY(display)) return true;
  Window focus = None;
  int revert = 0;
  XGetInputFocus(GDK_DISPLAY_XDISPLAY(display), &focus, &revert);
  return focus != PointerRoot && focus != GDK_WINDOW_XID(gtk_widget_get_window(window));
}

// The list goes when the web view's window loses the keyboard's focus.
gboolean focusLost(GtkWidget* window, GdkEvent*, gpointer data) {
  if (focus_left(window)) close_list(static_cast<OpenList*>(data));
  return FALSE;
}

// The list goes when another grab takes the pointer from it.
gboolean grabBroken(GtkWidget*, GdkEvent*, gpointer data) {
  close_list(static_cast<OpenList*>(data));
  return FALSE;
}

// The list goes when the web view's window moves away from under it.
gboolean windowConfigured(GtkWidget* window, GdkEvent*, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
  if (x != list->windowX || y != list->windowY) close_list(list);
  return FALSE;
}

// The web view closes the list when it is done with it.
void optionsClosed(WebKitOptionMenu*, gpointer data) {
  end_list(static_cast<OpenList*>(data));
}

void windowDestroyed(GtkWidget*, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  g_object_set_data(G_OBJECT(list->window), kListKey, nullptr);
  g_signal_handlers_disconnect_by_data(list->options, list);
  if (list->view) {
    g_signal_handlers_disconnect_by_data(list->view, list);
    g_signal_handlers_disconnect_by_data(gtk_widget_get_toplevel(list->view), list);
    g_object_remove_weak_pointer(G_OBJECT(list->view), reinterpret_cast<gpointer*>(&list->view));
  }
  g_object_unref(list->options);
  delete list;
}

// One row per option, in order, with what the keys need of it; the chosen option's position, or
// -1.
GtkListStore* rows_of(WebKitOptionMenu* options, std::vector<Row>& facts, int& chosen) {
  GtkListStore* rows = gtk_list_store_new(kColumns, G_TYPE_STRING, G_TYPE_STRING);
  const std::string hint = css(kText3);
  const guint count = webkit_option_menu_get_n_items(options);
  facts.reserve(count);
  chosen = -1;
  for (guint i = 0; i < count; ++i) {
    WebKitOptionMenuItem* option = webkit_option_menu_get_item(options, i);
    const bool enabled = webkit_option_menu_item_is_enabled(option);
    const std::string label = shown_label(webkit_option_menu_item_get_label(option));
    gtk_list_store_insert_with_values(rows, nullptr, -1, kLabel, label.c_str(), kColour,
                                      enabled ? nullptr : hint.c_str(), -1);
    facts.push_back(
        {enabled, label.empty() ? 0 : g_unichar_tolower(g_utf8_get_char(label.c_str()))});
    if (webkit_option_menu_item_is_selected(option)) chosen = static_cast<int>(i);
  }
  return rows;
}

// Rows of one fixed height, drawn only where they are seen: the list costs the same however long
// it is. A click chooses the row under the pointer.
GtkWidget* row_view(GtkListStore* rows, OpenList* list) {
  GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(rows));
  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
  GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes(
      nullptr, text, "text", kLabel, "foreground", kColour, nullptr);
  gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
  gtk_tree_view_column_set_expand(column, TRUE);
  gtk_tree_view_append_column(GTK_TREE_VIEW(view), column);
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
  gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(view), TRUE);
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view), FALSE);
  gtk_tree_view_set_activate_on_single_click(GTK_TREE_VIEW(view), TRUE);
  g_signal_connect(view, "row-activated", G_CALLBACK(rowActivated), list);
  g_signal_connect(view, "motion-notify-event", G_CALLBACK(pointerMoved), list);
  return view;
}

// The height of one row: its text's and the space between rows.
int row_height(GtkWidget* view) {
  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  g_object_set(text, "text", "Xg", nullptr);
  int height = 0, gap = 0;
  gtk_cell_renderer_get_preferred_height(text, view, nullptr, &height);
  g_object_ref_sink(text);
  g_object_unref(text);
  gtk_widget_style_get(view, "vertical-separator", &gap, nullptr);
  return height + gap;
}

// Under the element when there is room below it, else above it; as wide as the element and
// `wanted` tall, but no taller than the room on that side.
void place(GtkWidget* window, GtkWidget* scroller, GtkWidget* view, const GdkRectangle& element,
           int wanted) {
  GdkWindow* below = gtk_widget_get_window(view);
  int x = 0, y = 0;
  gdk_window_get_origin(below, &x, &y);
  GdkRectangle area{};
  gdk_monitor_get_workarea(gdk_display_get_monitor_at_window(gdk_window_get_display(below), below),
                           &area);
  const int top = y + element.y, bottom = top + element.height;
  const int roomBelow = area.y + area.height - bottom, roomAbove = top - area.y;
  const bool under = roomBelow >= std::min({roomAbove, wanted, 240});
  const int height = std::max(std::min(wanted, under ? roomBelow : roomAbove), 1);
  gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scroller), height);
  gtk_widget_set_size_request(window, element.width, -1);
  gtk_window_move(GTK_WINDOW(window), x + element.x, under ? bottom : top - height);
}

// The chosen row highlighted and in sight; the pointer goes to the list until it closes, but for
// the window's own events: a close of the window is answered while the list is open. The keys
// stay with the window, which keeps the keyboard's focus, so that its loss is seen (under a grab
// of the keyboard the window would seem to lose it at once, and never again).
void show(OpenList* list, int chosen, GdkEvent* event) {
  gtk_widget_show_all(list->window);
  if (chosen >= 0) highlight(list, chosen, true);
  gtk_widget_grab_focus(list->rows);
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(list->window));
  gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &list->pointerX, &list->pointerY);
  gdk_seat_grab(seat, gtk_widget_get_window(list->window), GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE,
                nullptr, event, nullptr, nullptr);
}

// Every signal that the list follows, in one place: its own window's, the web view's and its
// window's, and the web view's request's.
void connect(OpenList* list, GtkWidget* toplevel) {
  g_object_set_data(G_OBJECT(list->window), kListKey, list);
  g_signal_connect(list->window, "destroy", G_CALLBACK(windowDestroyed), list);
  g_signal_connect(list->window, "key-press-event", G_CALLBACK(keyPressed), list);
  g_signal_connect(list->window, "button-press-event", G_CALLBACK(pressed), list);
  g_signal_connect(list->window, "grab-broken-event", G_CALLBACK(grabBroken), list);
  g_signal_connect(list->view, "key-press-event", G_CALLBACK(keyPressed), list);
  g_signal_connect(list->view, "button-press-event", G_CALLBACK(pagePressed), list);
  g_signal_connect(toplevel, "focus-out-event", G_CALLBACK(focusLost), list);
  g_signal_connect(toplevel, "configure-event", G_CALLBACK(windowConfigured), list);
  g_signal_connect(list->options, "close", G_CALLBACK(optionsClosed), list);
}

gboolean showOptionMenu(WebKitWebView* view, WebKitOptionMenu* options, GdkEvent* event,
                        GdkRectangle* element, gpointer) {
  bool shown = false;
  guarded("a drop-down list", [&] {
    add_look();
    auto* list = new OpenList{WEBKIT_OPTION_MENU(g_object_ref(options)),
                              gtk_window_new(GTK_WINDOW_POPUP), nullptr, GTK_WIDGET(view)};
    int chosen = -1;
    GtkListStore* rows = rows_of(options, list->facts, chosen);
    g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&list->view));
    list->rows = row_view(rows, list);
    GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
    gdk_window_get_origin(gtk_widget_get_window(toplevel), &list->windowX, &list->windowY);
    gtk_window_set_transient_for(GTK_WINDOW(list->window), GTK_WINDOW(toplevel));
    gtk_window_set_destroy_with_parent(GTK_WINDOW(list->window), TRUE);
    gtk_window_set_type_hint(GTK_WINDOW(list->window), GDK_WINDOW_TYPE_HINT_COMBO);
    gtk_style_context_add_class(gtk_widget_get_style_context(list->window), kLookClass);
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(scroller), list->rows);
    gtk_container_add(GTK_CONTAINER(list->window), scroller);
    connect(list, toplevel);
    const int count = static_cast<int>(list->facts.size());
    place(list->window, scroller, GTK_WIDGET(view), *element,
          std::max(count, 1) * row_height(list->rows));
    g_object_unref(rows);
    show(list, chosen, event);
    watch_element(list->view, count, elementChanged, g_object_ref(list->window));
    shown = true;
  });
  return shown;
}

}  // namespace

void draw_option_menus(GtkWidget* view) {
  g_signal_connect(view, "show-option-menu", G_CALLBACK(showOptionMenu), nullptr);
}

}  // namespace varnello::platform

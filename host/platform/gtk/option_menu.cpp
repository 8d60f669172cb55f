#include "host/platform/gtk/option_menu.h"

#include <webkit2/webkit2.h>

#include "host/platform/gtk/main_thread.h"

namespace varnello::platform {
namespace {

// The page's colours: rows on its solid surface in its text colour, the row under the pointer
// or the keys in its accent, an option that cannot be chosen in its hint colour.
constexpr char kLookClass[] = "varnello-options";
constexpr char kLook[] = R"(
menu.varnello-options {
  background-color: #142136;
  color: #e8eef8;
  border: 1px solid rgba(140, 170, 210, 0.22);
}
menu.varnello-options menuitem { color: #e8eef8; }
menu.varnello-options menuitem:hover { background-color: #3b9dff; color: #ffffff; }
menu.varnello-options menuitem:disabled { color: #7186a3; }
menu.varnello-options arrow { background-color: #142136; color: #a9bad2; border-color: #142136; }
)";

// Given once to the screen: it reaches only menus that carry the class.
void add_look() {
  static const bool added = [] {
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kLook, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    return true;
  }();
  (void)added;
}

// One open list: the web view's request, held until the menu goes, and the menu drawn for it.
struct OpenList {
  WebKitOptionMenu* options;
  GtkWidget* menu;
};

void itemActivated(GtkMenuItem* item, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  const guint index = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "varnello-index"));
  webkit_option_menu_activate_item(list->options, index);
}

// GTK deactivates a menu before it activates the chosen item: the list is closed on a later turn
// of the loop, once the choice has reached the web view.
void menuDeactivated(GtkMenuShell*, gpointer data) {
  auto* options = WEBKIT_OPTION_MENU(g_object_ref(static_cast<OpenList*>(data)->options));
  g_idle_add_once(
      [](gpointer held) {
        webkit_option_menu_close(WEBKIT_OPTION_MENU(held));
        g_object_unref(held);
      },
      options);
}

// The web view closes the list when it is done with it or the element goes away.
void optionsClosed(WebKitOptionMenu*, gpointer data) {
  gtk_widget_destroy(static_cast<OpenList*>(data)->menu);
}

void menuDestroyed(GtkWidget*, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  g_signal_handlers_disconnect_by_data(list->options, list);
  g_object_unref(list->options);
  delete list;
}

// One row per option, in order; the chosen one is returned to be selected when the menu shows.
GtkWidget* fill(OpenList* list) {
  GtkWidget* chosen = nullptr;
  const guint count = webkit_option_menu_get_n_items(list->options);
  for (guint i = 0; i < count; ++i) {
    WebKitOptionMenuItem* option = webkit_option_menu_get_item(list->options, i);
    GtkWidget* row = gtk_menu_item_new_with_label(webkit_option_menu_item_get_label(option));
    gtk_widget_set_sensitive(row, webkit_option_menu_item_is_enabled(option));
    g_object_set_data(G_OBJECT(row), "varnello-index", GUINT_TO_POINTER(i));
    g_signal_connect(row, "activate", G_CALLBACK(itemActivated), list);
    gtk_menu_shell_append(GTK_MENU_SHELL(list->menu), row);
    if (webkit_option_menu_item_is_selected(option)) chosen = row;
  }
  gtk_widget_show_all(list->menu);
  return chosen;
}

// The list opens under the element, at least as wide as it, with the chosen option selected.
gboolean showOptionMenu(WebKitWebView* view, WebKitOptionMenu* options, GdkEvent* event,
                        GdkRectangle* element, gpointer) {
  bool shown = false;
  guarded("a drop-down list", [&] {
    add_look();
    auto* list = new OpenList{WEBKIT_OPTION_MENU(g_object_ref(options)), gtk_menu_new()};
    gtk_style_context_add_class(gtk_widget_get_style_context(list->menu), kLookClass);
    gtk_widget_set_size_request(list->menu, element->width, -1);
    gtk_menu_attach_to_widget(GTK_MENU(list->menu), GTK_WIDGET(view), nullptr);
    g_signal_connect(list->menu, "destroy", G_CALLBACK(menuDestroyed), list);
    g_signal_connect(list->menu, "deactivate", G_CALLBACK(menuDeactivated), list);
    g_signal_connect(options, "close", G_CALLBACK(optionsClosed), list);
    GtkWidget* chosen = fill(list);
    gtk_menu_popup_at_rect(GTK_MENU(list->menu), gtk_widget_get_window(GTK_WIDGET(view)), element,
                           GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST, event);
    if (chosen) gtk_menu_shell_select_item(GTK_MENU_SHELL(list->menu), chosen);
    shown = true;
  });
  return shown;
}

}  // namespace

void draw_option_menus(GtkWidget* view) {
  g_signal_connect(view, "show-option-menu", G_CALLBACK(showOptionMenu), nullptr);
}

}  // namespace varnello::platform

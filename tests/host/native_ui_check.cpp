// The dialog service's real dialogs on GTK, under a running X server: each message box must show
// the icon that its kind chooses, the open dialog must select the file that its default path
// names, and a key pressed through the X server must give the expected answer. Prints one
// "ok"/"not ok" line a case; exit code 1 when any failed.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "host/platform/gtk/gtk_native_ui.h"
#include "host/services/dialog_service.h"

namespace {

using varnello::host::AllowedFiles;
using varnello::host::CommandAnswer;
using varnello::host::CommandRequest;
using varnello::host::DialogService;

struct Case {
  const char* body;
  const char* icon;
  const char* shown;  // the buttons' texts in the order shown, joined by "|"
  guint key;
  const char* answer;
};

constexpr Case kCases[] = {
    {R"({"message":"plain"})", "dialog-information", "OK", GDK_KEY_Return, R"("Ok")"},
    {R"({"message":"w","kind":"warning","buttons":"OkCancel"})", "dialog-warning", "Cancel|OK",
     GDK_KEY_Return, R"("Ok")"},
    {R"({"message":"e","kind":"Error","buttons":"YesNo"})", "dialog-error", "No|Yes",
     GDK_KEY_Return, R"("Yes")"},
    {R"({"message":"n","kind":"info","buttons":"YesNo"})", "dialog-information", "No|Yes",
     GDK_KEY_Escape, R"("Cancel")"},
    {R"({"message":"c","buttons":{"OkCancelCustom":["Save_as","Stop"]}})", "dialog-information",
     "Stop|Save_as", GDK_KEY_Return, R"("Save_as")"},
    {R"({"message":"c","buttons":{"OkCancelCustom":["Go","Stop"]}})", "dialog-information",
     "Stop|Go", GDK_KEY_Escape, R"("Stop")"},
    {R"({"message":"y","buttons":{"YesNoCancelCustom":["Sure","Nope","Later"]}})",
     "dialog-information", "Later|Nope|Sure", GDK_KEY_Return, R"("Sure")"},
};

// The texts of the box's buttons, which answer with their index, joined by "|".
std::string button_texts(GtkWidget* box) {
  std::string texts;
  for (gint i = 0; GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), i);
       ++i) {
    texts += (i ? "|" : "") +
             std::string(gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(button)))));
  }
  return texts;
}

// The icon name of the first image shown below `widget`, or "" when it shows none.
std::string icon_below(GtkWidget* widget) {
  if (GTK_IS_IMAGE(widget) && gtk_widget_get_mapped(widget)) {
    const char* name = nullptr;
    gtk_image_get_icon_name(GTK_IMAGE(widget), &name, nullptr);
    return name ? name : "";
  }
  if (!GTK_IS_CONTAINER(widget)) return "";
  std::string found;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child != nullptr && found.empty(); child = child->next) {
    found = icon_below(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return found;
}

// A window of `type` that the X server has mapped and for which `ready` holds, or nullptr.
GtkWidget* shown(GType type, const std::function<bool(GtkWidget*)>& ready) {
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWidget* widget = GTK_WIDGET(item->data);
    GdkWindow* window = gtk_widget_get_window(widget);
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type) && window != nullptr &&
        (gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN) == 0 && ready(widget)) {
      found = widget;
    }
  }
  g_list_free(windows);
  return found;
}

// Focuses the window and presses the key through the X server, as a user would.
void press(GdkWindow* box, guint key) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(box));
  XSetInputFocus(display, GDK_WINDOW_XID(box), RevertToParent, CurrentTime);
  const KeyCode code = XKeysymToKeycode(display, key);  // GDK's key values are X key symbols
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

void iterate_until(const std::function<bool()>& done) {
  while (!done()) g_main_context_iteration(nullptr, TRUE);
}

// Starts the command, waits until its window is shown and `ready`, presses `key` in it and gives
// the answer; `look` reads the window before the key is pressed.
std::string answer_by_key(DialogService& service, std::string_view command, const char* body,
                          GType type, const std::function<bool(GtkWidget*)>& ready, guint key,
                          const std::function<void(GtkWidget*)>& look) {
  const CommandRequest request{
      "plugin:dialog|" + std::string(command), "", "application/json", {}, body, ""};
  const std::vector<const varnello::manifest::Scope*> scopes;
  std::optional<CommandAnswer> answer;
  service.start({command, request, scopes, [&](CommandAnswer a) { answer = std::move(a); }});
  GtkWidget* window = nullptr;
  iterate_until([&] { return (window = shown(type, ready)) != nullptr; });
  look(window);
  press(gtk_widget_get_window(window), key);
  iterate_until([&] { return answer.has_value(); });
  return answer->payload;
}

int report(bool ok, const std::string& what) {
  std::printf("%s - %s\n", ok ? "ok" : "not ok", what.c_str());
  std::fflush(stdout);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* owner = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(owner), "Native dialogs check");
  gtk_widget_show(owner);
  varnello::platform::GtkNativeUi ui(&owner);
  AllowedFiles picked;
  DialogService service(ui, picked, "Varnello");
  int failures = 0;
  const auto any = [](GtkWidget*) { return true; };
  for (const Case& c : kCases) {
    std::string icon;
    std::string shown;
    const std::string answer = answer_by_key(service, "message", c.body, GTK_TYPE_MESSAGE_DIALOG,
                                             any, c.key, [&](GtkWidget* box) {
                                               icon = icon_below(box);
                                               shown = button_texts(box);
                                             });
    failures += report(icon == c.icon && shown == c.shown && answer == c.answer,
                       std::string(c.body) + " " + gdk_keyval_name(c.key) + ": icon " + icon +
                           ", buttons " + shown + ", answer " + answer);
  }
  // The open dialog selects the named file once its folder is read; Return then opens it.
  char* made = g_dir_make_tmp("varnello-dialogs-XXXXXX", nullptr);
  const std::string folder = made;
  g_free(made);
  const std::string proposed = folder + "/proposed.xml";
  for (const char* name : {"/another.xml", "/proposed.xml"}) {
    g_file_set_contents((folder + name).c_str(), "<a/>", -1, nullptr);
  }
  const std::string body = R"({"options":{"defaultPath":")" + proposed + R"("}})";
  const auto selected = [&](GtkWidget* dialog) {
    char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    const bool same = name != nullptr && proposed == name;
    g_free(name);
    return same;
  };
  const std::string opened =
      answer_by_key(service, "open", body.c_str(), GTK_TYPE_FILE_CHOOSER_DIALOG, selected,
                    GDK_KEY_Return, [](GtkWidget*) {});
  failures += report(opened == "\"" + proposed + "\"", "open with " + body + ": " + opened);
  for (const char* name : {"/another.xml", "/proposed.xml", ""}) {
    g_remove((folder + name).c_str());
  }
  gtk_widget_destroy(owner);
  return failures == 0 ? 0 : 1;
}

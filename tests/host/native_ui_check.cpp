// The dialog service's real dialogs on GTK, under a running X server: each message box must show
// the icon that its kind chooses, the open dialog must select the file that its default path
// names, the save dialog must ask about the very file that it answers, and a key pressed through
// the X server must give the expected answer. Prints one
// "ok"/"not ok" line a case; exit code 1 when any failed.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "host/commands/channel.h"
#include "host/platform/gtk/gtk_native_ui.h"
#include "host/services/services.h"
#include "manifest/capability.h"

namespace {

using varnello::host::CommandAnswer;
using varnello::host::CommandChannel;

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

// Focuses the window and presses the keys through the X server, as a user would: each key
// pressed and released in turn, while `held` (a modifier, or 0) is held down.
void press(GdkWindow* box, std::initializer_list<guint> keys, guint held = 0) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(box));
  XSetInputFocus(display, GDK_WINDOW_XID(box), RevertToParent, CurrentTime);
  // GDK's key values are X key symbols.
  if (held) XTestFakeKeyEvent(display, XKeysymToKeycode(display, held), True, CurrentTime);
  for (guint key : keys) {
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
  }
  if (held) XTestFakeKeyEvent(display, XKeysymToKeycode(display, held), False, CurrentTime);
  XFlush(display);
}

void press(GdkWindow* box, guint key) {
  press(box, {key});
}

void iterate_until(const std::function<bool()>& done) {
  while (!done()) g_main_context_iteration(nullptr, TRUE);
}

// Sends the page's dialog command through the channel; `answer` is set once it is answered.
void start(const CommandChannel& channel, std::string_view command, std::string body,
           std::optional<CommandAnswer>& answer) {
  channel.handle({"plugin:dialog|" + std::string(command),
                  "k",
                  "application/json",
                  {},
                  std::move(body),
                  "varnello://localhost/"},
                 [&answer](CommandAnswer a) { answer = std::move(a); });
}

// Starts the command, waits until its window is shown and `ready`, presses `key` in it and gives
// the answer; `look` reads the window before the key is pressed.
std::string answer_by_key(const CommandChannel& channel, std::string_view command, const char* body,
                          GType type, const std::function<bool(GtkWidget*)>& ready, guint key,
                          const std::function<void(GtkWidget*)>& look) {
  std::optional<CommandAnswer> answer;
  start(channel, command, body, answer);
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

// Waits until a window of `type` is shown and `ready`, and gives it.
GtkWidget* wait_for(GType type, const std::function<bool(GtkWidget*)>& ready) {
  GtkWidget* window = nullptr;
  iterate_until([&] { return (window = shown(type, ready)) != nullptr; });
  return window;
}

// Presses `key` in `window` until a window of `type` is shown: a Return in the save dialog's name
// may go to the name's completion first, and is pressed again a second later while the dialog
// stays. Once the dialog is gone its answer is under way, and nothing is pressed in it again.
GtkWidget* press_until_shown(GtkWidget* window, guint key, GType type) {
  g_object_ref(window);
  GtkWidget* found = nullptr;
  while (found == nullptr) {
    if (gtk_widget_get_mapped(window)) press(gtk_widget_get_window(window), key);
    const gint64 again = g_get_monotonic_time() + G_USEC_PER_SEC;
    while ((found = shown(type, [](GtkWidget*) { return true; })) == nullptr &&
           (!gtk_widget_get_mapped(window) || g_get_monotonic_time() < again)) {
      g_main_context_iteration(nullptr, FALSE);
      g_usleep(10000);
    }
  }
  g_object_unref(window);
  return found;
}

std::string text_of(GtkWidget* box) {
  gchar* text = nullptr;
  g_object_get(box, "text", &text, nullptr);
  std::string copy = text ? text : "";
  g_free(text);
  return copy;
}

// A folder holds "mdvr" and "mdvr.xml"; in the save dialog with the XML filter the user types
// "mdvr" and presses Return. The question must name "mdvr.xml", the file that the answer names;
// declined, the dialog comes back with the name typed, and confirmed, the answer is that file.
int save_beside_a_namesake(const CommandChannel& channel, const std::string& folder) {
  for (const char* name : {"/mdvr", "/mdvr.xml"}) {
    g_file_set_contents((folder + name).c_str(), "old", -1, nullptr);
  }
  const std::string body = R"({"options":{"defaultPath":")" + folder +
                           R"(","filters":[{"name":"XML","extensions":["xml"]}]}})";
  std::optional<CommandAnswer> answer;
  start(channel, "save", body, answer);
  const auto in_folder = [&](GtkWidget* dialog) {
    char* current = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
    const bool there = current != nullptr && folder == current;
    g_free(current);
    return there;
  };
  const auto typed_mdvr = [&](GtkWidget* dialog) {
    char* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(dialog));
    const bool same = name != nullptr && std::string(name) == "mdvr";
    g_free(name);
    return same && in_folder(dialog);
  };
  GtkWidget* declined = g_object_ref(wait_for(GTK_TYPE_FILE_CHOOSER_DIALOG, in_folder));
  press(gtk_widget_get_window(declined), {GDK_KEY_a}, GDK_KEY_Control_L);
  press(gtk_widget_get_window(declined), {GDK_KEY_m, GDK_KEY_d, GDK_KEY_v, GDK_KEY_r});
  iterate_until([&] { return typed_mdvr(declined); });
  GtkWidget* question = press_until_shown(declined, GDK_KEY_Return, GTK_TYPE_MESSAGE_DIALOG);
  const std::string asked = text_of(question);
  press(gtk_widget_get_window(question), GDK_KEY_Escape);
  // The dialog shown anew, not the declined one on its way out (held, so that no new one takes
  // its address).
  GtkWidget* dialog = wait_for(GTK_TYPE_FILE_CHOOSER_DIALOG, [&](GtkWidget* shownAnew) {
    return shownAnew != declined && typed_mdvr(shownAnew);
  });
  g_object_unref(declined);
  const bool backAfterDecline = !answer.has_value();
  question = press_until_shown(dialog, GDK_KEY_Return, GTK_TYPE_MESSAGE_DIALOG);
  const std::string askedAgain = text_of(question);
  press(gtk_widget_get_window(question), GDK_KEY_Return);
  iterate_until([&] { return answer.has_value(); });
  const std::string expected = "A file named \"mdvr.xml\" already exists. Replace it?";
  const bool ok = asked == expected && askedAgain == expected && backAfterDecline &&
                  answer->payload == "\"" + folder + "/mdvr.xml\"";
  return report(ok, "save \"mdvr\" beside mdvr and mdvr.xml: asked \"" + asked + "\", then \"" +
                        askedAgain + "\", answer " + answer->payload);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* owner = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(owner), "Native dialogs check");
  gtk_widget_show(owner);
  varnello::platform::GtkNativeUi ui(&owner);
  const varnello::manifest::AccessList access =
      varnello::manifest::derive_access_list(varnello::manifest::TargetOs::Linux);
  varnello::host::Services services(ui, {}, "Varnello");
  const CommandChannel channel(access, varnello::host::service_table(), services, "k",
                               "varnello://localhost", "main");
  int failures = 0;
  const auto any = [](GtkWidget*) { return true; };
  for (const Case& c : kCases) {
    std::string icon;
    std::string shown;
    const std::string answer = answer_by_key(channel, "message", c.body, GTK_TYPE_MESSAGE_DIALOG,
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
      answer_by_key(channel, "open", body.c_str(), GTK_TYPE_FILE_CHOOSER_DIALOG, selected,
                    GDK_KEY_Return, [](GtkWidget*) {});
  failures += report(opened == "\"" + proposed + "\"", "open with " + body + ": " + opened);
  failures += save_beside_a_namesake(channel, folder);
  for (const char* name : {"/another.xml", "/proposed.xml", "/mdvr", "/mdvr.xml", ""}) {
    g_remove((folder + name).c_str());
  }
  gtk_widget_destroy(owner);
  return failures == 0 ? 0 : 1;
}

#include "host/platform/gtk/tooltips.h"

namespace varnello::platform {
namespace {

// Runs before the web view's own answer and withholds it while the grab is elsewhere.
gboolean queryTooltip(GtkWidget* view, gint, gint, gboolean, GtkTooltip*, gpointer) {
  GtkWidget* holder = gtk_grab_get_current();
  if (holder && gtk_widget_get_toplevel(holder) != gtk_widget_get_toplevel(view)) {
    g_signal_stop_emission_by_name(view, "query-tooltip");
  }
  return FALSE;
}

}  // namespace

void keep_tooltips_under_dialogs(GtkWidget* view) {
  g_signal_connect(view, "query-tooltip", G_CALLBACK(queryTooltip), nullptr);
}

}  // namespace varnello::platform

// The page's tooltips and the window's dialogs.
#pragma once

#include <gtk/gtk.h>

namespace varnello::platform {

// From now on the view shows no tooltip while another window holds the input (a modal dialog,
// a message box, an open drop-down list), so that none comes up above it: the web view asks
// for its tooltip again once the page has answered the click that opened the dialog.
void keep_tooltips_under_dialogs(GtkWidget* view);

}  // namespace varnello::platform

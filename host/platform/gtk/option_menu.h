// The web view's open drop-down lists, drawn as GTK menus in the page's dark colours.
#pragma once

#include <gtk/gtk.h>

namespace varnello::platform {

// From now on the view's drop-down lists open as menus of the page's look. The web view's own
// list takes the desktop's theme whatever colour scheme the page asks for; the look is given to
// these menus alone, so that file dialogs and message boxes keep the desktop's.
void draw_option_menus(GtkWidget* view);

}  // namespace varnello::platform

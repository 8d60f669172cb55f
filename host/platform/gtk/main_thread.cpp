/*
 * Moves the work into a heap copy that an idle source owns; the main loop runs it once, then its
 * destroy function deletes the copy.
 */
#include "host/platform/gtk/main_thread.h"

#include <glib.h>

#include "host/platform/guarded.h"

namespace varnello::platform {

void on_main_thread(std::function<void()> work) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) {
        guarded("work on the main thread", *static_cast<std::function<void()>*>(data));
        // Removing the source after one run is what triggers that deletion.
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace varnello::platform

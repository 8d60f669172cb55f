// When the page's process ends or stops answering: what the user is told, and how the page comes
// back.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "host/platform/native_ui.h"

namespace varnello::platform {

// How a process of the web view ended, in the terms of either web view.
enum class PageEnd {
  Crashed,       // the page's renderer ended unexpectedly
  OverMemory,    // the renderer was ended for using too much memory
  EndedByHost,   // the renderer was ended on purpose
  Unresponsive,  // the renderer stopped answering; it may answer again, with the page whole
  BrowserEnded,  // the process that holds every view ended
  HelperEnded,   // a helper process (graphics, network, ...), which the web view replaces
};

enum class PageReturn {
  Untouched,  // the page lives on: nothing is told
  Reload,     // the start address is loaded again in the same view
  NewView,    // the view is made anew, then the start address loaded
  Asked,      // the page is kept; the user is asked whether to wait for it or to load it again
};

// Whether the user is told (Asked: with page_busy_notice, else with page_lost_notice), and what
// happens once the notice is closed.
PageReturn page_return(PageEnd end);

// The notice told when the page is lost, in both of the page's languages since the platform does
// not know which one the page shows: titled `title`, a warning, with one button.
MessageRequest page_lost_notice(std::string_view title);

// The notice told while the page does not answer, in both languages: its buttons load the page
// again or wait, waiting being the default. The page may still answer: its work is not lost.
MessageRequest page_busy_notice(std::string_view title);

// What the busy notice's answer (the pressed button, or nothing when it was dismissed or closed
// because the page answered again) comes to: Reload for its reload button alone, else Untouched.
PageReturn busy_answered(std::optional<std::size_t> pressed);

}  // namespace varnello::platform

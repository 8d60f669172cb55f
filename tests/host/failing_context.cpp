// Replaces the application context's assembly for this test executable with one that fails.
#include <stdexcept>

#include "manifest/app_context.h"

varnello::manifest::AppContext varnello::manifest::build_app_context(embedded::PageFiles,
                                                                     IconLoader) {
  throw std::logic_error("building the context failed on purpose");
}

#include "host/platform/win32/apartment.h"

#include <objbase.h>

#include "host/platform/guarded.h"

namespace varnello::platform {

std::thread apartment_thread(const char* where, std::function<void()> work) {
  return std::thread([where, work = std::move(work)] {
    // Without an apartment the dialogs fail to be created and say so; `work` still answers.
    const HRESULT entered =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    guarded(where, work);
    if (SUCCEEDED(entered)) CoUninitialize();
  });
}

}  // namespace varnello::platform

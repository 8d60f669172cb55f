#include "host/platform/win32/webview2_environment.h"

#include <atomic>
#include <utility>

#include "host/platform/win32/system_error.h"

namespace varnello::platform {
namespace {

using CreateEnvironment = decltype(&CreateCoreWebView2EnvironmentWithOptions);

constexpr const wchar_t* kLoader = L"WebView2Loader.dll";

// The loader's answer, handed to `done` once.
class Completed final : public ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler {
 public:
  explicit Completed(EnvironmentDone done) : done_(std::move(done)) {}

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == IID_IUnknown ||
        id == IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Invoke(HRESULT result, ICoreWebView2Environment* environment) override {
    if (FAILED(result) || environment == nullptr) {
      done_(nullptr, "the WebView2 environment could not be created: " + hresult_text(result));
    } else {
      done_(environment, std::nullopt);
    }
    return S_OK;
  }

 private:
  std::atomic<ULONG> references_{1};
  EnvironmentDone done_;
};

}  // namespace

Failure create_webview2_environment(const std::wstring& profileFolder,
                                    ICoreWebView2EnvironmentOptions* options,
                                    EnvironmentDone done) {
  // Never from the working folder or the search path, where another DLL of its name may lie.
  HMODULE loader = LoadLibraryExW(kLoader, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
  if (loader == nullptr) {
    return "the WebView2 loader WebView2Loader.dll cannot be loaded from the program's folder: " +
           system_error_text(GetLastError());
  }
  auto create = reinterpret_cast<CreateEnvironment>(
      reinterpret_cast<void*>(GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
  if (create == nullptr) {
    return "the WebView2 loader has no CreateCoreWebView2EnvironmentWithOptions: " +
           system_error_text(GetLastError());
  }
  auto* completed = new Completed(std::move(done));
  // The installed runtime: no folder of a fixed runtime is named.
  const HRESULT result = create(nullptr, profileFolder.c_str(), options, completed);
  completed->Release();
  if (FAILED(result)) return "no WebView2 runtime could be found: " + hresult_text(result);
  return std::nullopt;
}

}  // namespace varnello::platform

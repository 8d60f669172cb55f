#include "host/platform/win32/webview2_options.h"

#include <cstring>
#include <vector>

#include "host/platform/win32/webview2_com.h"

namespace varnello::platform {
namespace {

// The version of the SDK's interfaces, which the loader compares with the installed runtime's.
constexpr const wchar_t* kTargetVersion = L"131.0.2903.40";

LPWSTR copy_text(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (copy) std::memcpy(copy, text.c_str(), bytes);
  return copy;
}

class SchemeRegistration final : public Counted<ICoreWebView2CustomSchemeRegistration> {
 public:
  SchemeRegistration(std::wstring scheme, std::wstring origin)
      : scheme_(std::move(scheme)), origin_(std::move(origin)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    return answer(
        id == IID_IUnknown || id == IID_ICoreWebView2CustomSchemeRegistration ? this : nullptr,
        object);
  }
  HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* name) override {
    *name = copy_text(scheme_);
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  // Secure: the page keeps the abilities of a secure context (the clipboard, storage).
  HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* secure) override {
    *secure = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) override {
    *origins = static_cast<LPWSTR*>(CoTaskMemAlloc(sizeof(LPWSTR)));
    if (*origins == nullptr) return E_OUTOFMEMORY;
    (*origins)[0] = copy_text(origin_);
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32, LPCWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* authority) override {
    *authority = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL) override { return E_NOTIMPL; }

 private:
  std::wstring scheme_;
  std::wstring origin_;
};

// Every option but the scheme keeps the runtime's default (no extra arguments, the system's
// language); the runtime reads them once, while it creates the environment.
class Options final
    : public Counted<ICoreWebView2EnvironmentOptions, ICoreWebView2EnvironmentOptions4> {
 public:
  explicit Options(Com<ICoreWebView2CustomSchemeRegistration> scheme)
      : scheme_(std::move(scheme)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == IID_IUnknown || id == IID_ICoreWebView2EnvironmentOptions) {
      return answer(static_cast<ICoreWebView2EnvironmentOptions*>(this), object);
    }
    return answer(id == IID_ICoreWebView2EnvironmentOptions4
                      ? static_cast<ICoreWebView2EnvironmentOptions4*>(this)
                      : nullptr,
                  object);
  }
  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
    return empty(value);
  }
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return empty(value); }
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
    *value = copy_text(kTargetVersion);
    return *value ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
    *allow = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override {
    return E_NOTIMPL;
  }
  // The caller takes a reference on each registration and frees the array.
  HRESULT STDMETHODCALLTYPE GetCustomSchemeRegistrations(
      UINT32* count, ICoreWebView2CustomSchemeRegistration*** registrations) override {
    *registrations = static_cast<ICoreWebView2CustomSchemeRegistration**>(
        CoTaskMemAlloc(sizeof(ICoreWebView2CustomSchemeRegistration*)));
    if (*registrations == nullptr) return E_OUTOFMEMORY;
    (*registrations)[0] = scheme_.get();
    scheme_->AddRef();
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  SetCustomSchemeRegistrations(UINT32, ICoreWebView2CustomSchemeRegistration**) override {
    return E_NOTIMPL;
  }

 private:
  static HRESULT empty(LPWSTR* value) {
    *value = copy_text(L"");
    return *value ? S_OK : E_OUTOFMEMORY;
  }

  Com<ICoreWebView2CustomSchemeRegistration> scheme_;
};

}  // namespace

Com<ICoreWebView2EnvironmentOptions> environment_options(const std::wstring& scheme,
                                                         const std::wstring& origin) {
  Com<ICoreWebView2CustomSchemeRegistration> registration;
  *registration.out() = new SchemeRegistration(scheme, origin);
  Com<ICoreWebView2EnvironmentOptions> options;
  *options.out() = new Options(std::move(registration));
  return options;
}

}  // namespace varnello::platform

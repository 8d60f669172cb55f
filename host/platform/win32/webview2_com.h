// The few COM helpers the web view's glue needs beside the owning pointer: handler objects made of
// functions, in place of the WRL helpers that mingw-w64 does not have.
#pragma once

#include <WebView2.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "host/platform/win32/com_ptr.h"

namespace varnello::platform {

// A handler interface whose Invoke calls a function; one reference for its creator.
template <typename Interface, const IID& kId, typename Signature = decltype(&Interface::Invoke)>
class Handler;

template <typename Interface, const IID& kId, typename... Args>
class Handler<Interface, kId, HRESULT (STDMETHODCALLTYPE Interface::*)(Args...)> final
    : public Interface {
 public:
  using Function = std::function<HRESULT(Args...)>;
  explicit Handler(Function function) : function_(std::move(function)) {}

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == IID_IUnknown || id == kId) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return function_(args...); }

 private:
  std::atomic<ULONG> references_{1};
  Function function_;
};

// A new handler, owned by the returned pointer; registering it takes a reference of its own.
template <typename Interface, const IID& kId, typename Function>
Com<Interface> handler(Function function) {
  Com<Interface> held;
  *held.out() = new Handler<Interface, kId>(std::move(function));
  return held;
}

// A string the web view allocated for its caller, taken over and freed.
inline std::wstring take_text(LPWSTR text) {
  std::wstring taken = text ? text : L"";
  CoTaskMemFree(text);
  return taken;
}

}  // namespace varnello::platform

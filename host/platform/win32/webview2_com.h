// The few COM helpers the web view's glue needs: an owning interface pointer and handler objects
// made of functions, in place of the WRL helpers that mingw-w64 does not have.
#pragma once

#include <WebView2.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>

namespace varnello::platform {

// Holds one reference; releases it when it goes.
template <typename Interface>
class Com {
 public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  Com(Com&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  Com& operator=(Com&& other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~Com() { reset(); }

  // Takes a reference of its own on `pointer`.
  static Com share(Interface* pointer) {
    Com held;
    held.pointer_ = pointer;
    if (pointer) pointer->AddRef();
    return held;
  }
  void reset() {
    if (pointer_) std::exchange(pointer_, nullptr)->Release();
  }
  Interface** out() {
    reset();
    return &pointer_;
  }
  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // The same object under another of its interfaces; empty when it has none such.
  template <typename Other>
  Com<Other> as(const IID& id) const {
    Com<Other> other;
    if (pointer_) pointer_->QueryInterface(id, reinterpret_cast<void**>(other.out()));
    return other;
  }

 private:
  Interface* pointer_ = nullptr;
};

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

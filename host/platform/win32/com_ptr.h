// One owned reference to a COM object, released when it goes.
#pragma once

#include <unknwn.h>

#include <utility>

namespace varnello::platform {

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
  // The slot that a creating function fills; the reference it leaves there is this one's.
  Interface** out() {
    reset();
    return &pointer_;
  }
  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // The same object under another of its interfaces; empty when it has none such. The identifier
  // is explicit: mingw-w64 has `__uuidof` only for the interfaces of its own headers.
  template <typename Other>
  Com<Other> as(const IID& id) const {
    Com<Other> other;
    if (pointer_) pointer_->QueryInterface(id, reinterpret_cast<void**>(other.out()));
    return other;
  }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace varnello::platform

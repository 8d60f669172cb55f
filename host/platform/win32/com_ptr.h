// One owned reference to a COM object, released when it goes.
#pragma once

#include <unknwn.h>

#include <utility>

namespace varnello::platform {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~ComPtr() {
    if (object_ != nullptr) object_->Release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // The slot that a creating function fills; the reference it leaves there is this one's.
  T** put() { return &object_; }
  void** put_void() { return reinterpret_cast<void**>(&object_); }

  // The same object through interface `U`, or empty when it has none.
  template <typename U>
  ComPtr<U> as() const {
    ComPtr<U> other;
    if (object_ != nullptr) object_->QueryInterface(__uuidof(U), other.put_void());
    return other;
  }

 private:
  T* object_ = nullptr;
};

}  // namespace varnello::platform

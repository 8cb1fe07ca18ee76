#pragma once
// std::allocator, except that growing a vector without a value leaves the new
// bytes unset instead of zeroing them. For the large buffers that a pass fills
// whole: the zero fill would be one more pass over the memory, and it would
// make the thread that allocates touch every page first instead of the
// threads that fill them.
#include <memory>
#include <new>
#include <utility>

// Sanitizer builds fill unset memory with 0xA5 where they make it, so that a
// byte a pass forgets to write shows in the tests.
#if defined(__SANITIZE_ADDRESS__)
#define ZUB_POISON_UNFILLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUB_POISON_UNFILLED 1
#endif
#endif
#ifndef ZUB_POISON_UNFILLED
#define ZUB_POISON_UNFILLED 0
#endif

namespace zub {

template <class T>
struct UnsetOnGrowth : std::allocator<T> {
  using std::allocator<T>::allocator;
  template <class U>
  struct rebind {
    using other = UnsetOnGrowth<U>;
  };
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

}  // namespace zub

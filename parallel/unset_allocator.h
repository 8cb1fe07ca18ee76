#pragma once
// std::allocator, except that growing a vector without a value leaves the new
// bytes unset instead of zeroing them. For the large buffers that a pass fills
// whole: the zero fill would be one more pass over the memory, and it would
// make the thread that allocates touch every page first instead of the
// threads that fill them.
//
// A buffer of 2 MiB or more (a picture, a gray array) also asks the system for
// huge pages where it can: a 36 MB picture then costs about 18 page faults
// instead of 9 000 when it is first filled, and as few pages to free when it
// goes. The system may say no (transparent huge pages off), and the bytes are
// the same either way.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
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
  T* allocate(std::size_t n) {
    T* p = std::allocator<T>::allocate(n);
    adviseHugePages(p, n * sizeof(T));
    return p;
  }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

 private:
  // The whole pages the buffer lies on; those of its 2 MiB-aligned stretches
  // can become huge pages. A refusal changes nothing, so it is not checked.
  static void adviseHugePages(void* p, std::size_t bytes) noexcept {
    constexpr std::size_t hugeBytes = std::size_t{2} << 20, pageBytes = 4096;
    if (bytes < hugeBytes) return;
    const auto first = reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{pageBytes - 1};
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes + pageBytes - 1) & ~std::uintptr_t{pageBytes - 1};
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
  }
};

}  // namespace zub

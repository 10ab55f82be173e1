// Blocks of one size for the cells of the lists a model is made of: a
// model holds millions of them, and each taken from the general allocator
// would carry its header and its rounding (a 64-byte argument cell takes
// 80 bytes there, 64 here).
//
// Protocol:
//  1. Blocks are cut from chunks of blocks_per_chunk; a chunk is never given
//     back, a block given back goes on the free list of its size and is the
//     next one taken.
//  2. One pool per block size and alignment, process-wide, for one thread
//     (the programs of the platform run single-threaded; the programs that
//     run work on a second thread link no platform list).
//  3. A chunk is aligned for its blocks, also beyond the alignment the
//     general allocator gives by default; a block's size is a multiple of
//     its alignment, so every block of a chunk is aligned.
//  4. Under AddressSanitizer the allocator is the general one, so that the
//     sanitizer still sees every cell's use after its release.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace cell_pool {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool enabled = false;
#else
inline constexpr bool enabled = true;
#endif

template <std::size_t Size, std::size_t Align>
class pool {
public:
  static void* take() {
    if (!free_) grow();
    block* b = free_;
    free_ = b->next;
    return b;
  }
  static void give_back(void* p) {
    block* b = static_cast<block*>(p);
    b->next = free_;
    free_ = b;
  }

private:
  union block {
    block* next;
    alignas(Align) unsigned char bytes[Size];
  };
  static constexpr std::size_t blocks_per_chunk = 4096;

  static void grow() {
    void* room = alignof(block) > __STDCPP_DEFAULT_NEW_ALIGNMENT__
                     ? ::operator new(sizeof(block) * blocks_per_chunk, std::align_val_t{alignof(block)})
                     : ::operator new(sizeof(block) * blocks_per_chunk);
    block* chunk = static_cast<block*>(room);
    for (std::size_t i = blocks_per_chunk; i-- > 0;) {
      chunk[i].next = free_;
      free_ = &chunk[i];
    }
  }

  static inline block* free_ = nullptr;
};

// A standard allocator over the pools: single objects come from the pool of
// their size, arrays from the general allocator (aligned for T, a count too
// large refused).
template <class T>
struct allocator {
  using value_type = T;
  allocator() = default;
  template <class U>
  allocator(const allocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(pool<sizeof(T), alignof(T)>::take());
    return std::allocator<T>{}.allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1)
      pool<sizeof(T), alignof(T)>::give_back(p);
    else
      std::allocator<T>{}.deallocate(p, n);
  }
  template <class U>
  bool operator==(const allocator<U>&) const noexcept {
    return true;
  }
};

} // namespace cell_pool

#include "LIGHT_TOOLS/COMPONENTS/gmp_memory/gmp_memory.hpp"

#include <gmp.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace gmp_memory {

namespace {

void* Allocate(std::size_t size) {
  void* p = std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* Reallocate(void* old, std::size_t, std::size_t size) {
  // realloc leaves the old block in place when it fails: the number that
  // owns it stays whole for its destructor.
  void* p = std::realloc(old, size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void Free(void* p, std::size_t) { std::free(p); }

}  // namespace

void InstallThrowingAllocator() { mp_set_memory_functions(Allocate, Reallocate, Free); }

}  // namespace gmp_memory

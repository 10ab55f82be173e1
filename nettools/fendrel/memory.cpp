// lp_solve uses what malloc, calloc, realloc and strdup give without always
// looking: under a memory limit it writes through a null pointer. fendrel
// is linked so that these calls, lp_solve's and its own, come here (the
// linker's --wrap): an allocation that fails ends the run as any failure to
// get memory does, with "Error: Not enough memory" and status 1.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* old, std::size_t size);
char* __real_strdup(const char* text);
}

namespace {

// Nothing here allocates: the message goes through the buffer standard
// output already has, or none.
[[noreturn]] void OutOfMemory() {
  std::fflush(stdout);
  std::fputs("Error: Not enough memory\n", stdout);
  std::fflush(stdout);
  std::_Exit(1);
}

}  // namespace

extern "C" {

void* __wrap_malloc(std::size_t size) {
  void* p = __real_malloc(size);
  if (p == nullptr && size != 0) OutOfMemory();
  return p;
}

void* __wrap_calloc(std::size_t count, std::size_t size) {
  void* p = __real_calloc(count, size);
  if (p == nullptr && count != 0 && size != 0) OutOfMemory();
  return p;
}

void* __wrap_realloc(void* old, std::size_t size) {
  void* p = __real_realloc(old, size);
  if (p == nullptr && size != 0) OutOfMemory();
  return p;
}

char* __wrap_strdup(const char* text) {
  char* p = __real_strdup(text);
  if (p == nullptr) OutOfMemory();
  return p;
}

}

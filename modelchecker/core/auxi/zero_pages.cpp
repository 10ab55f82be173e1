#include "modelchecker/core/auxi/zero_pages.hpp"

#include <sys/mman.h>

#include <cstring>

namespace zevrin::aux {

bool ZeroPages::allocate(std::size_t bytes, bool huge) {
  release();
  if (bytes == 0) bytes = 1;
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  data_ = p;
  bytes_ = bytes;
  if (huge) adviseHugePages();
  return true;
}

void ZeroPages::adviseHugePages() {
  // Large arrays are read at random: huge pages spare most TLB misses.
  if (data_ && bytes_ >= hugeFrom) madvise(data_, bytes_, MADV_HUGEPAGE);
  advised_ = true;
}

void ZeroPages::clear() {
  if (!data_) return;
  // Small arrays are cheaper to wipe than to unmap page by page.
  if (bytes_ < 64 * 1024 || madvise(data_, bytes_, MADV_DONTNEED) != 0) std::memset(data_, 0, bytes_);
}

void ZeroPages::clearFrom(std::size_t from) {
  const std::size_t page = 4096, start = (from + page - 1) / page * page;
  if (!data_ || start >= bytes_) return;
  madvise(static_cast<char*>(data_) + start, bytes_ - start, MADV_DONTNEED);
}

void ZeroPages::release() {
  if (data_) munmap(data_, bytes_);
  data_ = nullptr;
  bytes_ = 0;
  advised_ = false;
}

}  // namespace zevrin::aux

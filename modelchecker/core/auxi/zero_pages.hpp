// Large zero-filled arrays taken as anonymous memory: pages become resident
// only when touched, and clear() hands them back (they read as zero again).
#pragma once

#include <cstddef>

namespace zevrin::aux {

class ZeroPages {
 public:
  ZeroPages() = default;
  ZeroPages(const ZeroPages&) = delete;
  ZeroPages& operator=(const ZeroPages&) = delete;
  ~ZeroPages() { release(); }

  // Maps bytes of zeroed memory; false when the system refuses.
  bool allocate(std::size_t bytes);
  // Every byte reads as zero again; the pages stop being resident.
  void clear();
  void release();
  void* data() const { return data_; }

 private:
  void* data_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace zevrin::aux

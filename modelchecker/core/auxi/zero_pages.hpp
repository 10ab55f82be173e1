// Large zero-filled arrays taken as anonymous memory: pages become resident
// only when touched, and clear() hands them back (they read as zero again).
#pragma once

#include <cstddef>

namespace zevrin::aux {

class ZeroPages {
 public:
  // Arrays from this size on may take huge pages.
  static constexpr std::size_t hugeFrom = std::size_t(4) << 20;
  ZeroPages() = default;
  ZeroPages(const ZeroPages&) = delete;
  ZeroPages& operator=(const ZeroPages&) = delete;
  ~ZeroPages() { release(); }

  // Maps bytes of zeroed memory; false when the system refuses. Huge pages
  // are asked for large arrays unless huge is false.
  bool allocate(std::size_t bytes, bool huge = true);
  // Every byte reads as zero again; the pages stop being resident.
  void clear();
  // The same for the bytes from offset from on (whole pages only).
  void clearFrom(std::size_t from);
  // Large arrays: pages touched from now on are huge pages.
  void adviseHugePages();
  // For an array allocated without huge pages whose first used bytes are
  // in use: huge pages once that reaches hugeUse (before, a huge page
  // would mostly hold memory never used).
  static constexpr std::size_t hugeUse = std::size_t(4) << 20;
  void inUse(std::size_t used) {
    if (!advised_ && used >= hugeUse) adviseHugePages();
  }
  void release();
  void* data() const { return data_; }

 private:
  void* data_ = nullptr;
  std::size_t bytes_ = 0;
  bool advised_ = false;
};

}  // namespace zevrin::aux

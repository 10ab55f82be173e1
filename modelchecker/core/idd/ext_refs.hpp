// Counts of the handles that hold each node index (indices >= 2 only), as
// a flat array by index. It outlives the store: handles may be released
// after Idd::done, and a later init keeps the counts.
#pragma once

#include <cstdint>
#include <vector>

namespace zevrin::idd {

class ExtRefs {
 public:
  void inc(std::uint32_t i) {
    if (i < 2) return;
    if (i >= counts_.size()) counts_.resize(std::size_t(i) + 1 + counts_.size() / 2, 0);
    ++counts_[i];
  }
  // False when i is not held by any handle.
  bool dec(std::uint32_t i) {
    if (i < 2) return true;
    if (i >= counts_.size() || counts_[i] == 0) return false;
    --counts_[i];
    return true;
  }
  std::uint32_t count(std::uint32_t i) const { return i < counts_.size() ? counts_[i] : 0; }
  template <class F>
  void forEachHeld(F f) const {
    for (std::uint32_t i = 2; i < counts_.size(); ++i)
      if (counts_[i] != 0) f(i);
  }

 private:
  std::vector<std::uint32_t> counts_;
};

}  // namespace zevrin::idd

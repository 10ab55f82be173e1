// Run-time records of one family, reused between statements.
#pragma once

#include <cstddef>
#include <deque>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tessel_record_pool {

// Records of one family, handed out by address: a slot that a collection
// finds unreachable is emptied and handed out again.
template <class T> class record_pool {
public:
  template <class... A> T* make(A&&... a) {
    ++made_;
    if (free_.empty()) return &slots_.emplace_back(std::forward<A>(a)...);
    T* r = free_.back();
    free_.pop_back();
    *r = T(std::forward<A>(a)...);
    return r;
  }
  // Every slot whose record is not in `reached` becomes free.
  void sweep(const std::unordered_set<const T*>& reached) {
    free_.clear();
    for (T& r : slots_)
      if (reached.count(&r) == 0) {
        r = T();
        free_.push_back(&r);
      }
    made_ = 0;
  }
  void clear() {
    free_.clear();
    slots_.clear();
    made_ = 0;
  }
  // Records handed out since the last sweep or clear.
  std::size_t made() const { return made_; }
  // Slots allocated, in use or free.
  std::size_t size() const { return slots_.size(); }

private:
  std::deque<T> slots_;
  std::vector<T*> free_;
  std::size_t made_ = 0;
};

} // namespace tessel_record_pool

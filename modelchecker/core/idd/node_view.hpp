// Read access to store nodes for the recursive operations, and a builder
// for new node contents.
//
// Every recursive operation follows one skeleton, in this order:
//   terminal cases, normalise commutative operands, cache lookup,
//   recurse, make the node (Store::insert), cache store.
// Lists of a node are taken as shared copies before recursing: a nested
// insert may let an equal list take over the node's chain.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "modelchecker/core/auxi/cnst.hpp"
#include "modelchecker/core/idd/store.hpp"

namespace zevrin::idd::view {

inline std::uint32_t level(std::uint32_t a) { return Store::nodes().level(a); }
inline const ulist::UList& children(std::uint32_t a) { return Store::nodes().lists(a).children; }
inline const ulist::UList& bounds(std::uint32_t a) { return Store::nodes().lists(a).bounds; }

inline void prefetchNode(std::uint32_t a) {
  __builtin_prefetch(&Store::nodes().meta(a));
  __builtin_prefetch(&Store::nodes().lists(a));
}

// Walks the intervals of a node: child, lower and upper end (INFTY last).
class Intervals {
 public:
  explicit Intervals(std::uint32_t a) : c_(children(a)), b_(bounds(a)), child_(c_.begin()), bound_(b_.begin()) {}
  bool done() const { return child_ == nullptr; }
  std::uint32_t child() const { return child_->val; }
  std::uint32_t lo() const { return lo_; }
  std::uint32_t hi() const { return bound_ ? bound_->val : cnst::INFTY; }
  bool last() const { return bound_ == nullptr; }
  void next() {
    lo_ = hi();
    child_ = child_->next;
    if (bound_) bound_ = bound_->next;
  }
  // Advances to the interval holding v.
  void seek(std::uint32_t v) {
    while (bound_ && bound_->val <= v) next();
  }

 private:
  ulist::UList c_, b_;
  ulist::ULItor child_, bound_;
  std::uint32_t lo_ = 0;
};

// The children of a node copied out as values before recursing, without
// heap allocation for the usual small nodes.
class ChildValues {
 public:
  explicit ChildValues(std::uint32_t a) {
    const ulist::UList& c = children(a);
    n_ = c.length();
    if (n_ > kInline) big_.resize(n_);
    std::uint32_t* v = data();
    for (ulist::ULItor e = c.begin(); e; e = e->next) *v++ = e->val;
  }
  std::uint32_t size() const { return n_; }
  std::uint32_t& operator[](std::uint32_t i) { return data()[i]; }

 private:
  static constexpr std::uint32_t kInline = 16;
  std::uint32_t* data() { return n_ > kInline ? big_.data() : small_; }
  std::uint32_t small_[kInline];
  std::vector<std::uint32_t> big_;
  std::uint32_t n_ = 0;
};

// A short list of values kept in place; only long ones go to the heap.
// Not copied: the values of one node being built.
class Values {
 public:
  Values() = default;
  Values(const Values&) = delete;
  Values& operator=(const Values&) = delete;

  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  std::uint32_t& operator[](std::size_t i) { return data_[i]; }
  std::uint32_t operator[](std::size_t i) const { return data_[i]; }
  std::uint32_t front() const { return data_[0]; }
  std::uint32_t* begin() { return data_; }
  std::uint32_t* end() { return data_ + n_; }
  const std::uint32_t* begin() const { return data_; }
  const std::uint32_t* end() const { return data_ + n_; }
  void push_back(std::uint32_t v) {
    if (n_ == cap_) grow();
    data_[n_++] = v;
  }
  void push_front(std::uint32_t v) {
    if (n_ == cap_) grow();
    std::memmove(data_ + 1, data_, n_ * sizeof(std::uint32_t));
    data_[0] = v;
    ++n_;
  }
  void pop_front() {
    std::memmove(data_, data_ + 1, (n_ - 1) * sizeof(std::uint32_t));
    --n_;
  }

 private:
  static constexpr std::size_t kInline = 16;
  void grow() {
    std::unique_ptr<std::uint32_t[]> bigger(new std::uint32_t[2 * cap_]);
    std::memcpy(bigger.get(), data_, n_ * sizeof(std::uint32_t));
    heap_ = std::move(bigger);
    data_ = heap_.get();
    cap_ *= 2;
  }
  std::uint32_t inline_[kInline];
  std::unique_ptr<std::uint32_t[]> heap_;
  std::uint32_t* data_ = inline_;
  std::size_t n_ = 0, cap_ = kInline;
};

// New node contents, built by append. The children stay values until the
// store finds that the node is new.
struct Contents {
  Values children;
  ulist::UList bounds;
  void child(std::uint32_t c) { children.push_back(c); }
  void bound(std::uint32_t b) { bounds.append(b); }
  std::uint32_t insert(std::uint32_t level) {
    return Store::insert(level, children.begin(), static_cast<std::uint32_t>(children.size()), bounds);
  }
};

}  // namespace zevrin::idd::view

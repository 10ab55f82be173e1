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

// New node contents, built by append.
struct Contents {
  ulist::UList children, bounds;
  void child(std::uint32_t c) { children.append(c); }
  void bound(std::uint32_t b) { bounds.append(b); }
  std::uint32_t insert(std::uint32_t level) { return Store::insert(level, children, bounds); }
};

}  // namespace zevrin::idd::view

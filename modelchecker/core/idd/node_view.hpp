// Read access to store nodes for the recursive operations, and a builder
// for new node contents.
//
// Every recursive operation follows one skeleton, in this order:
//   terminal cases, normalise commutative operands, cache lookup,
//   recurse, make the node (Store::insert), cache store.
// A node's contents are read in place: they stay put while it is in use.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "modelchecker/core/auxi/cnst.hpp"
#include "modelchecker/core/idd/store.hpp"

namespace zevrin::idd::view {

inline std::uint32_t level(std::uint32_t a) { return Store::nodes().level(a); }
// Number of children (n), the children and the n - 1 bounds of a node.
inline std::uint32_t childNr(std::uint32_t a) { return Store::nodes().childNr(a); }
inline const std::uint32_t* children(std::uint32_t a) { return Store::nodes().children(a); }
inline const std::uint32_t* bounds(std::uint32_t a) { return Store::nodes().bounds(a); }

inline void prefetchNode(std::uint32_t a) { __builtin_prefetch(Store::nodes().rec(a)); }

// Whether node a has exactly these contents: a result that equals an
// operand is found without the unique table (nodes are canonical).
inline bool holds(std::uint32_t a, std::uint32_t level, const std::uint32_t* c, std::uint32_t n,
                  const std::uint32_t* b, std::uint32_t nb) {
  return a >= 2 && childNr(a) == n && !Store::nodes().hidden(a) && nb + 1 == n && view::level(a) == level &&
         sameWords(children(a), c, n) && sameWords(bounds(a), b, nb);
}

// Walks the intervals of a node: child, lower and upper end (INFTY last).
// A node's contents never change while it is in use, so the walk reads
// them in place.
class Intervals {
 public:
  explicit Intervals(std::uint32_t a) : c_(children(a)), b_(bounds(a)), n_(childNr(a)) {}
  bool done() const { return k_ == n_; }
  std::uint32_t child() const { return c_[k_]; }
  std::uint32_t lo() const { return lo_; }
  std::uint32_t hi() const { return k_ + 1 < n_ ? b_[k_] : cnst::INFTY; }
  bool last() const { return k_ + 1 == n_; }
  void next() {
    lo_ = hi();
    ++k_;
  }
  // Advances to the interval holding v.
  void seek(std::uint32_t v) {
    while (k_ + 1 < n_ && b_[k_] <= v) next();
  }

 private:
  const std::uint32_t* c_;
  const std::uint32_t* b_;
  std::uint32_t n_;
  std::uint32_t k_ = 0;
  std::uint32_t lo_ = 0;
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
  // Shrinks to n values, or grows with zeros.
  void resize(std::size_t n) {
    while (n_ < n) push_back(0);
    n_ = n;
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

// New node contents, built by append, looked up as values: nothing is
// built in the store unless the node is new.
struct Contents {
  Values children;
  Values bounds;
  void child(std::uint32_t c) { children.push_back(c); }
  void bound(std::uint32_t b) { bounds.push_back(b); }
  // The bounds of node a.
  void boundsOf(std::uint32_t a) {
    const std::uint32_t* b = view::bounds(a);
    for (std::uint32_t k = 0, n = childNr(a) - 1; k < n; ++k) bounds.push_back(b[k]);
  }
  // The sorted union of the bounds of nodes a and b (both ascending).
  void mergedBoundsOf(std::uint32_t a, std::uint32_t b) { mergeBounds(view::bounds(a), childNr(a) - 1, b); }
  // The sorted union of x[0..nx) and the bounds of node b.
  void mergeBounds(const std::uint32_t* x, std::uint32_t nx, std::uint32_t b) {
    const std::uint32_t* y = view::bounds(b);
    const std::uint32_t ny = childNr(b) - 1;
    std::uint32_t i = 0, j = 0;
    while (i < nx && j < ny) {
      if (x[i] < y[j]) {
        bounds.push_back(x[i++]);
      } else if (y[j] < x[i]) {
        bounds.push_back(y[j++]);
      } else {
        bounds.push_back(x[i++]);
        ++j;
      }
    }
    while (i < nx) bounds.push_back(x[i++]);
    while (j < ny) bounds.push_back(y[j++]);
  }
  // The node, tried first against the likely results like1 and like2.
  std::uint32_t insert(std::uint32_t level, std::uint32_t like1 = 0, std::uint32_t like2 = 0) {
    const auto n = static_cast<std::uint32_t>(children.size()), nb = static_cast<std::uint32_t>(bounds.size());
    if (holds(like1, level, children.begin(), n, bounds.begin(), nb)) return like1;
    if (holds(like2, level, children.begin(), n, bounds.begin(), nb)) return like2;
    return Store::insert(level, children.begin(), n, bounds.begin(), nb);
  }
};

}  // namespace zevrin::idd::view

// Union, intersection, difference and complement.
#include "modelchecker/core/dd/opcache.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/retry.hpp"

namespace zevrin::idd {

namespace {

using Op = dd::BasicOpEntry::Op;

// Terminal cases; true when r holds the answer.
bool terminal(Op op, std::uint32_t a, std::uint32_t b, std::uint32_t& r) {
  switch (op) {
    case Op::UNIO:
      if (a == 0) return r = b, true;
      if (b == 0 || a == b) return r = a, true;
      if (a == 1 || b == 1) return r = 1, true;
      return false;
    case Op::INTSEC:
      if (a == 0 || b == 0) return r = 0, true;
      if (a == 1) return r = b, true;
      if (b == 1 || a == b) return r = a, true;
      return false;
    case Op::DIFF:
      if (a == 0 || b == 0) return r = a, true;
      if (a == b || b == 1) return r = 0, true;
      // Difference with a == 1 is not settled here: apply then complements b by recursion. For
      // union and intersection, both operands are inner nodes from here on.
      return false;
  }
  return false;
}

// Splits on the upper variable of the two operands and rebuilds the result from the children up.
// The index returned holds no reference, so a sweep may free it until a handle does.
std::uint32_t apply(Op op, std::uint32_t a, std::uint32_t b) {
  std::uint32_t r;
  if (terminal(op, a, b, r)) return r;
  // Both operand orders share one cache entry: op(7, 4) is looked up as op(4, 7). Difference is
  // not symmetric and keeps its order.
  if (op != Op::DIFF && a > b) std::swap(a, b);
  dd::BasicOpCache& cache = Store::basicCache();
  if (cache.lookup(op, a, b, r) && r != cnst::INFTY) return r;

  const std::uint32_t la = view::level(a), lb = view::level(b);
  view::Contents out;
  std::uint32_t level;
  if (la == lb) {
    level = la;
    out.mergedBoundsOf(a, b);
    view::Intervals ia(a), ib(b);
    // With bounds {2} in a and {3} in b, the pieces start at 0, 2 and 3, and within each piece
    // both operands have one child. Pieces outnumber bounds by one, hence the exit in mid-loop.
    std::uint32_t lo = 0;
    for (std::size_t m = 0;; ++m) {
      ia.seek(lo);
      ib.seek(lo);
      out.child(apply(op, ia.child(), ib.child()));
      if (m == out.bounds.size()) break;
      lo = out.bounds[m];
    }
  } else if (la < lb) {
    level = la;
    out.boundsOf(a);
    for (view::Intervals i(a); !i.done(); i.next()) out.child(apply(op, i.child(), b));
  } else {
    level = lb;
    out.boundsOf(b);
    for (view::Intervals i(b); !i.done(); i.next()) out.child(apply(op, a, i.child()));
  }
  // The result is often an operand (b only for a union or intersection).
  r = out.insert(level, a, op == Op::DIFF ? 0 : b);

  cache.save(op, a, b, r);
  // Combining a or b with r gives r again, so these answers are stored too, under the ascending
  // keys that lookups use. A terminal r is left out because terminal() settles it before the cache
  // is asked.
  if (op != Op::DIFF && r >= 2) {
    cache.save(op, std::min(a, r), std::max(a, r), r);
    cache.save(op, std::min(b, r), std::max(b, r), r);
  }
  return r;
}

}  // namespace

namespace inner {

std::uint32_t unio_(std::uint32_t a, std::uint32_t b) { return apply(Op::UNIO, a, b); }
std::uint32_t intsec_(std::uint32_t a, std::uint32_t b) { return apply(Op::INTSEC, a, b); }
std::uint32_t diff_(std::uint32_t a, std::uint32_t b) { return apply(Op::DIFF, a, b); }

// The bounds stay as they are; only the terminals at the end of each path swap.
std::uint32_t neg_(std::uint32_t a) {
  if (a < 2) return 1 - a;
  std::uint32_t r;
  dd::UnaryOpCache& cache = Store::unaryCache();
  if (cache.lookup(a, r) && r != cnst::INFTY) return r;
  view::Contents out;
  out.boundsOf(a);
  for (view::Intervals i(a); !i.done(); i.next()) out.child(neg_(i.child()));
  r = out.insert(view::level(a));
  cache.save(a, r);
  return r;
}

}  // namespace inner

Idd unio(const Idd& a, const Idd& b) {
  return withRetry([&] { return inner::unio_(a.getIndex(), b.getIndex()); });
}
Idd intsec(const Idd& a, const Idd& b) {
  return withRetry([&] { return inner::intsec_(a.getIndex(), b.getIndex()); });
}
Idd diff(const Idd& a, const Idd& b) {
  return withRetry([&] { return inner::diff_(a.getIndex(), b.getIndex()); });
}
Idd neg(const Idd& a) {
  return withRetry([&] { return inner::neg_(a.getIndex()); });
}

}  // namespace zevrin::idd

// Families of subsets of a few variables as std::set of bit masks (bit v
// for variable v), and the way from and to ZBDDs, for the oracle tests.
#pragma once

#include <cstdint>
#include <set>

#include "modelchecker/zbdd/zbdd.hpp"

namespace zfam {

using Family = std::set<std::uint32_t>;

// The members of z, read off the nodes; also checks the store's
// invariants on the way (hi never 0, variables growing downwards).
inline void collect(std::uint32_t a, std::uint32_t mask, Family& out, bool& sound) {
  if (a == 0) return;
  if (a == 1) {
    out.insert(mask);
    return;
  }
  const zevrin::zbdd::Node& n = zevrin::zbdd::Zbdd::node(a);
  if (n.hi == 0 || n.var >= zevrin::zbdd::Zbdd::node(n.lo).var || n.var >= zevrin::zbdd::Zbdd::node(n.hi).var)
    sound = false;
  collect(n.lo, mask, out, sound);
  collect(n.hi, mask | (1u << n.var), out, sound);
}

inline Family members(const zevrin::zbdd::Zbdd& z) {
  Family out;
  bool sound = true;
  collect(z.getIndex(), 0, out, sound);
  if (!sound) out.insert(0xffffffffu);  // never a real member: the comparison fails
  return out;
}

// The family built by change and union from the base family.
inline zevrin::zbdd::Zbdd build(const Family& f, std::uint32_t n) {
  using zevrin::zbdd::Zbdd;
  Zbdd r(Zbdd::EMPTY);
  for (std::uint32_t m : f) {
    Zbdd one(Zbdd::BASE);
    for (std::uint32_t v = 0; v < n; ++v)
      if (m & (1u << v)) one = change(one, v);
    r = unio(r, one);
  }
  return r;
}

}  // namespace zfam

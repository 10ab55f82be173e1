// The counts a run reports of a set: those of the set itself, or, for the
// empty set a failed closure left after taking its operand apart, those of
// the last complete set counted before (fireFixpALGivingUp).
#pragma once

#include <cstdint>

#include "modelchecker/core/longint/longint.hpp"

namespace zevrin::dd_alg {

template <class DD>
void reportedCounts(const DD& s, std::uint32_t& nodes, aux::LongInt& states) {
  if (!empty(s) || !lastSetGivenUp(s, nodes, states)) {
    nodes = getNodeNr(s);
    states = getStateNr(s);
  }
}

}  // namespace zevrin::dd_alg

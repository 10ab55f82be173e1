// The counts a run reports of a set: those of the set itself, or, for the
// empty set a failed closure left after taking its operand apart, those of
// the last complete set counted before (fireFixpALGivingUp). False when
// that closure took apart a set before any was counted (a full store, and
// the count cut short): there are no counts to report.
#pragma once

#include <cstdint>

#include "modelchecker/core/longint/longint.hpp"

namespace zevrin::dd_alg {

template <class DD>
bool reportedCounts(const DD& s, std::uint32_t& nodes, aux::LongInt& states) {
  bool counted = true;
  if (!empty(s) || !lastSetGivenUp(s, nodes, states, counted)) {
    nodes = getNodeNr(s);
    states = getStateNr(s);
  }
  return counted;
}

}  // namespace zevrin::dd_alg

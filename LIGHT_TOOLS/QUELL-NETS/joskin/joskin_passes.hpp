#pragma once
// Shared pieces of the BDD computations of the analyses tool: reference
// handling, the transition flags of chained passes and the reordering check.

#include <cstdint>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

namespace joskin {

// Gives back x's reference and makes it v.
inline void assign(cmu_bdd::bdd_manager M, cmu_bdd::bdd& x, cmu_bdd::bdd v) {
  cmu_bdd::bdd_free(M, x);
  x = v;
}

// The flags of chained passes: 0 tested, 1 skipped.
struct Passes {
  std::vector<int32_t> TestTrans;
  std::vector<int32_t> NextTestTrans;
  int64_t TailleRef = 0;
  // Every transition in every pass: with inhibitor arcs, emptying a place
  // may enable transitions no arc links to the one that fired.
  bool Every = false;

  // Every transition tested in the first pass.
  void Start(int32_t n);
  // j gave a non-empty result: j, and each neighbour that comes before j in
  // the pass (forward: lower index) or was skipped in it, go into the next.
  void Flag(int32_t j, int32_t l, bool forward);
  // The line feed (verbose), then the next pass's flags become current.
  void EndPass();
};

// A dot and a flush (verbose); the watched set is reordered by sifting when
// it has grown past twice the reference size.
void ReorderCheck(cmu_bdd::bdd_manager M, cmu_bdd::bdd watched, int64_t& TailleRef);

// Conjunction of the variables (or of their negations) of the places listed.
cmu_bdd::bdd Cube(cmu_bdd::bdd_manager M, const std::vector<int32_t>& places, bool positive);

// The inhibitor places of transition j that are not its inputs.
std::vector<int32_t> InhibitorsOnly(int32_t j);
// Whether transition j may ever fire: no place is both its input and its
// inhibitor (marked and empty at once).
bool MayFire(int32_t j);

}  // namespace joskin

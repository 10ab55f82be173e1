#pragma once
// Reachable markings and liveness of the BDD analyses tool, on sets of
// markings over the place variables (true = marked).
//
// A transition fires by the condition/event rule: enabled when its input
// places are marked and its output places that are not also inputs are
// empty; firing empties its inputs, then marks its outputs.
//
// The three computations run through the transitions in chained passes:
//   1. every transition is tested in the first pass;
//   2. a pass visits the transitions in one direction and skips those not
//      flagged for it;
//   3. a transition with a non-empty result is flagged for the next pass,
//      and so is each of its neighbours that comes before it in the pass or
//      was skipped in it (a later one sees the new markings in this pass);
//   4. after each tested transition a dot (verbose), and the watched set is
//      reordered by sifting when it has grown past twice the reference size,
//      which is 0 at the start of each pass;
//   5. a line feed (verbose) ends the pass; the flags for the next pass
//      become the current ones.

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

namespace joskin {

// The reachable markings.
cmu_bdd::bdd StateSpace(cmu_bdd::bdd_manager M);

// Liveness by token propagation: -1 when every reachable marking grows, by
// marking the outputs of each transition whose inputs it marks, into the
// marking of all places; 0 otherwise.
int VivaciteVerrou(cmu_bdd::bdd_manager M, cmu_bdd::bdd States);

// Liveness by backward closure: -1, or the first transition (index from 0)
// for which some reachable marking cannot reach a marking with all its input
// places marked.
int VivaciteBacktrack(cmu_bdd::bdd_manager M, cmu_bdd::bdd States);

}  // namespace joskin

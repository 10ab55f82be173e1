#pragma once
// The reachable markings of the boolean conditions tool, firing only into
// accepted markings, computed by introducing the transitions one at a time
// in a heuristic order and saturating after each.
//
// Firing t from a marking where its inputs are marked and its inhibitor
// places empty: its inputs that are not outputs become empty, its outputs
// marked. A place that would receive a second token is reported once as not
// safe ("DE()", "RT(<n>:The place <name> is not safe)", "FE()"); from then
// on it keeps both values after a firing that consumes from it.

#include <cstdint>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

namespace tarnwick {

// The order of introduction: first the enabled transition with most places
// (transition 0 when none), then by score: places, enabledness, and places
// shared with the recently placed transitions.
std::vector<int32_t> Ordre_Local_Utile_tiers();

// The complement of the markings reachable within accepted.
cmu_bdd::bdd Invariants(cmu_bdd::bdd_manager M, cmu_bdd::bdd accepted);

}  // namespace tarnwick

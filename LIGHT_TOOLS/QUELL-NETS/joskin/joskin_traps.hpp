#pragma once
// Traps and siphons of the analyses tool, as families of place sets: a BDD
// over the place variables whose assignments are the sets of places whose
// variables are true.
//
// A set Q is a trap when every transition consuming from Q produces into Q,
// a siphon when every transition producing into Q consumes from Q. Window-3
// dynamic reordering is on during each computation.

#include <cstdint>

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

namespace joskin {

// First method: the non-empty traps, then their minimal elements.
cmu_bdd::bdd CalculTrap(cmu_bdd::bdd_manager M);
// The non-empty sets meeting the trap condition for the places deb..fin-1.
cmu_bdd::bdd CalculTrapPartial(cmu_bdd::bdd_manager M, int32_t deb, int32_t fin);
cmu_bdd::bdd CalculMinimalTrap(cmu_bdd::bdd_manager M, cmu_bdd::bdd Trap);

// Second method: the sets that contain a non-empty trap, then the minimal
// elements of that family (the minimal traps).
cmu_bdd::bdd CalculTrVesk(cmu_bdd::bdd_manager M);
cmu_bdd::bdd CalculMinVesk(cmu_bdd::bdd_manager M, cmu_bdd::bdd F);

// Siphons: the non-empty siphons, then the minimal ones.
cmu_bdd::bdd CalculVerrou(cmu_bdd::bdd_manager M);
cmu_bdd::bdd CalculVerrouPartial(cmu_bdd::bdd_manager M, int32_t deb, int32_t fin);
cmu_bdd::bdd CalculMinimalVerrou(cmu_bdd::bdd_manager M, cmu_bdd::bdd Verrou);

}  // namespace joskin

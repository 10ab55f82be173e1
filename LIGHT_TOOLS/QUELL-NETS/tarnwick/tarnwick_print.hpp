#pragma once
// The printed form of the boolean conditions: one clause a result line, the
// negation of a cube of markings outside the reachable set. A place name
// alone says "marked", "not <name>" says "empty".

#include <cstdint>
#include <string>

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

namespace tarnwick {

// The name of variable number n: the place's name (n <= NbPlaces, "p[<n-1>]"
// without names), "a[<2*NbPlaces - n>]" above.
std::string VariableName(long n);
// The name of place q.
std::string PlaceName(cmu_bdd::bdd_manager M, int32_t q);

// Opens a result set, writes as clauses the condition that excludes the
// markings of f into buffer ("True" when f is false, "False" when it is
// true, left in the buffer), sending and emptying the buffer after each
// clause when send is true, and closes the set.
void PrintSop2(std::string& buffer, cmu_bdd::bdd_manager M, cmu_bdd::bdd f, bool send);

}  // namespace tarnwick

#pragma once
// Output of the BDD analyses tool: verbose and mute modes, the printed form
// of places, families of place sets one set a line, and their counts.

#include <cstdint>
#include <cstdio>
#include <string>

#include <gmpxx.h>

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

namespace joskin {

// 1 verbose, 0 mute.
extern int32_t Trace;

// The character on standard output / a flush of f, only in verbose mode.
void MyPutChar(int c);
void MyFflush(FILE* f);

// "%d" with the place's object number when the names file gave numbers,
// else "p[%ld]" with its index; v is the place's variable.
std::string NumberingPlace(cmu_bdd::bdd_manager M, cmu_bdd::bdd v);

// The cube that sets each variable, from the top of the order down, to false
// whenever the rest of f allows it: one positive literal per variable kept.
// For false: a warning on standard error and false.
cmu_bdd::bdd bdd_satisfy_min(cmu_bdd::bdd_manager M, cmu_bdd::bdd f);

// Prints a family of place sets, one set a line ("1" for true, "0" for
// false).
void PrintMinimalTrap(cmu_bdd::bdd_manager M, cmu_bdd::bdd f);

// The number of place sets (markings) in f, a function of the place
// variables alone, exactly.
mpz_class Count(cmu_bdd::bdd_manager M, cmu_bdd::bdd f);

}  // namespace joskin

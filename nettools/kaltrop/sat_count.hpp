#pragma once
// Counting the satisfying assignments of a BDD over a set of variables.
#include <bdd.h>

namespace kaltrop {

// Number of assignments of the variables of the cube `vars` that satisfy f,
// for an f that depends on those variables only. BuDDy's own count works over
// every variable of the package and overflows a double past about a thousand
// of them; this one counts over the variables of `vars` alone, in long
// double, and walks f with an explicit stack, so a deep BDD needs no deep
// call stack.
long double CountOver(const bdd& f, const bdd& vars);

}  // namespace kaltrop

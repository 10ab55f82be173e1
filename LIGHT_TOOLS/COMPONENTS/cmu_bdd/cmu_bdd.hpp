#pragma once
// The BDD operations of the BDD analyses and boolean conditions tools, with
// the names and argument order those tools were written against, over the
// BuDDy package.
//
// Protocol:
//   1. One manager at a time (BuDDy keeps one node table per process):
//      bdd_init makes it, bdd_quit releases it with every node.
//   2. Every operation that returns a bdd returns a new reference, which the
//      caller gives back with bdd_free (bdd_identity adds one). Results are
//      canonical: equal functions are equal handles, so a test against
//      bdd_zero, bdd_one or another result is a comparison of handles.
//   3. Variables are numbered 1, 2, 3, ... in the order bdd_new_var_last
//      made them; bdd_if_id gives that number, whatever the current order.
//   4. Reordering moves variables one by one (each is a block of its own);
//      handles stay valid across it. It runs only when bdd_reorder is called
//      or while a dynamic method is selected; garbage collection and
//      reordering report nothing.
//   5. Misuse (a second manager, a null handle where a function is needed)
//      is a programming error: a message on standard error, then abort.

#include <cstdint>

namespace cmu_bdd {

struct bdd_manager_rec;
using bdd_manager = bdd_manager_rec*;

// A handle on a node of the manager; the null handle ends variable arrays.
struct bdd {
  int32_t root = -1;
  friend bool operator==(const bdd&, const bdd&) = default;
};
inline constexpr bdd bdd_null{};

enum bdd_reorder_method {
  bdd_reorder_none,
  bdd_reorder_sift,
  bdd_reorder_stable_window3,
  bdd_reorder_hybrid,
};

// A new manager without variables.
bdd_manager bdd_init();
// Releases the manager and every node.
void bdd_quit(bdd_manager M);

// A new variable placed after all others.
bdd bdd_new_var_last(bdd_manager M);

bdd bdd_one(bdd_manager M);
bdd bdd_zero(bdd_manager M);
// One more, one less reference to f.
bdd bdd_identity(bdd_manager M, bdd f);
void bdd_free(bdd_manager M, bdd f);

bdd bdd_not(bdd_manager M, bdd f);
bdd bdd_and(bdd_manager M, bdd f, bdd g);
bdd bdd_or(bdd_manager M, bdd f, bdd g);

// Generalised cofactor of f by c (for a cube c: f with the variables of c
// fixed to their values in c).
bdd bdd_cofactor(bdd_manager M, bdd f, bdd c);
// f with g substituted for the variable v.
bdd bdd_compose(bdd_manager M, bdd f, bdd v, bdd g);

// Makes the variables of the null-terminated array the current association
// (the last argument is accepted for its callers and not used).
void bdd_temp_assoc(bdd_manager M, const bdd* vars, int pairs);
// f with the variables of the current association quantified existentially.
bdd bdd_exists(bdd_manager M, bdd f);

// A function equal to f wherever the care set c is true.
bdd bdd_reduce(bdd_manager M, bdd f, bdd c);

// Top variable of a non-constant f, its number, its two cofactors.
bdd bdd_if(bdd_manager M, bdd f);
long bdd_if_id(bdd_manager M, bdd f);
bdd bdd_then(bdd_manager M, bdd f);
bdd bdd_else(bdd_manager M, bdd f);

// One satisfying cube of f (false for false).
bdd bdd_satisfy(bdd_manager M, bdd f);

// The fraction of all assignments of all variables that satisfy f.
double bdd_satisfying_fraction(bdd_manager M, bdd f);
// The number of assignments of the variables of the null-terminated array
// that satisfy f, for an f that depends on no other variable.
double bdd_satisfying_count(bdd_manager M, bdd f, const bdd* vars);

// Node count of f, the constants it reaches included (a constant: 1; the
// last argument is accepted for its callers).
long bdd_size(bdd_manager M, bdd f, int negout);
// Nodes the manager holds; a garbage collection.
long bdd_total_size(bdd_manager M);
void bdd_gc(bdd_manager M);

// Selects the dynamic reordering method (none turns it off).
void bdd_dynamic_reordering(bdd_manager M, bdd_reorder_method method);
// One reordering now by the selected method (nothing when none).
void bdd_reorder(bdd_manager M);

}  // namespace cmu_bdd

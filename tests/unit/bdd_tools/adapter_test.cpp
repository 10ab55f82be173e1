// The BDD adapter: canonical handles, numbering stable under reordering,
// counts over a set of variables, sizes with the constants.

#include <gtest/gtest.h>

#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

using namespace cmu_bdd;

namespace {

TEST(BddAdapter, CountsOverAFewVariablesAmongMoreThanAThousand) {
  // The count over the given variables stays exact however many variables
  // the manager holds (2^1100 assignments of all of them overflow a double).
  bdd_manager M = bdd_init();
  std::vector<bdd> v;
  for (int i = 0; i < 1100; ++i) v.push_back(bdd_new_var_last(M));
  bdd first[] = {v[0], bdd_null};
  EXPECT_EQ(bdd_satisfying_count(M, v[0], first), 1.0);
  bdd x = bdd_or(M, v[1], v[1098]);
  bdd two[] = {v[1], v[1098], bdd_null};
  EXPECT_EQ(bdd_satisfying_count(M, x, two), 3.0);
  bdd three[] = {v[1], v[500], v[1098], bdd_null};
  EXPECT_EQ(bdd_satisfying_count(M, x, three), 6.0);
  EXPECT_EQ(bdd_satisfying_count(M, bdd_one(M), three), 8.0);
  EXPECT_EQ(bdd_satisfying_count(M, bdd_zero(M), three), 0.0);
  bdd_quit(M);
}

TEST(BddAdapter, OperationsAreCanonicalAndSurviveReordering) {
  bdd_manager M = bdd_init();
  bdd v[4];
  for (auto& x : v) x = bdd_new_var_last(M);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bdd_if_id(M, v[i]), i + 1);

  bdd a = bdd_and(M, v[0], v[3]);
  bdd b = bdd_and(M, v[3], v[0]);
  EXPECT_EQ(a, b);
  bdd n = bdd_not(M, a);
  bdd t = bdd_or(M, a, n);
  EXPECT_EQ(t, bdd_one(M));
  EXPECT_EQ(bdd_size(M, bdd_one(M), 1), 1);
  EXPECT_EQ(bdd_size(M, a, 1), 4);

  // A function that sifting shrinks: x0&x2 | x1&x3 made in a bad order.
  bdd f = bdd_or(M, bdd_and(M, v[0], v[2]), bdd_and(M, v[1], v[3]));
  bdd_dynamic_reordering(M, bdd_reorder_sift);
  bdd_reorder(M);
  bdd_dynamic_reordering(M, bdd_reorder_none);
  bdd g = bdd_or(M, bdd_and(M, v[2], v[0]), bdd_and(M, v[3], v[1]));
  EXPECT_EQ(f, g);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bdd_if_id(M, v[i]), i + 1);

  // Cofactor by a cube, composition, quantification, simplification.
  bdd nx0 = bdd_not(M, v[0]);
  bdd c = bdd_cofactor(M, f, nx0);
  bdd x13 = bdd_and(M, v[1], v[3]);
  EXPECT_EQ(c, x13);
  bdd h = bdd_compose(M, f, v[1], bdd_zero(M));
  bdd x02 = bdd_and(M, v[0], v[2]);
  EXPECT_EQ(h, x02);
  bdd vars[] = {v[0], v[1], bdd_null};
  bdd_temp_assoc(M, vars, 0);
  bdd e = bdd_exists(M, f);
  bdd x2or3 = bdd_or(M, v[2], v[3]);
  EXPECT_EQ(e, x2or3);
  bdd r = bdd_reduce(M, f, x02);
  EXPECT_EQ(r, bdd_one(M));

  // Counts: over the given variables, over all, over none.
  bdd places[] = {v[0], v[1], v[2], v[3], bdd_null};
  EXPECT_EQ(bdd_satisfying_count(M, f, places), 7.0);
  EXPECT_EQ(bdd_satisfying_fraction(M, f), 7.0 / 16.0);
  bdd none[] = {bdd_null};
  EXPECT_EQ(bdd_satisfying_count(M, bdd_one(M), none), 1.0);
  EXPECT_EQ(bdd_satisfying_count(M, bdd_zero(M), none), 0.0);

  // A satisfying cube of f implies f.
  bdd s = bdd_satisfy(M, f);
  bdd ns = bdd_not(M, s);
  bdd imp = bdd_or(M, ns, f);
  EXPECT_EQ(imp, bdd_one(M));
  bdd_quit(M);

  // A second manager after the first: numbering starts again.
  M = bdd_init();
  bdd w = bdd_new_var_last(M);
  EXPECT_EQ(bdd_if_id(M, w), 1);
  bdd_quit(M);
}

}  // namespace

namespace {

// A manager without variables (a net without places) has nothing to
// reorder: asking for it is no fault, whether it is the first manager of
// the process or follows one that had variables, and the next manager
// still reorders its own.
TEST(BddAdapter, ReorderingWithoutVariables) {
  for (int round = 0; round < 3; ++round) {
    bdd_manager M = bdd_init();
    for (auto method : {bdd_reorder_hybrid, bdd_reorder_sift, bdd_reorder_stable_window3}) {
      bdd_dynamic_reordering(M, method);
      bdd_reorder(M);
      bdd_dynamic_reordering(M, bdd_reorder_none);
    }
    EXPECT_EQ(bdd_not(M, bdd_zero(M)), bdd_one(M));
    bdd_quit(M);

    M = bdd_init();
    bdd v[3];
    for (auto& x : v) x = bdd_new_var_last(M);
    bdd f = bdd_or(M, bdd_and(M, v[0], v[2]), v[1]);
    bdd_dynamic_reordering(M, bdd_reorder_hybrid);
    bdd_reorder(M);
    bdd_dynamic_reordering(M, bdd_reorder_none);
    bdd g = bdd_or(M, v[1], bdd_and(M, v[2], v[0]));
    EXPECT_EQ(f, g);
    bdd_quit(M);
  }
}

}  // namespace

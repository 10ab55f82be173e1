// Slack rows built directly (the language cannot name slack variables),
// the dictionary, stages and the fatal-stop hook.
#include "LIGHT_TOOLS/COMPONENTS/solver/solverq.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct T {
  int64_t id;
  long coeff;
  bool slack = true;
  bool strict = false;
};

// sum of terms + cte = 0, terms in the order given.
contrainte* row(std::vector<T> terms, long cte) {
  contrainte* c = new contrainte();
  c->ctype = TERME;
  c->predicat = EGAL;
  c->cte = cte;
  linear_term** tail = &c->corps.contr.termes;
  for (const T& t : terms) {
    linear_term* n = new linear_term();
    n->id = t.id;
    n->coeff = t.coeff;
    n->type = t.slack ? S_VAR : X_VAR;
    n->strict = t.strict ? TRUE : FALSE;
    *tail = n;
    tail = &n->next;
  }
  return c;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

struct Solver : ::testing::Test {
  DESC_DICO* dico = dict_new();
  SYSTEM sys = system_new();
  ~Solver() override {
    system_free(sys);
    supprimer_dico(dico);
  }
  std::vector<std::string> get() {
    std::vector<std::string> out;
    contrainte* chain = system_get(sys, dico);
    std::string s;
    for (contrainte* c = chain; c; c = c->next) {
      constraint_to_string(c, s, dico);
      out.push_back(s);
    }
    constraint_list_free(chain);
    return out;
  }
  // Value of an ordinary variable fixed by a single-term equation.
  std::string fixed(int64_t id) {
    contrainte* c = system_isfixed(sys, id);
    if (!c) return "not fixed";
    std::string s;
    constraint_to_string(c, s, dico);
    return s;
  }
};

TEST_F(Solver, SlackRowsFeasibleOrNot) {
  struct Case {
    const char* what;
    std::vector<T> terms;
    long cte;
    BOOL expected;
  } cases[] = {
      {"s1 - s2 + 3 = 0", {{1, 1}, {2, -1}}, 3, TRUE},
      {"s1 + s2 + 3 = 0", {{1, 1}, {2, 1}}, 3, FALSE},
      {"s1 + s2 = 0", {{1, 1}, {2, 1}}, 0, TRUE},
      {"s1 + s2 = 0, s1 strict", {{1, 1, true, true}, {2, 1}}, 0, FALSE},
      {"-s1 - s2 - 3 = 0", {{1, -1}, {2, -1}}, -3, FALSE},
      {"-s1 + 2s2 = 0", {{1, -1}, {2, 2}}, 0, TRUE},
  };
  for (auto& c : cases) {
    SYSTEM s = system_new();
    EXPECT_EQ(system_add(s, row(c.terms, c.cte)), c.expected) << c.what;
    system_free(s);
  }
}

TEST_F(Solver, RowDefinesTheSlackThatEnters) {
  // Named numbers so that the projection keeps them and prints them.
  ASSERT_EQ(dict_getid("a", dico, TRUE), 1);
  ASSERT_EQ(dict_getid("b", dico, TRUE), 2);
  ASSERT_TRUE(system_add(sys, row({{2, -1}, {1, 1}}, 3)));
  EXPECT_EQ(get(), std::vector<std::string>{"b = 3 + a"});
}

TEST_F(Solver, SlacksAtZeroFixOrdinaryVariables) {
  // x = s1 + s2 + 1, then s1 + s2 = 0 forces x = 1; a strict s1 cannot.
  ASSERT_EQ(dict_getid("x", dico, TRUE), 1);
  ASSERT_TRUE(system_add(sys, row({{1, 1, false}, {3, -1}, {2, -1}}, -1)));
  EXPECT_EQ(fixed(1), "not fixed");
  ASSERT_TRUE(system_add(sys, row({{3, 1}, {2, 1}}, 0)));
  EXPECT_EQ(fixed(1), "x = 1");

  SYSTEM s2 = system_new();
  ASSERT_TRUE(system_add(s2, row({{1, 1, false}, {3, -1, true, true}, {2, -1}}, -1)));
  EXPECT_FALSE(system_add(s2, row({{3, 1, true, true}, {2, 1}}, 0)));
  system_free(s2);
}

TEST_F(Solver, DegenerateTableauTerminates) {
  // s3 = 1 - s1 and s4 = 1 - s1, then s1 = 1 + s5: the new row and both
  // rows have the same ratio, decided by the following coefficients. The
  // result forces s3 = s4 = -s5, so s5 = 1 cannot hold, s5 = 0 can.
  ASSERT_TRUE(system_add(sys, row({{3, -1}, {1, -1}}, 1)));
  ASSERT_TRUE(system_add(sys, row({{4, -1}, {1, -1}}, 1)));
  ASSERT_TRUE(system_add(sys, row({{5, 1}, {1, -1}}, 1)));
  for (int k = 0; k < 3; ++k) {
    system_next_stage(sys);
    EXPECT_FALSE(system_add(sys, row({{5, 1}}, -1))) << k;
    system_previous_stage(sys);
    system_next_stage(sys);
    EXPECT_FALSE(system_add(sys, row({{6, -1}, {3, 1}}, -2))) << k;
    system_previous_stage(sys);
    system_next_stage(sys);
    EXPECT_TRUE(system_add(sys, row({{6, -1}, {1, 1}}, -1))) << k;
    system_previous_stage(sys);
  }
}

TEST_F(Solver, DictionaryLookupWithoutInsertion) {
  EXPECT_EQ(dict_getid("x", dico, TRUE), 1);
  EXPECT_EQ(dict_getid("missing", dico, FALSE), 0);
  EXPECT_EQ(dico->top_id, 1);
  EXPECT_EQ(dict_getid("y", dico, TRUE), 2);
  EXPECT_EQ(dict_getid("x", dico, FALSE), 1);
  std::string name;
  EXPECT_TRUE(dict_getname(2, dico, name));
  EXPECT_EQ(name, "y");
  EXPECT_FALSE(dict_getname(3, dico, name));
  // Slack and auxiliary numbers come from the same counter.
  contrainte* c = constraint_init("x + y <= z", dico);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(dico->top_id, 4);
  constraint_list_free(c);
}

TEST_F(Solver, ChainStopsAtTheFirstContradiction) {
  contrainte* a = constraint_init("x = 1", dico);
  contrainte* b = constraint_init("x = 2", dico);
  contrainte* c = constraint_init("y = 3", dico);
  a->next = b;
  b->next = c;
  EXPECT_FALSE(system_add(sys, a));
  EXPECT_EQ(fixed(dict_getid("y", dico, FALSE)), "not fixed");
}

TEST_F(Solver, UndoBringsDroppedConstraintsBack) {
  ASSERT_TRUE(system_add(sys, constraint_init("x # 1", dico)));
  ASSERT_TRUE(system_add(sys, constraint_init("y = x + 2", dico)));
  auto before = sorted(get());
  system_next_stage(sys);
  ASSERT_TRUE(system_add(sys, constraint_init("x = 3", dico)));
  EXPECT_EQ(sorted(get()), (std::vector<std::string>{"x = 3", "y = 5"}));
  system_previous_stage(sys);
  EXPECT_EQ(sorted(get()), before);
  system_next_stage(sys);
  EXPECT_FALSE(system_add(sys, constraint_init("x = 1", dico)));
  system_previous_stage(sys);
  EXPECT_EQ(sorted(get()), before);
  // The disequation, dropped as satisfied inside the stage, is back.
  EXPECT_FALSE(system_add(sys, constraint_init("x = 1", dico)));
  // A failed addition leaves the system as it was.
  EXPECT_EQ(sorted(get()), before);
  ASSERT_TRUE(system_add(sys, constraint_init("x = 3", dico)));
  EXPECT_EQ(sorted(get()), (std::vector<std::string>{"x = 3", "y = 5"}));
}

TEST_F(Solver, CopyHoldsTheSameConstraints) {
  ASSERT_TRUE(system_add(sys, constraint_init("x + y <= 4", dico)));
  ASSERT_TRUE(system_add(sys, constraint_init("x - y = 0", dico)));
  SYSTEM copy = system_copy(sys);
  EXPECT_EQ(get().size(), 2u);
  std::swap(copy, sys);
  EXPECT_EQ(get().size(), 2u);
  EXPECT_FALSE(system_add(sys, constraint_init("x = 3", dico)));
  std::swap(copy, sys);
  // The original is untouched by the failure in the copy.
  EXPECT_TRUE(system_add(sys, constraint_init("x = 2", dico)));
  EXPECT_EQ(fixed(dict_getid("y", dico, FALSE)), "y = 2");
  system_free(copy);
}

TEST_F(Solver, MinimumAndMaximumOfSlackExpressions) {
  // s3 = 1 - s1 and s4 = 2 - s1 - s3/2... as rows: -s3 - s1 + 1 = 0 and
  // -2s4 - 2s1 + s3 + 4 = 0 (s4 = 2 - s1 + s3/2).
  ASSERT_TRUE(system_add(sys, row({{3, -1}, {1, -1}}, 1)));
  ASSERT_TRUE(system_add(sys, row({{4, -2}, {1, -2}, {3, 1}}, 4)));
  struct Case {
    std::vector<T> terms;
    long cte;
    BOOL maximum;
    BOOL found;
    const char* value;
  } cases[] = {
      {{{1, 1}}, 0, TRUE, TRUE, "1"},
      {{{1, 1}}, 0, FALSE, TRUE, "0"},
      {{{3, 1}}, 0, TRUE, TRUE, "1"},
      {{{4, 2}}, 1, TRUE, TRUE, "6"},
      {{{4, 1}}, 0, FALSE, TRUE, "1"},
      {{{1, 1}, {9, 1}}, 0, TRUE, FALSE, ""},
      {{{1, 1, false}}, 0, TRUE, FALSE, ""},
  };
  for (auto& c : cases) {
    contrainte* e = row(c.terms, c.cte);
    mpz_class num, den;
    BOOL found = trouver_min_max(e, num, den, c.maximum);
    EXPECT_EQ(found, c.found) << c.terms.size() << " " << c.maximum;
    if (found && c.found) {
      mpq_class q(num, den);
      EXPECT_EQ(q.get_str(), c.value);
    }
    constraint_list_free(e);
  }
  // The system is unchanged by the queries.
  system_next_stage(sys);
  EXPECT_FALSE(system_add(sys, row({{1, 1}}, -2)));
  system_previous_stage(sys);
  EXPECT_TRUE(system_add(sys, row({{1, 1}}, -1)));
}

int hook_status = -1;
void hook(int status) {
  hook_status = status;
  std::_Exit(40 + status);
}

TEST(SolverFatal, HookGetsTheStatusAfterTheMessage) {
  EXPECT_EXIT(
      {
        solverq_set_fatal_hook(hook);
        contrainte* c = new contrainte();
        c->ctype = RIEN;
        std::string s;
        afficher_contrainte(s, c);
      },
      ::testing::ExitedWithCode(41), "");
}

}  // namespace

// The adapter over BuDDy: one process-wide manager record, every result
// handed out with a reference of its own.

#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"

#include <bdd.h>
// BuDDy's C++ layer renames these to its own overloads; the adapter calls the
// C functions and defines a bdd_init of its own.
#undef bdd_init
#undef bdd_ithvar
#undef bdd_nithvar
#undef bdd_makeset
#undef bdd_ibuildcube
#undef bdd_anodecount

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cmu_bdd {

struct bdd_manager_rec {
  int blocked = 0;  // variables already made blocks of their own
  int method = BDD_REORDER_NONE;
  BDD assoc = -1;   // current association, referenced
};

namespace {

bdd_manager_rec* g_manager = nullptr;

[[noreturn]] void misuse(const char* what) {
  std::fprintf(stderr, "cmu_bdd: %s\n", what);
  std::abort();
}

void check(bdd_manager M) {
  if (M == nullptr || M != g_manager) misuse("no such manager");
}

BDD root(bdd f) {
  if (f.root < 0) misuse("null bdd");
  return f.root;
}

bdd wrap(BDD r) { return bdd{::bdd_addref(r)}; }

// Each variable made so far becomes a block of its own, so that reordering
// moves variables one at a time. BuDDy walks its list of blocks recursively
// up to where a new one goes: the new blocks are added from the last one
// down, each in front of the others, so that the walk stays short however
// many variables the net has.
void make_blocks(bdd_manager M) {
  const int n = ::bdd_varnum();
  for (int v = n - 1; v >= M->blocked; --v) ::bdd_intaddvarblock(v, v, BDD_REORDER_FREE);
  M->blocked = n;
}

int buddy_method(bdd_reorder_method m) {
  switch (m) {
    case bdd_reorder_sift: return BDD_REORDER_SIFT;
    case bdd_reorder_stable_window3: return BDD_REORDER_WIN3;
    case bdd_reorder_hybrid: return BDD_REORDER_SIFTITE;
    case bdd_reorder_none: break;
  }
  return BDD_REORDER_NONE;
}

BDD varset(const bdd* vars) {
  std::vector<int> ids;
  for (const bdd* v = vars; v != nullptr && *v != bdd_null; ++v) ids.push_back(::bdd_var(root(*v)));
  return ::bdd_makeset(ids.data(), static_cast<int>(ids.size()));
}

}  // namespace

bdd_manager bdd_init() {
  if (g_manager != nullptr) misuse("a manager is already in use");
  if (::bdd_init(100000, 10000) < 0) misuse("cannot make the node table");
  // Silent from the start: BuDDy reports collections on standard output.
  ::bdd_gbc_hook(nullptr);
  ::bdd_resize_hook(nullptr);
  ::bdd_reorder_hook(nullptr);
  ::bdd_reorder_verbose(0);
  ::bdd_setmaxincrease(1000000);
  g_manager = new bdd_manager_rec();
  return g_manager;
}

void bdd_quit(bdd_manager M) {
  check(M);
  // BuDDy frees its variable tables at the end without forgetting them;
  // a manager that made no variable would free the previous one's again.
  // One variable gives the end fresh tables to free.
  if (::bdd_varnum() == 0) ::bdd_setvarnum(1);
  ::bdd_done();
  delete g_manager;
  g_manager = nullptr;
}

bdd bdd_new_var_last(bdd_manager M) {
  check(M);
  const int v = ::bdd_varnum();
  if (v == 0) ::bdd_setvarnum(1);
  else ::bdd_extvarnum(1);
  return wrap(::bdd_ithvar(v));
}

bdd bdd_one(bdd_manager M) { check(M); return bdd{1}; }
bdd bdd_zero(bdd_manager M) { check(M); return bdd{0}; }

bdd bdd_identity(bdd_manager M, bdd f) { check(M); return wrap(root(f)); }

void bdd_free(bdd_manager M, bdd f) {
  check(M);
  ::bdd_delref(root(f));
}

bdd bdd_not(bdd_manager M, bdd f) { check(M); return wrap(::bdd_not(root(f))); }
bdd bdd_and(bdd_manager M, bdd f, bdd g) { check(M); return wrap(::bdd_and(root(f), root(g))); }
bdd bdd_or(bdd_manager M, bdd f, bdd g) { check(M); return wrap(::bdd_or(root(f), root(g))); }

bdd bdd_cofactor(bdd_manager M, bdd f, bdd c) {
  check(M);
  return wrap(::bdd_constrain(root(f), root(c)));
}

bdd bdd_compose(bdd_manager M, bdd f, bdd v, bdd g) {
  check(M);
  return wrap(::bdd_compose(root(f), root(g), ::bdd_var(root(v))));
}

void bdd_temp_assoc(bdd_manager M, const bdd* vars, int) {
  check(M);
  BDD s = ::bdd_addref(varset(vars));
  if (M->assoc >= 0) ::bdd_delref(M->assoc);
  M->assoc = s;
}

bdd bdd_exists(bdd_manager M, bdd f) {
  check(M);
  if (M->assoc < 0) return wrap(root(f));
  return wrap(::bdd_exist(root(f), M->assoc));
}

bdd bdd_reduce(bdd_manager M, bdd f, bdd c) {
  check(M);
  return wrap(::bdd_simplify(root(f), root(c)));
}

bdd bdd_if(bdd_manager M, bdd f) {
  check(M);
  return wrap(::bdd_ithvar(::bdd_var(root(f))));
}

long bdd_if_id(bdd_manager M, bdd f) {
  check(M);
  return ::bdd_var(root(f)) + 1L;
}

bdd bdd_then(bdd_manager M, bdd f) { check(M); return wrap(::bdd_high(root(f))); }
bdd bdd_else(bdd_manager M, bdd f) { check(M); return wrap(::bdd_low(root(f))); }

bdd bdd_satisfy(bdd_manager M, bdd f) { check(M); return wrap(::bdd_satone(root(f))); }

double bdd_satisfying_fraction(bdd_manager M, bdd f) {
  check(M);
  const BDD r = root(f);
  if (r == 0) return 0.0;
  if (r == 1) return 1.0;
  const int n = ::bdd_varnum();
  if (n < 1000) return std::ldexp(::bdd_satcount(r), -n);
  return std::exp2(::bdd_satcountln(r) - n);
}

double bdd_satisfying_count(bdd_manager M, bdd f, const bdd* vars) {
  check(M);
  // Over no variable, f is a constant: one assignment (the empty one) or none.
  if (vars == nullptr || vars[0] == bdd_null) return root(f) == 0 ? 0.0 : 1.0;
  // Counted over the given variables' levels alone: BuDDy's own count goes
  // through every variable of the manager and overflows past 1,024 of them.
  std::vector<int> levels;
  for (const bdd* v = vars; *v != bdd_null; ++v) levels.push_back(::bdd_var2level(::bdd_var(root(*v))));
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  const int n = static_cast<int>(levels.size());
  const auto position = [&](BDD node) {
    if (node <= 1) return n;
    const int level = ::bdd_var2level(::bdd_var(node));
    return static_cast<int>(std::lower_bound(levels.begin(), levels.end(), level) - levels.begin());
  };
  // count[node]: assignments of the counted variables from the node's
  // position down; an explicit stack, since the depth grows with the net.
  std::unordered_map<BDD, long double> count{{0, 0.0L}, {1, 1.0L}};
  std::vector<std::pair<BDD, bool>> stack{{root(f), false}};
  while (!stack.empty()) {
    const auto [node, expanded] = stack.back();
    if (count.count(node) != 0) {
      stack.pop_back();
      continue;
    }
    const BDD lo = ::bdd_low(node), hi = ::bdd_high(node);
    if (!expanded) {
      stack.back().second = true;
      if (count.count(lo) == 0) stack.push_back({lo, false});
      if (count.count(hi) == 0) stack.push_back({hi, false});
      continue;
    }
    stack.pop_back();
    const int p = position(node);
    count[node] = std::ldexp(count[lo], position(lo) - p - 1) + std::ldexp(count[hi], position(hi) - p - 1);
  }
  return static_cast<double>(std::ldexp(count[root(f)], position(root(f))));
}

long bdd_size(bdd_manager M, bdd f, int) {
  check(M);
  // The constants reached count as nodes: a constant has size 1, any other
  // function reaches both.
  const BDD r = root(f);
  if (r == 0 || r == 1) return 1;
  return ::bdd_nodecount(r) + 2L;
}

long bdd_total_size(bdd_manager M) {
  check(M);
  return ::bdd_getnodenum();
}

void bdd_gc(bdd_manager M) {
  check(M);
  ::bdd_gbc();
}

// Without variables there is nothing to reorder, and BuDDy must not be
// asked: its level tables are then absent, or left freed by the manager
// before.
void bdd_dynamic_reordering(bdd_manager M, bdd_reorder_method method) {
  check(M);
  M->method = buddy_method(method);
  if (::bdd_varnum() == 0) return;
  make_blocks(M);
  ::bdd_autoreorder(M->method);
}

void bdd_reorder(bdd_manager M) {
  check(M);
  if (M->method == BDD_REORDER_NONE || ::bdd_varnum() == 0) return;
  make_blocks(M);
  ::bdd_reorder(M->method);
}

}  // namespace cmu_bdd

// Verbose and mute output of the BDD analyses tool.

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_output.hpp"

#include <unordered_map>
#include <utility>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_net.hpp"

using namespace cmu_bdd;

namespace joskin {

int32_t Trace = 0;

void MyPutChar(int c) {
  if (Trace != 0) std::putchar(c);
}

void MyFflush(FILE* f) {
  if (Trace != 0) std::fflush(f);
}

std::string NumberingPlace(bdd_manager M, bdd v) {
  const long i = bdd_if_id(M, v) - 1;
  if (HasNumbers()) return std::to_string(NumObj[static_cast<size_t>(i)]);
  return "p[" + std::to_string(i) + "]";
}

bdd bdd_satisfy_min(bdd_manager M, bdd f) {
  const bdd zero = bdd_zero(M);
  const bdd one = bdd_one(M);
  if (f == zero) {
    std::fputs("bdd_satisfy_min: argument is false\n", stderr);
    return zero;
  }
  // Down the function: a variable is kept only where its false branch is
  // false; the cube is made on the way back up.
  std::vector<bdd> kept;
  bdd g = bdd_identity(M, f);
  while (g != one) {
    bdd low = bdd_else(M, g);
    bdd next;
    if (low == zero) {
      kept.push_back(bdd_if(M, g));
      next = bdd_then(M, g);
      bdd_free(M, low);
    } else {
      next = low;
    }
    bdd_free(M, g);
    g = next;
  }
  bdd cube = one;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    bdd c = bdd_and(M, *it, cube);
    bdd_free(M, cube);
    bdd_free(M, *it);
    cube = c;
  }
  return cube;
}

void PrintMinimalTrap(bdd_manager M, bdd f) {
  const bdd zero = bdd_zero(M);
  const bdd one = bdd_one(M);
  if (f == one) {
    std::puts("1");
    return;
  }
  if (f == zero) {
    std::puts("0");
    return;
  }
  bdd g = bdd_identity(M, f);
  for (;;) {
    bdd c = bdd_satisfy_min(M, g);
    // The set, top variable first, one blank between two places.
    bdd k = bdd_identity(M, c);
    bool first = true;
    while (k != one && k != zero) {
      bdd v = bdd_if(M, k);
      if (!first) std::putchar(' ');
      std::fputs(NumberingPlace(M, v).c_str(), stdout);
      first = false;
      bdd_free(M, v);
      bdd next = bdd_then(M, k);
      bdd_free(M, k);
      k = next;
    }
    bdd_free(M, k);
    // The set is removed with all its supersets (none other is in a family
    // of minimal sets); g and not c, not a simplification within not c,
    // which may keep c and never end.
    bdd nc = bdd_not(M, c);
    bdd rest = bdd_and(M, g, nc);
    bdd_free(M, nc);
    bdd_free(M, c);
    bdd_free(M, g);
    g = rest;
    if (g == zero) break;
    std::putchar('\n');
  }
  bdd_free(M, g);
  std::putchar('\n');
}

mpz_class Count(bdd_manager M, bdd f) {
  // count(g): the assignments of the NbPlaces place variables that satisfy
  // g; 2^NbPlaces for true, 0 for false, and for a node half of each
  // branch's count, its variable being free in both. The halves are exact,
  // since every variable g depends on is a place variable. The nodes stay
  // held by f: a handle's own reference is given back at once. An explicit
  // stack, for the depth grows with the net.
  std::unordered_map<int32_t, mpz_class> count;
  count[bdd_zero(M).root] = 0;
  mpz_class all;
  mpz_ui_pow_ui(all.get_mpz_t(), 2, static_cast<unsigned long>(NbPlaces));
  count[bdd_one(M).root] = all;
  auto branches = [&](bdd g) {
    bdd hi = bdd_then(M, g), lo = bdd_else(M, g);
    bdd_free(M, hi);
    bdd_free(M, lo);
    return std::pair<bdd, bdd>{hi, lo};
  };
  std::vector<std::pair<bdd, bool>> stack{{f, false}};
  while (!stack.empty()) {
    const auto [g, expanded] = stack.back();
    if (count.count(g.root) != 0) {
      stack.pop_back();
      continue;
    }
    const auto [hi, lo] = branches(g);
    if (!expanded) {
      stack.back().second = true;
      for (bdd b : {hi, lo})
        if (count.count(b.root) == 0) stack.push_back({b, false});
      continue;
    }
    stack.pop_back();
    mpz_class c = count[hi.root] + count[lo.root];
    mpz_fdiv_q_2exp(c.get_mpz_t(), c.get_mpz_t(), 1);
    count[g.root] = std::move(c);
  }
  return count[f.root];
}

}  // namespace joskin

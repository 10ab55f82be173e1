// Clauses of the boolean conditions: each cube of the unreachable markings is
// widened literal by literal while it stays inside them, then printed as
// the clause that excludes it.

#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_print.hpp"

#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_user/vt_result.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_net.hpp"

using namespace cmu_bdd;

namespace tarnwick {

namespace {

struct Literal {
  bdd var;     // the variable (its own reference)
  bool positive;
};

// The literals of a cube, top first.
std::vector<Literal> Literals(bdd_manager M, bdd cube) {
  std::vector<Literal> r;
  bdd c = bdd_identity(M, cube);
  while (c != bdd_one(M) && c != bdd_zero(M)) {
    bdd low = bdd_else(M, c);
    const bool positive = low == bdd_zero(M);
    r.push_back({bdd_if(M, c), positive});
    bdd next = positive ? bdd_then(M, c) : bdd_identity(M, low);
    bdd_free(M, low);
    bdd_free(M, c);
    c = next;
  }
  bdd_free(M, c);
  return r;
}

bdd Lit(bdd_manager M, const Literal& l, bool positive) {
  return positive ? bdd_identity(M, l.var) : bdd_not(M, l.var);
}

// Widening pass: the literals of the given sign are kept; one of the other
// sign is dropped when f simplified within the cube with it flipped equals f
// simplified within the cube as it is.
//
// The cubes compared are (kept literals) ∧ (literal, or its flip) ∧ (the
// literals after it). The literals come top first, so the cubes of the
// literals after each one are made once, from the last up: a literal joined
// above a cube costs one node, where joining it below would cost the whole
// cube, and the widening would grow with the cube of its cube's length.
bdd Widen(bdd_manager M, bdd f, const std::vector<Literal>& lits, bool keep_sign) {
  std::vector<bdd> after(lits.size() + 1);
  after[lits.size()] = bdd_one(M);
  for (size_t i = lits.size(); i-- > 0;) {
    bdd l = Lit(M, lits[i], lits[i].positive);
    after[i] = bdd_and(M, l, after[i + 1]);
    bdd_free(M, l);
  }
  bdd k = bdd_one(M);
  for (size_t i = 0; i < lits.size(); ++i) {
    const Literal& l = lits[i];
    bdd lit = Lit(M, l, l.positive);
    bool keep = l.positive == keep_sign;
    if (!keep) {
      bdd flipped = Lit(M, l, !l.positive);
      bdd fa = bdd_and(M, flipped, after[i + 1]);
      bdd a = bdd_and(M, k, fa);
      bdd b = bdd_and(M, k, after[i]);
      bdd ra = bdd_reduce(M, f, a);
      bdd rb = bdd_reduce(M, f, b);
      keep = ra != rb;
      for (bdd x : {flipped, fa, a, b, ra, rb}) bdd_free(M, x);
    }
    if (keep) {
      bdd d = bdd_and(M, k, lit);
      bdd_free(M, k);
      k = d;
    }
    bdd_free(M, lit);
  }
  for (bdd x : after) bdd_free(M, x);
  return k;
}

void Append(std::string& buffer, const std::string& piece) {
  if (!buffer.empty()) buffer += ' ';
  buffer += piece;
}

void Release(bdd_manager M, std::vector<Literal>& lits) {
  for (const Literal& l : lits) bdd_free(M, l.var);
  lits.clear();
}

}  // namespace

std::string VariableName(long n) {
  if (n > NbPlaces) return "a[" + std::to_string(2L * NbPlaces - n) + "]";
  if (NameObj.empty()) return "p[" + std::to_string(n - 1) + "]";
  return NameObj[static_cast<size_t>(n - 1)];
}

std::string PlaceName(bdd_manager M, int32_t q) {
  return VariableName(bdd_if_id(M, p[static_cast<size_t>(q)]));
}

void PrintSop2(std::string& buffer, bdd_manager M, bdd f, bool send) {
  VtResultSendBeginMessage(kVt_ResultNoError);
  // The clauses exclude the markings of f: none excluded is the condition
  // "True", all of them "False".
  if (f == bdd_zero(M)) {
    buffer += "True";
  } else if (f == bdd_one(M)) {
    buffer += "False";
  } else {
    bdd g = bdd_identity(M, f);
    while (g != bdd_zero(M)) {
      bdd c = bdd_satisfy(M, g);
      std::vector<Literal> lc = Literals(M, c);
      // Negative literals dropped where f allows, then positive ones.
      bdd k = Widen(M, f, lc, true);
      std::vector<Literal> lk = Literals(M, k);
      bdd m = Widen(M, f, lk, false);
      std::vector<Literal> lm = Literals(M, m);
      bdd nm = bdd_not(M, m);
      bdd r = bdd_reduce(M, g, nm);
      bdd g2 = bdd_and(M, nm, r);
      for (bdd x : {r, nm, g, c, k, m}) bdd_free(M, x);
      g = g2;
      bool first = true;
      for (const Literal& l : lm) {
        if (!first) Append(buffer, "or");
        const std::string name = VariableName(bdd_if_id(M, l.var));
        Append(buffer, l.positive ? name : "not " + name);
        first = false;
      }
      Release(M, lc);
      Release(M, lk);
      Release(M, lm);
      if (send) {
        VtResultSendMessage(buffer.c_str(), 0, nullptr, 0, 0);
        buffer.clear();
      }
    }
    bdd_free(M, g);
  }
  VtResultSendEndMessage();
}

}  // namespace tarnwick

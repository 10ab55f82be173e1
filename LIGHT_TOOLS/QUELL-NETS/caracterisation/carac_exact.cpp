// Exact answers to the integer questions that lp_solve answers in doubles.
// lp_solve's "no solution" is what lets the computation conclude (a
// constraint implied, kept by a firing, an elimination exact, a constant
// tightened); each such answer is confirmed with GMP rationals (the shared
// exact solver) before it is used. A "solution exists" answer only makes
// the computation keep more, so it is taken as it is.

#include <map>
#include <utility>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/exact_lp/exact_lp.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/caracterisation/carac.hpp"

namespace caracterisation {

Exacte SansSolutionEntiere(const std::vector<Ligne>& lignes) {
  std::map<std::pair<char, uint32_t>, size_t> numeros;
  std::vector<exact_lp::Row> rangs;
  for (const Ligne& l : lignes) {
    exact_lp::Row& r = rangs.emplace_back();
    auto ajoute = [&](const ListeVar* v, int signe) {
      for (; v; v = v->Suiv) {
        auto it = numeros.try_emplace({v->Type, v->Num}, numeros.size()).first;
        r.terms.emplace_back(it->second, mpz_class(static_cast<long>(v->Coeff)) * signe);
      }
    };
    ajoute(l.c->Avant, 1);
    ajoute(l.c->Apres, -1);
    r.rel = l.rel == INFERIEUR ? exact_lp::Rel::AtMost : l.rel == EQ ? exact_lp::Rel::Equal : exact_lp::Rel::AtLeast;
    r.b = mpz_class(static_cast<long>(l.c->Cste)) + static_cast<long>(l.offset);
  }
  switch (exact_lp::Solve(numeros.size(), rangs, true)) {
    case exact_lp::Answer::Empty:
      return Exacte::Vide;
    case exact_lp::Answer::Point:
      return Exacte::Solution;
    case exact_lp::Answer::NoAnswer:
      break;
  }
  return Exacte::SansReponse;
}

}  // namespace caracterisation

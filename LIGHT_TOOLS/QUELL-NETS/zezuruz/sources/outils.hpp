#pragma once
// Small helpers the writers and list builders share: the records of a list
// in order, tests on the text of a valuation-tree node, a node's first son
// and the formalism's default arc valuation.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

template <class T>
std::vector<T*> contenu(CListe l) {
  std::vector<T*> v;
  if (l == nullptr) return v;
  Parcours(l, [&](void* d) -> void* {
    v.push_back(static_cast<T*>(d));
    return nullptr;
  });
  return v;
}

inline bool texte_est(const TypeSommet* s, const char* t) {
  return s != nullptr && s->informations != nullptr && std::strcmp(s->informations, t) == 0;
}

// An expression node (kind 9) of the given text.
inline bool expr(const TypeSommet* s, const char* t) { return s != nullptr && s->type == 9 && texte_est(s, t); }

inline TypeSommet* premier_fils(TypeSommet* s) { return static_cast<TypeSommet*>(ListePremier(s->suivantGauche)); }

// A guard that is the constant TRUE alone: the transition is written as
// one without guard.
inline bool garde_toujours_vraie(const TypePredicat* pr) {
  if (pr == nullptr) return true;
  TypeSommet* racine = static_cast<TypeSommet*>(ListePremier(pr->arbrePredicat));
  if (racine == nullptr) return true;
  if (racine->type != 4 || NbElementListe(pr->arbrePredicat) != 1) return false;
  TypeSommet* d = premier_fils(racine);
  return d != nullptr && texte_est(d, "TRUE");
}

inline const char* valeur_defaut() {
  const char* v = VtGetFormalismDefaultAttributeValue("Quell-Net", "arc", "valuation");
  return v != nullptr ? v : "1";
}

// Writes the text n times (the empty cells of a matrix row), in blocks.
inline void repeter(FILE* f, const std::string& texte, int64_t n) {
  if (n <= 0 || texte.empty()) return;
  const int64_t parBloc = std::max<int64_t>(1, 65536 / static_cast<int64_t>(texte.size()));
  std::string bloc;
  for (int64_t k = 0; k < std::min(n, parBloc); ++k) bloc += texte;
  while (n > 0) {
    const int64_t k = std::min(n, parBloc);
    std::fwrite(bloc.data(), texte.size(), static_cast<std::size_t>(k), f);
    n -= k;
  }
}

// The cells j to n of a row of numbers whose empty cell is "0": the first
// cell of the row without a blank, every other after one.
inline void zeros(FILE* f, int64_t j, int64_t n) {
  if (j > n) return;
  if (j == 1) {
    std::fputs("0", f);
    ++j;
  }
  repeter(f, " 0", n - j + 1);
}

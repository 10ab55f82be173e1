#pragma once
// Small helpers the writers and list builders share: the records of a list
// in order, tests on the text of a valuation-tree node, a node's first son
// and the formalism's default arc valuation.

#include <cstring>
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

#pragma once
// The sort of the record lists by internal number: records are put at the
// head when created, so a list starts in reverse order of creation. For i
// from the count down to 1 the record numbered i is taken out and put at the
// head; records numbered above the count stay behind the others.

#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

template <class T>
void TrierParNumero(CListe liste, int64_t nombre) {
  std::vector<T*> brouillon;
  Parcours(liste, [&](void* d) -> void* {
    brouillon.push_back(static_cast<T*>(d));
    return nullptr;
  });
  for (int64_t i = nombre; i >= 1; --i) {
    for (auto it = brouillon.begin(); it != brouillon.end(); ++it) {
      if ((*it)->numero != i) continue;
      EnleveElement(liste, *it);
      AjoutListe(liste, *it);
      brouillon.erase(it);
      break;
    }
  }
}

#pragma once
// The sort of the record lists by internal number: records are put at the
// head when created, so a list starts in reverse order of creation. The
// list ends with the records numbered 1 to the count in increasing order
// (of several bearing one number, the first in list order), then every
// other record in the order it had: as taking out, for i from the count
// down to 1, the first record numbered i and putting it at the head does,
// in one pass.

#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

template <class T>
void TrierParNumero(CListe liste, int64_t nombre) {
  if (nombre < 0) nombre = 0;
  std::vector<T*> numerotes(static_cast<std::size_t>(nombre) + 1, nullptr);
  std::vector<T*> autres;
  Parcours(liste, [&](void* d) -> void* {
    T* r = static_cast<T*>(d);
    if (r->numero >= 1 && r->numero <= nombre && numerotes[static_cast<std::size_t>(r->numero)] == nullptr)
      numerotes[static_cast<std::size_t>(r->numero)] = r;
    else
      autres.push_back(r);
    return nullptr;
  });
  ViderListe(liste);
  for (T* r : numerotes)
    if (r != nullptr) AjoutFinListe(liste, r);
  for (T* r : autres) AjoutFinListe(liste, r);
}

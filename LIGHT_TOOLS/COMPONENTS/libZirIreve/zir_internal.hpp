#pragma once
// Helpers shared by the store's source files (not part of its interface).

#include <cstdlib>
#include <cstring>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

namespace zir {

// Grows a table array by one zero-filled entry and answers it.
template <class T>
T* grow(T*& tableau, int& nb) {
  void* p = std::realloc(static_cast<void*>(tableau), sizeof(T) * static_cast<std::size_t>(nb + 1));
  if (p == nullptr) std::abort();
  tableau = static_cast<T*>(p);
  std::memset(static_cast<void*>(&tableau[nb]), 0, sizeof(T));
  return &tableau[nb++];
}

template <class T>
T* nouveau() {
  void* p = std::calloc(1, sizeof(T));
  if (p == nullptr) std::abort();
  return static_cast<T*>(p);
}

template <class T>
T* tableau(int n) {
  void* p = std::calloc(n > 0 ? static_cast<std::size_t>(n) : 1, sizeof(T));
  if (p == nullptr) std::abort();
  return static_cast<T*>(p);
}

char* copie(const char* texte);

// The data blocks of a list of handles, in list order (empty for null).
std::vector<void*> donnees(CListe liste);

// A new handle holding a copy of a text, or a number.
Handle handle_texte(const char* texte);
Handle handle_numero(t_NumObjet n);

int lire_entier(const char* texte);
// False when the text is a number past an int: such a colour, count or
// step is refused, never wrapped.
bool entier_tient(const char* texte);

place_struct* place(int p);
descr_trans* trans(int t);
descr_arc* arc_interne(int a);
bool trans_valide(int t);
bool place_valide(int p);
int index_trans(const descr_trans* t);

void ajouter_int(int*& tableau, int& nb, int valeur);
void retirer_int(int*& tableau, int& nb, int index);

void liberer_predicat(noeud_arbre_pred* n);
void liberer_fonction(fonct_couleur* f);
void liberer_dependances(dependances* d);
void liberer_table(t_Instances* table);
void liberer_liaisons_partitions(descr_trans* t);
void liberer_partitions(descr_trans* t);
void remettre_transition(descr_trans* t);
void liberer_marque(marque* m);

// Arc creation on internal numbers, the direction already known.
t_CodeErreur creer_arc_interne(t_NumObjet NroParvis, int t, int p, int sortie, CListe liste,
                               int type);
void supprimer_arc_interne(int a);

// Adds a colour tuple (copied) to a coloured place, merging into an equal
// mark; false, the mark unchanged, when the count would pass an int.
bool ajouter_marque(place_struct* pl, const int* tuple, int coef);
// occur + coef into occur, summed in 64 bits; false, occur unchanged, when the
// sum does not fit an int.
bool ajouter_jetons(int& occur, int coef);

// Puts the mark m, with its coefficient, at the head of an element's
// marking.
void empiler_marque_f_el(marquage_f_el& me, marque* m, int coeff);

}  // namespace zir

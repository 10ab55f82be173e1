#pragma once
// Lists of integers, used as sequences (domains, front-end identifiers) and
// as sets (existing places and transitions, variables a function uses); set
// insertion keeps the order of first insertion. Positions count from 1.

#include <cstdint>
#include <vector>

namespace solvance {

using Entier_Liste = std::vector<int32_t>;

Entier_Liste EntierCreer();
void EntierDetruit(Entier_Liste& L);
void EntierDetr(Entier_Liste& L);
// L := 1, 2, ..., n (empty for n below 1).
void EntierInit(Entier_Liste& L, int32_t n);
// Appends v; returns the new count.
int32_t EntierAjoutFin(Entier_Liste& L, int32_t v);
// Set insertion: appends v only when absent; returns v's index either way
// (the previous count plus 1 when v was new).
int32_t EntierAjout(Entier_Liste& L, int32_t v);
// Index from 1 of the first occurrence of v, or -1.
int32_t EntierIndice(const Entier_Liste& L, int32_t v);
// v := the i-th value, 0 when i is out of range.
void EntierNom(const Entier_Liste& L, int32_t i, int32_t& v);
// Removes the i-th value; nothing when i is out of range.
void EntierSupprime(Entier_Liste& L, int32_t i);
int32_t EntierTaille(const Entier_Liste& L);
// True when every value of L1 occurs in L2 (true for an empty L1).
bool EntierInclus(const Entier_Liste& L1, const Entier_Liste& L2);

}  // namespace solvance

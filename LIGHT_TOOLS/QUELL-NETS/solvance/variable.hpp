#pragma once
// Lists of names (variables, parameters, places, transitions, classes).
// Positions count from 1; out-of-range positions give the empty name.

#include <cstdint>
#include <string>
#include <vector>

namespace solvance {

using Var_Type = std::string;
using Var_Liste = std::vector<Var_Type>;

Var_Liste VarCreer();
// Empties the list.
void VarDetruit(Var_Liste& L);
// Appends a copy of v, even when present; returns the new count.
int32_t VarAjoutFin(Var_Liste& L, const Var_Type& v);
// Appends v only when absent; returns its index either way.
int32_t VarAjout(Var_Liste& L, const Var_Type& v);
// Index from 1 of the first name equal to v (case included), or -1.
int32_t VarIndice(const Var_Liste& L, const Var_Type& v);
// v := the i-th name, empty when i is out of range.
void VarNom(const Var_Liste& L, int32_t i, Var_Type& v);
int32_t VarTaille(const Var_Liste& L);
// Appends "x1" .. "x<n>" without emptying L first.
void VarInitxi(Var_Liste& L, int32_t n);

}  // namespace solvance

#pragma once
// Colour classes. A class is named by its position in the class list (from
// 1). Sizes as every caller reads them (ClasseTaille):
//   > 0   the number of elements (intervals, enumerations)
//   -k    the k-th size parameter (classes sized by a parameter)
//   0     unknown (integer and character classes)
// Constants are their index in the class, from 0:
//   kind 1 integer, 3 parameter-sized   the value itself
//   kind 2 character                    the character code
//   kind 4 interval                     element number minus debut
//   kind 5 enumeration                  position of the name minus 1

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/variable.hpp"

namespace solvance {

struct IntervalleType {
  int32_t taille = 0;
  Var_Type debutnom;
  int32_t debut = 0;
};

struct EnumereType {
  int32_t taille = 0;
  Var_Liste objets;
};

// The three views of a class's content; kind 3 keeps its parameter index in
// `parametre`, the other kinds their size in their view's `taille`.
struct SpecifClasse {
  IntervalleType intervalle;
  EnumereType enumere;
  int32_t parametre = 0;
};

struct Classe_Type {
  int32_t classetype = 0;  // 1 integer, 2 character, 3 parameter, 4 interval, 5 enumeration
  SpecifClasse specif;
};

using Classe_Liste = std::vector<Classe_Type>;

Classe_Liste ClasseCreer();
// Size of class i in the encoding above (0 for an index outside the list).
int32_t ClasseTaille(const Classe_Liste& L, int32_t i);
// Index of the constant of class i written `text`: an integer, a character,
// an interval element (its prefix skipped by count) or an enumeration name
// (-2 when it is none of the names); 0 for other kinds.
int32_t ClasseConstanteEntre(const Classe_Liste& L, std::string_view text, int32_t i);
// text := the text of constant k of class i (empty for other kinds).
void ClasseConstanteSort(const Classe_Liste& L, std::string& text, int32_t i, int32_t k);

// Appends the classes of a class line: entries "<code>:(<content>)" one
// after the other, code 1 integer, 2 character, 3 sized by the parameter
// named by the content's first word (added to NomParametre when new), 4
// interval "[<prefix>] <lo> <hi>", 5 enumeration of blank-separated names
// (a repeated name counts once). False on any other code, an entry without
// "(", an interval without its two numbers or with hi below lo, or a
// parameter class without a name.
bool ClasseListeEntre(Classe_Liste& SpecifClasse, std::string_view line, Var_Liste& NomParametre);

}  // namespace solvance

#pragma once
// Tuples of class functions: component k maps a binding of the variables to
// a colour of the k-th class of a place domain. The empty tuple is the unit
// tuple (the only tuple of an uncoloured place).
//
//   typefonction  variable                     successeur
//   'i'           the variable's index         shift (negative: predecessor)
//   'c'           0 (1 in blank components)    the constant's index
//   'd'           the diffusion's tag          shift of the tagged summation
//
// Diffusion tags: 0 is a plain diffusion (all the class's elements);
// components with the same non-zero tag range together over their class (one
// summation variable, each component shifted by its own successor). A
// positive tag is a variable written "ALL.<variable>"; composition makes the
// negative tags -1, -2, ...; a tag seen in one component only means 0.
// Successors of classes of positive size are kept in 0 .. size-1.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/classe.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/entiervariable.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/poly.hpp"

namespace solvance {

struct FonctionClasse {
  char typefonction = 'c';
  int32_t variable = 0;
  int32_t successeur = 0;
  int32_t classe = 0;
  int32_t taille = 0;
};

using FonctElement_Type = std::vector<FonctionClasse>;

// s brought into 0 .. taille-1 (floor modulo) when taille is positive,
// unchanged otherwise; Depassement when it is then past 32 bits.
int32_t SuccesseurDansClasse(int64_t s, int32_t taille);

FonctElement_Type FonctElementCreer();
void FonctElementUn(FonctElement_Type& F);
void FonctElementDetr(FonctElement_Type& F);
void FonctElementDupl(const FonctElement_Type& F, FonctElement_Type& G);
// F := the identity of the domain: component k is {'i', k, 0, class, size}.
void FonctElementIdentite(FonctElement_Type& F, const Entier_Liste& Domaine,
                          const Classe_Liste& SpecifClasse);
// F := n blank components {'c', 1, 0, 1, 0}.
void FonctElementConstante(FonctElement_Type& F, int32_t n);
// True when F's components are identities on pairwise distinct variables of
// 1..NbVariable; FI := the inverse: component v maps back to the position
// that shows v, undoing the shift; unused variables keep blank components.
// On false FI holds the part built so far and is not to be used.
bool FonctElementTestIdentite(const FonctElement_Type& F, FonctElement_Type& FI,
                              int32_t NbVariable);
// Adds to the set D the variable of every identity component, in order.
void FonctElementDomaine(const FonctElement_Type& F, Entier_Liste& D);
// G := F o G (F applied after G), P := the multiplicity of the composition.
void FonctElementMult(const FonctElement_Type& F, FonctElement_Type& G, Poly_Type& P);
// 1 when F comes before G, -1 after, 0 when equal up to renaming of the
// summation tags. Two components of different kinds give -1 whichever tuple
// is first.
int FonctElementOrdre(const FonctElement_Type& F, const FonctElement_Type& G);

// Reads a tuple "<c1 c2 ...>" ("<>" the unit tuple); component k belongs to
// the k-th class of Domaine and is one of
//   ALL.<R>        a diffusion tagged by variable R ("ALL.y++1", "ALL.y--2"),
//                  tag 0 when R is no variable name
//   <var>++k/--k   an identity shifted by k (the name must be a variable)
//   <var>          an identity
//   other          a constant of the component's class
// False (refused) on an unknown variable before "++"/"--", a single sign, a
// second successor, a successor without digits, or more components than
// Domaine has classes. Successors are stored within 0 .. size - 1 for a
// class of known size, as written otherwise.
bool FonctElementEntre(FonctElement_Type& F, std::string_view text,
                       const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
                       const Entier_Liste& Domaine);

// text := "<" + the components' texts separated by "," + ">": an identity
// is its variable's name, then "++k" for a positive successor or "-" and the
// negative successor ("x1--2"); a constant is "<class>.<constant>"; a
// diffusion is "<variable>.ALL" (positive tag), "<class>.ALL" (tag 0) or
// "<class><r>.ALL" (tag -r), then its successor as for an identity.
void FonctElementSort(const FonctElement_Type& F, std::string& text,
                      const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
                      const Var_Liste& NomClasse);

}  // namespace solvance

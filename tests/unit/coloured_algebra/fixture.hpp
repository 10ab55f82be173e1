#pragma once
// Shared fixture of the colour-function algebra tests: a few classes,
// variables and parameters, text forms of the values that show every field,
// and builders that go through the readers.
//
// Classes:  1 C enumeration (a b c)      2 D interval 0..4
//           3 E sized by parameter N     4 interval p1..p3
//           5 interval 0..3              6 integer class (size unknown)
// Variables x1, x2, y; parameters N, M.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/iofonction.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iopoly.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/zezuruz.hpp"

namespace solvance_test {

using namespace solvance;

inline Classe_Type intervalle(const std::string& prefixe, int32_t debut, int32_t taille) {
  Classe_Type c;
  c.classetype = 4;
  c.specif.intervalle = {taille, prefixe, debut};
  return c;
}

inline Classe_Liste classes() {
  Classe_Liste L;
  Classe_Type C;
  C.classetype = 5;
  C.specif.enumere = {3, {"a", "b", "c"}};
  L.push_back(C);
  L.push_back(intervalle("", 0, 5));
  Classe_Type E;
  E.classetype = 3;
  E.specif.parametre = 1;
  L.push_back(E);
  L.push_back(intervalle("p", 1, 3));
  L.push_back(intervalle("", 0, 4));
  Classe_Type entier;
  entier.classetype = 1;
  L.push_back(entier);
  return L;
}

inline const Var_Liste kParametres{"N", "M"};
inline const Var_Liste kVariables{"x1", "x2", "y"};

// "<{kind,variable,successor,class,size},...>"
inline std::string texte(const FonctElement_Type& F) {
  std::string s = "<";
  for (std::size_t i = 0; i < F.size(); ++i) {
    const FonctionClasse& c = F[i];
    if (i > 0) s += ",";
    s += "{" + std::string(1, c.typefonction) + "," + std::to_string(c.variable) + "," +
         std::to_string(c.successeur) + "," + std::to_string(c.classe) + "," +
         std::to_string(c.taille) + "}";
  }
  return s + ">";
}

// Terms in order, separated by blanks: "<coef>" then "*<name>[^<exp>]" per
// factor; the zero polynomial is "0".
inline std::string texte(const Poly_Type& p) {
  if (p.empty()) return "0";
  std::string s;
  for (const Poly_Terme& t : p) {
    if (!s.empty()) s += " ";
    s += std::to_string(t.coef);
    for (const Mo_Terme& f : t.elt) {
      Var_Type nom;
      VarNom(kParametres, f.elt, nom);
      s += "*" + nom;
      if (f.coef != 1) s += "^" + std::to_string(f.coef);
    }
  }
  return s;
}

// "(<poly>)<tuple> + ..."; the zero function is "0".
inline std::string texte(const Fonct_Type& F) {
  if (F.empty()) return "0";
  std::string s;
  for (const Fonct_Terme& t : F) {
    if (!s.empty()) s += " + ";
    s += "(" + texte(t.coef) + ")" + texte(t.elt);
  }
  return s;
}

// "[col: f; ...]"
inline std::string texte(const Vect_Type& V) {
  std::string s = "[";
  for (std::size_t i = 0; i < V.size(); ++i) {
    if (i > 0) s += "; ";
    s += std::to_string(V[i].elt) + ": " + texte(V[i].coef);
  }
  return s + "]";
}

// "row [..] row [..]"
inline std::string texte(const Mat_Type& M) {
  std::string s;
  for (const Mat_Terme& r : M) {
    if (!s.empty()) s += " ";
    s += std::to_string(r.elt) + " " + texte(r.coef);
  }
  return s;
}

inline std::string texte(const Entier_Liste& L) {
  std::string s = "(";
  for (std::size_t i = 0; i < L.size(); ++i) s += (i > 0 ? "," : "") + std::to_string(L[i]);
  return s + ")";
}

// A function read from its item text; the test fails when it is refused.
inline Fonct_Type fonct(std::string_view text, const Entier_Liste& domaine) {
  Fonct_Type F;
  EXPECT_TRUE(FonctEntre(F, text, kParametres, classes(), kVariables, domaine)) << text;
  return F;
}

inline FonctElement_Type tuple(std::string_view text, const Entier_Liste& domaine) {
  FonctElement_Type F;
  EXPECT_TRUE(FonctElementEntre(F, text, classes(), kVariables, domaine)) << text;
  return F;
}

inline Poly_Type poly(std::string_view text) {
  Poly_Type p;
  EXPECT_TRUE(PolyEntre(p, text, kParametres)) << text;
  return p;
}

// A diffusion component of class 1 with a tag.
inline FonctionClasse diffusion(int32_t tag, int32_t successeur = 0) {
  return {'d', tag, successeur, 1, 3};
}

}  // namespace solvance_test

// Text forms of polynomials, tuples, functions and vectors.

#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/iomonome.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iovecteur.hpp"
#include "tests/unit/coloured_algebra/fixture.hpp"

namespace solvance_test {
namespace {

// Builds functions, vectors and monomials, writes them out as text and compares that text with
// literals. Functions mostly start as item text read by fonct over a list of class numbers; others
// are assembled element by element. Class numbers count from one in kClasses, so domain {4} prints
// as P.
const Var_Liste kClasses{"C", "D", "E", "P", "F", "I"};

std::string sort(const Fonct_Type& F) {
  std::string s;
  FonctSort(F, s, kParametres, classes(), kVariables, kClasses);
  return s;
}

TEST(SolvanceText, Functions) {
  struct Case {
    const char* item;
    Entier_Liste domaine;
    const char* want;
  } cases[] = {
      {"2(N) 1<x1>&&", {1}, "(1+2*N)<x1>"},
      {"-1(N)<x1>&&", {1}, "-N<x1>"},
      {"1<x1++1>&&", {1}, "<x1++1>"},
      {"1<x1--2>&&", {3}, "<x1--2>"},  // a class of parameter size keeps its sign
      {"1<x1--2>&&", {2}, "<x1++3>"},  // within a class of 5
      {"1<a>&&", {1}, "<C.a>"},
      {"1<p2>&&", {4}, "<P.p2>"},
      {"1<ALL.C>&&", {1}, "<C.ALL>"},
      {"1<ALL.y>&&", {1}, "<y.ALL>"},
      {"1<ALL.y++1 x1>&&", {1, 2}, "<y.ALL++1,x1>"},
      {"1<a>&&-1<b>&&", {1}, "<C.a>-<C.b>"},
      {"1<a>&&2<b>&&-2<c>&&", {1}, "<C.a>+2<C.b>-2<C.c>"},
      {"1<a>&&1(N) -1<b>&&", {1}, "<C.a>+(-1+N)<C.b>"},
      {"3(N^2*M)<x1 x2>&&", {1, 1}, "3*N^2*M<x1,x2>"},
      {"-1(N) -1(M)<a>&&", {1}, "(-N-M)<C.a>"},
      {"1<3>&&", {}, "3"},
      {"1<-2>&&", {}, "-2"},
      {"1<1(N) 2>&&", {}, "2+N"},
      {"<>", {1}, ""},
  };
  // The domain decides the class prefix and how far a successor wraps: -2 in a class of 5 prints
  // as ++3.
  for (const Case& c : cases) EXPECT_EQ(sort(fonct(c.item, c.domaine)), c.want) << c.item;

  // Summation tags made by composition, and a variable beyond the names.
  FonctElement_Type t{{'d', -1, 0, 1, 3}, {'d', -2, 2, 2, 5}, {'i', 31, 0, 1, 3}};
  // In the elements above, the negated second number gives the digit and the fourth the class: -2
  // with class 2 prints as D2.
  Fonct_Type F;
  FonctFonctElement(F, t);
  EXPECT_EQ(sort(F), "<C1.ALL,D2.ALL++2,>");
  Fonct_Type U;
  FonctFonctElement(U, FonctElement_Type{});
  EXPECT_EQ(sort(U), "1");
}

TEST(SolvanceText, VectorsAndMonomials) {
  const Var_Liste places{"P1", "P2"};
  Vect_Type V;
  VectAjout(V, {fonct("1<x1>&&", {1}), 1});
  VectAjout(V, {fonct("1<x1++1>&&", {1}), 2});
  std::string s;
  VectSort(V, s, kParametres, classes(), kVariables, kClasses, places);
  EXPECT_EQ(s, "(<x1>)P1+(<x1++1>)P2");
  Vect_Type W;
  // Place number 0 stands for no place, so no name follows the bracket.
  VectAjout(W, {fonct("1<a>&&", {1}), 0});
  VectSort(W, s, kParametres, classes(), kVariables, kClasses, places);
  EXPECT_EQ(s, "(<C.a>)");
  // s still holds the previous text, so this also checks that an empty vector clears it.
  VectSort(Vect_Type{}, s, kParametres, classes(), kVariables, kClasses, places);
  EXPECT_EQ(s, "");

  Mo_Type m;
  // The exponent comes first, then the parameter's one-based number: {3, 2} is M^3.
  MoAjout(m, {1, 1});
  MoAjout(m, {3, 2});
  MoSort(m, s, kParametres);
  EXPECT_EQ(s, "N*M^3");
  std::string p = "x";
  PolySort(Poly_Type{}, p, kParametres);
  EXPECT_EQ(p, "");
}

}  // namespace
}  // namespace solvance_test

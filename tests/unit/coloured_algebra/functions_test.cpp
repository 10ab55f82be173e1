// Colour functions: composition, identity test, variables, sign, products.

#include "tests/unit/coloured_algebra/fixture.hpp"

namespace solvance_test {
namespace {

// The expected text is that of f after g, each function being read over its own domain.
struct CasMult {
  const char* f;
  Entier_Liste domaine_f;
  const char* g;
  Entier_Liste domaine_g;
  const char* resultat;
};

TEST(Functions, Composition) {
  // Variable number i of f is replaced by component i of g. A component of g that f does not use
  // is summed out: ALL over a class multiplies by its size, a constant by 1. So <x1> after <x1
  // ALL.C> + <x1 a> has coefficient 3 + 1 = 4, and ALL.E brings in the parameter N.
  const CasMult cas[] = {
      {"1<x2 x1>&&", {1, 1}, "1<x1 x2>&&", {1, 1}, "(1)<{i,2,0,1,3},{i,1,0,1,3}>"},
      {"<>", {1}, "1<x1>&&", {1}, "0"},
      {"1<x1>&&", {1}, "<>", {1}, "0"},
      {"1<x1>&&", {1}, "1<x1 ALL.x2>&&", {1, 5}, "(4)<{i,1,0,1,3}>"},
      {"1<x1>&&1<x1++1>&&", {1}, "1<y>&&", {1}, "(1)<{i,3,0,1,3}> + (1)<{i,3,1,1,3}>"},
      {"2(N)<x1>&&", {1}, "3<x2>&&", {1}, "(6*N)<{i,2,0,1,3}>"},
      {"1<x1>&&-1<x1++3>&&", {1}, "1<x2>&&", {1}, "0"},  // x1++3 is x1 in a class of 3
      {"1<x1>&&", {1}, "1<x1 ALL.C>&&1<x1 a>&&", {1, 1}, "(4)<{i,1,0,1,3}>"},
      {"1<x1>&&", {1}, "1<x1 ALL.x1>&&", {1, 6}, "0"},  // summed over a class of unknown size
      {"1<ALL.C>&&", {1}, "2<x1>&&", {1}, "(2)<{d,0,0,1,3}>"},
      {"1<1>&&", {}, "1<x1 ALL.E>&&", {1, 3}, "(1*N)<>"},
  };
  for (const CasMult& c : cas) {
    Fonct_Type F = fonct(c.f, c.domaine_f), G = fonct(c.g, c.domaine_g);
    const std::string avant = texte(F);
    // The product overwrites the second operand; the first must come out unchanged, hence the text
    // kept beforehand.
    FonctMult(F, G);
    EXPECT_EQ(texte(G), c.resultat) << c.f << " o " << c.g;
    EXPECT_EQ(texte(F), avant);
  }
}

TEST(Functions, IdentityTest) {
  // An accepted function is one tuple of coefficient 1 that can be inverted. For <x2 x1++1> over
  // classes 5 and 2, x1 is component 2 minus 1, written as successor 4 in a class of 5, and x2 is
  // component 1.
  struct Cas {
    const char* f;
    Entier_Liste domaine;
    const char* inverse;  // nullptr: false
  } cas[] = {
      {"1<x2 x1++1>&&", {5, 2}, "(1)<{i,2,4,2,5},{i,1,0,5,4}>"},
      {"1<1>&&", {}, "(1)<{c,1,0,1,0},{c,1,0,1,0}>"},
      {"2<x1>&&", {1}, nullptr},
      {"1<x1>&&1<x2>&&", {1}, nullptr},
      {"1<ALL.C>&&", {1}, nullptr},
      {"1(N)<x1>&&", {1}, nullptr},
      {"1<x1>&&", {1}, "(1)<{i,1,0,1,3},{c,1,0,1,0}>"},
  };
  for (const Cas& c : cas) {
    // FI starts as 7<a> to show that a refusal leaves it untouched. The last argument, 2, is the
    // length of the inverse tuple: <x1> fills one place and a constant component pads the other.
    Fonct_Type F = fonct(c.f, c.domaine), FI = fonct("7<a>&&", {1});
    bool identite = FonctTestIdentite(F, FI, 2);
    if (c.inverse == nullptr) {
      EXPECT_FALSE(identite) << c.f;
      EXPECT_EQ(texte(FI), "(7)<{c,0,0,1,3}>") << c.f;
    } else {
      ASSERT_TRUE(identite) << c.f;
      EXPECT_EQ(texte(FI), c.inverse) << c.f;
    }
  }
}

TEST(Functions, DomainSignNegation) {
  Fonct_Type F = fonct("1<x1 y>&&1<y c>&&", {1, 1});
  Entier_Liste D{2};
  // FonctDomaine replaces the content of D, while FonctDomainePlus keeps it and appends. Either
  // way y, used twice, is listed once.
  FonctDomaine(F, D);
  EXPECT_EQ(D, (Entier_Liste{1, 3}));
  D = {2};
  FonctDomainePlus(F, D);
  EXPECT_EQ(D, (Entier_Liste{2, 1, 3}));

  // The sign is that of the first term in stored order, whatever the order in the text.
  EXPECT_EQ(FonctSigne(fonct("-1<x1>&&2<x2>&&", {1})), -1);
  EXPECT_EQ(FonctSigne(fonct("2<x2>&&-1<x1>&&", {1})), -1);  // <x1> comes first
  EXPECT_EQ(FonctSigne(fonct("-1<x2>&&2<x1>&&", {1})), 1);
  EXPECT_EQ(FonctSigne(Fonct_Type{}), 0);

  Fonct_Type G = fonct("-1<x1>&&2(N)<x2>&&", {1});
  FonctOppose(G);
  EXPECT_EQ(texte(G), "(1)<{i,1,0,1,3}> + (-2*N)<{i,2,0,1,3}>");
}

TEST(Functions, PolynomialProductAndSums) {
  Fonct_Type F = fonct("1<x1>&&2<x2>&&", {1});
  // Each coefficient is multiplied by N - 1, so 2 becomes -2 + 2*N, with the constant term first.
  FonctMultpoly(poly("1(N) -1"), F);
  EXPECT_EQ(texte(F), "(-1 1*N)<{i,1,0,1,3}> + (-2 2*N)<{i,2,0,1,3}>");
  FonctMultpoly(Poly_Type{}, F);
  EXPECT_TRUE(FonctTestZero(F));

  Fonct_Type a = fonct("1<x1>&&", {1}), b = fonct("-1<x1>&&1<x2>&&", {1});
  // The sum goes into b; the <x1> terms give 1 - 1 = 0 and the term is dropped, not kept with a
  // zero coefficient.
  FonctAdd(a, b);
  EXPECT_EQ(texte(b), "(1)<{i,2,0,1,3}>");
  FonctAdd(Fonct_Type{}, b);
  EXPECT_EQ(texte(b), "(1)<{i,2,0,1,3}>");
  // 1 means that the first argument ranks first. Tuples are compared before coefficients, and for
  // equal tuples coefficient 1 ranks ahead of 2.
  EXPECT_EQ(FonctOrdre(a, b), 1);
  EXPECT_EQ(FonctOrdre(b, a), -1);
  EXPECT_EQ(FonctOrdre(a, fonct("1<x1>&&", {1})), 0);
  EXPECT_EQ(FonctOrdre(a, fonct("2<x1>&&", {1})), 1);

  Fonct_Type id;
  // One variable per component, numbered by position, with the sizes 3 and 5 looked up in the
  // class list.
  FonctIdentite(id, {1, 2}, classes());
  EXPECT_EQ(texte(id), "(1)<{i,1,0,1,3},{i,2,0,2,5}>");
}

}  // namespace
}  // namespace solvance_test

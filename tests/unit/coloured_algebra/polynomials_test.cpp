// Monomials, polynomials and the merging of sorted sparse sums.

#include "tests/unit/coloured_algebra/fixture.hpp"

namespace solvance_test {
namespace {

// A factor is written exponent first, then parameter position: {2, 1} is N^2 and {1, 2} is M.
Mo_Type mono(std::initializer_list<Mo_Terme> facteurs) { return Mo_Type(facteurs); }

TEST(Monomials, OrderFactorByFactorPrefixFirst) {
  const Mo_Type un, N = mono({{1, 1}}), M = mono({{1, 2}}), N2 = mono({{2, 1}}),
                NM = mono({{1, 1}, {1, 2}});
  // 1 means that f ranks first. The first differing factor decides, so N*M comes before N^2 on
  // exponent 1 against 2, before M is looked at.
  struct Cas {
    const Mo_Type &f, &g;
    int ordre;
  } cas[] = {{NM, N, -1}, {N, NM, 1}, {N, M, 1},   {M, N, -1},  {un, N, 1},
             {N, un, -1}, {N, N2, 1}, {NM, N2, 1}, {N2, NM, -1}, {NM, NM, 0}};
  for (const Cas& c : cas) EXPECT_EQ(MoOrdre(c.f, c.g), c.ordre);
}

TEST(Monomials, ProductAddsExponents) {
  Mo_Type m = mono({{1, 2}});
  // N^2*M times M gives N^2*M^2, stored in the second operand with factors in parameter order.
  MoMult(mono({{2, 1}, {1, 2}}), m);
  EXPECT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].elt, 1);
  EXPECT_EQ(m[0].coef, 2);
  EXPECT_EQ(m[1].elt, 2);
  EXPECT_EQ(m[1].coef, 2);
  MoVariable(m, 2);
  EXPECT_EQ(MoOrdre(m, mono({{1, 2}})), 0);
  MoUn(m);
  EXPECT_TRUE(MoTestUn(m));
}

TEST(Polynomials, SumsProductsSigns) {
  Poly_Type p = poly("-2(N) 3"), q = poly("2(N)");
  PolyAdd(q, p);
  EXPECT_EQ(texte(p), "3");  // the N term cancels and is dropped

  Poly_Type a = poly("1(N) 1"), b = poly("1(N) -1");
  // (N + 1)(N - 1): the cross terms N and -N cancel, so no N term is left in b.
  PolyMult(a, b);
  EXPECT_EQ(texte(b), "-1 1*N^2");

  // The constant is stored first and decides the sign: N - 1 counts as negative.
  EXPECT_EQ(PolySigne(poly("1(N) -1")), -1);
  EXPECT_EQ(PolySigne(poly("-1(N)")), -1);
  EXPECT_EQ(PolySigne(poly("2(M)")), 1);
  EXPECT_EQ(PolySigne(Poly_Type{}), 0);

  Poly_Type r = poly("2(N) 3");
  PolyMultEntier(0, r);
  EXPECT_TRUE(PolyTestZero(r));
  r = poly("2(N) 3");
  PolyMultEntier(-2, r);
  EXPECT_EQ(texte(r), "-6 -4*N");

  Poly_Type s = poly("2(N^2*M) 1(N)");
  PolyAdd(Poly_Type{}, s);
  EXPECT_EQ(texte(s), "1*N 2*N^2*M");
  // The same object is source and target here, so PolyAdd must cope with aliasing: 1 becomes 2 and
  // 2 becomes 4.
  PolyAdd(s, s);
  EXPECT_EQ(texte(s), "2*N 4*N^2*M");
  PolyOppose(s);
  EXPECT_EQ(texte(s), "-2*N -4*N^2*M");
}

TEST(Polynomials, ZeroConstantStaysUntilMultiplied) {
  Poly_Type z;
  // PolyEntier stores a term even for 0, and PolyTestZero is true only without terms. The product
  // drops the zero term and becomes empty.
  PolyEntier(z, 0);
  EXPECT_FALSE(PolyTestZero(z));
  Poly_Type p = poly("1(N) 2");
  PolyMult(z, p);
  EXPECT_TRUE(PolyTestZero(p));

  Poly_Type u;
  PolyEntier(u, 1);
  EXPECT_TRUE(PolyTestUn(u));
  PolyMonome(u, 1);
  EXPECT_FALSE(PolyTestUn(u));
  EXPECT_EQ(texte(u), "1*N");
  EXPECT_TRUE(PolyTestUn(poly("1")));
  EXPECT_FALSE(PolyTestUn(poly("1(N) 1")));
}

TEST(Polynomials, Order) {
  // Terms are compared in stored order: the constant ranks before N, coefficient 1 before 2, and a
  // polynomial that is the beginning of the other ranks first, the empty one included.
  struct Cas {
    const char *f, *g;
    int ordre;
  } cas[] = {{"1", "2", 1},        {"2", "1", -1},      {"1", "1(N)", 1},
             {"1(N)", "1", -1},    {"1(N) 1", "1", -1}, {"1", "1(N) 1", 1},
             {"2(N) 3", "2(N) 3", 0}, {"", "1", 1},      {"1", "", -1}};
  for (const Cas& c : cas) EXPECT_EQ(PolyOrdre(poly(c.f), poly(c.g)), c.ordre) << c.f << "|" << c.g;
}

}  // namespace
}  // namespace solvance_test

// The readers of function items, polynomials, monomials and tuples.

#include "tests/unit/coloured_algebra/fixture.hpp"

#include "LIGHT_TOOLS/QUELL-NETS/solvance/iomonome.hpp"

namespace solvance_test {
namespace {

// A component prints as kind, variable number or tag, successor, class and class size. Class 1 has
// 3 elements and class 2 has 5. Class 3 shows -1, since its size is the parameter N rather than a
// number.
struct CasFonction {
  const char* item;
  // The class of each tuple position, in order. It also bounds the tuple's length: "<x1 x2>" is
  // refused over {1}.
  Entier_Liste domaine;
  const char* attendu;  // nullptr: refused
};

// Successors are reduced modulo a known class size: x1++7 in a class of 3 becomes 1, and x2--2 in
// a class of 5 becomes 3. With size -1 there is nothing to reduce by, so x1--2 keeps -2.
TEST(FunctionReader, Items) {
  const CasFonction cas[] = {
      {"1<x1 x2>&&1<x1 x2>&&", {1, 2}, "(2)<{i,1,0,1,3},{i,2,0,2,5}>"},
      {"1<x1 x2>&&-1<x1 x2>&&", {1, 2}, "0"},
      {"<>", {1}, "0"},
      {"<>", {}, "0"},
      {"", {1}, "0"},
      {"1<ALL.C>&&", {1}, "(1)<{d,0,0,1,3}>"},
      {"1<ALL.y++1>&&", {1}, "(1)<{d,3,1,1,3}>"},
      {"1<ALL.x2--2>&&", {2}, "(1)<{d,2,3,2,5}>"},  // within the class of 5
      {"1<a>&&1<c>&&", {1}, "(1)<{c,0,0,1,3}> + (1)<{c,0,2,1,3}>"},
      {"1<p3>&&", {4}, "(1)<{c,0,2,4,3}>"},
      {"1<x1++7>&&", {1}, "(1)<{i,1,1,1,3}>"},  // within the class of 3
      {"1<x1++3>&&", {1}, "(1)<{i,1,0,1,3}>"},
      {"1<x1--2>&&", {3}, "(1)<{i,1,-2,3,-1}>"},
      {"2(N) 3<x1>&&", {3}, "(3 2*N)<{i,1,0,3,-1}>"},
      {"2<x2>&&1<x1>&&", {1}, "(1)<{i,1,0,1,3}> + (2)<{i,2,0,1,3}>"},
      {"1<x1>&& 1<x1++1>&&", {1}, "(1)<{i,1,0,1,3}> + (1)<{i,1,1,1,3}>"},
      {"0<x1>&&", {1}, "(0)<{i,1,0,1,3}>"},  // a zero coefficient read stays
      {"1<3>&&", {}, "(3)<>"},
      {"1<2(N) 1>&&", {}, "(1 2*N)<>"},
      {"<7>", {}, "(7)<>"},
      // refusals
      {"1<x1+1>&&", {1}, nullptr},
      {"1<x1>&", {1}, nullptr},
      {"1<x1>", {1}, nullptr},
      {"1<x1>&&1<x2>", {1}, nullptr},
      {"1<z++1>&&", {1}, nullptr},
      {"1<ALL.z++1>&&", {1}, nullptr},
      {"1<ALL.y+1>&&", {1}, nullptr},
      {"1<x1++1++2>&&", {1}, nullptr},
      {"1<x1++1-2>&&", {1}, nullptr},
      {"1<x1++>&&", {1}, nullptr},
      {"1<x1++a>&&", {1}, nullptr},
      {"1<x1 x2>&&", {1}, nullptr},  // more components than classes
      {"(N)<x1>&&", {1}, nullptr},
      {"1(K)<x1>&&", {1}, nullptr},
      {"1<x1&&", {1}, nullptr},
      {"3", {}, nullptr},
      {"1<x>&&", {}, nullptr},
  };
  for (const CasFonction& c : cas) {
    Fonct_Type F;
    bool lu = FonctEntre(F, c.item, kParametres, classes(), kVariables, c.domaine);
    // For a refused item only the return value is checked, so nothing here fixes what F holds
    // after a failure.
    if (c.attendu == nullptr) {
      EXPECT_FALSE(lu) << c.item;
    } else {
      ASSERT_TRUE(lu) << c.item;
      EXPECT_EQ(texte(F), c.attendu) << c.item;
    }
  }
}

TEST(FunctionReader, UnitTuple) {
  // F starts with one component, so finding it empty after reading "<>" proves that the reader
  // replaces old content instead of appending.
  FonctElement_Type F{{'i', 1, 0, 1, 3}};
  ASSERT_TRUE(FonctElementEntre(F, "<>", classes(), kVariables, {1}));
  EXPECT_TRUE(F.empty());
  // The angle brackets are required even around a single component.
  EXPECT_FALSE(FonctElementEntre(F, "x1", classes(), kVariables, {1}));
}

// Terms with the same monomial are added, so "1(N) 1(N)" gives 2*N and "1(N) -1(N)" cancels to 0.
// Text after a complete term is ignored if it starts no new term, as in "3 junk", but a polynomial
// that begins with such text is refused.
TEST(PolynomialReader, Texts) {
  struct Cas {
    const char* texte;
    const char* attendu;  // nullptr: refused
  } cas[] = {
      {"3", "3"},
      {"-4", "-4"},
      {"", "0"},
      {"2(N)", "2*N"},
      {"2(N) 3", "3 2*N"},
      {"2(N) 3 1(M)", "2*N 3*M"},  // the coefficient is the integer at the term's start
      {"2(N^2*M) 3", "3 2*N^2*M"},
      {"1(N) 1(N)", "2*N"},
      {"1(N) -1(N)", "0"},
      {"3 junk", "3"},
      {"(N)", nullptr},
      {"x", nullptr},
      {"2(K)", nullptr},
      {"2(N", nullptr},
      {"2(N^)", nullptr},
      {"99999999999", nullptr},
  };
  for (const Cas& c : cas) {
    Poly_Type p;
    bool lu = PolyEntre(p, c.texte, kParametres);
    if (c.attendu == nullptr) {
      EXPECT_FALSE(lu) << c.texte;
    } else {
      ASSERT_TRUE(lu) << c.texte;
      EXPECT_EQ(texte(p), c.attendu) << c.texte;
    }
  }
}

// Repeated parameters add their exponents: N*M^2*N gives N^2*M^2. The factors come out in a fixed
// order whatever order was read, so M*N and N*M print alike.
TEST(MonomialReader, Texts) {
  struct Cas {
    const char* texte;
    const char* attendu;
  } cas[] = {{"N", "1*N"},         {"N^3", "1*N^3"},      {"M*N", "1*N*M"},
             {"N*M^2*N", "1*N^2*M^2"}, {"", "1"},        {"N^2*M", "1*N^2*M"},
             {"K", nullptr},       {"N*", "1*N"},        {"N^x", nullptr},
             {"N^2*K", nullptr}};
  for (const Cas& c : cas) {
    Mo_Type m;
    bool lu = MoEntre(m, c.texte, kParametres);
    if (c.attendu == nullptr) {
      EXPECT_FALSE(lu) << c.texte;
      continue;
    }
    ASSERT_TRUE(lu) << c.texte;
    // The monomial is wrapped in a one-term polynomial with coefficient 1 to be printed. That is
    // where the leading "1*" comes from, and why the empty monomial prints as "1".
    EXPECT_EQ(texte(Poly_Type{{1, m}}), c.attendu) << c.texte;
  }
}

}  // namespace
}  // namespace solvance_test

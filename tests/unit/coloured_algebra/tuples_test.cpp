// Tuples: identity, inverse, variables used, composition and order.

#include "tests/unit/coloured_algebra/fixture.hpp"

namespace solvance_test {
namespace {

// The identity has one variable component per position, numbered from 1 and carrying the class and
// size of that position. The constant tuple has the requested number of identical placeholders,
// whose size is 0.
TEST(Tuples, IdentityOfADomain) {
  FonctElement_Type F;
  FonctElementIdentite(F, {1, 2}, classes());
  EXPECT_EQ(texte(F), "<{i,1,0,1,3},{i,2,0,2,5}>");
  // F still holds two components here, so the call must clear it.
  FonctElementIdentite(F, {}, classes());
  EXPECT_TRUE(F.empty());
  FonctElementConstante(F, 2);
  EXPECT_EQ(texte(F), "<{c,1,0,1,0},{c,1,0,1,0}>");
}

// Slot k of the inverse tells where variable k is found and undoes its shift. In "<x2 x1++1>" over
// {5, 2}, x1 sits at position 2 in a class of 5, so slot 1 is variable 2 with successor -1, that
// is 4. x2 sits unshifted at position 1, so slot 2 is variable 1 with successor 0. A repeated
// variable, a constant or a summation makes the tuple not invertible.
TEST(Tuples, Inverse) {
  struct Cas {
    const char* tuple;
    Entier_Liste domaine;
    // The length of the inverse. Variables that the tuple does not use get the constant
    // placeholder in their slot, as for x1 and x3 in "<x2>".
    int32_t nb_variable;
    const char* inverse;  // nullptr: not invertible
  } cas[] = {
      {"<x2 x1++1>", {5, 2}, 2, "<{i,2,4,2,5},{i,1,0,5,4}>"},
      {"<x1++7>", {2}, 1, "<{i,1,3,2,5}>"},  // 7 is 2 in a class of 5
      {"<x1--2>", {3}, 1, "<{i,1,2,3,-1}>"},
      {"<x2>", {1}, 3, "<{c,1,0,1,0},{i,1,0,1,3},{c,1,0,1,0}>"},
      {"<>", {}, 2, "<{c,1,0,1,0},{c,1,0,1,0}>"},
      {"<x1 x1>", {1, 1}, 2, nullptr},
      {"<x1 ALL.C>", {1, 1}, 2, nullptr},
      {"<x1 c>", {1, 1}, 2, nullptr},
      {"<y>", {1}, 2, nullptr},  // variable 3 beyond NbVariable
  };
  for (const Cas& c : cas) {
    FonctElement_Type F = tuple(c.tuple, c.domaine), FI;
    bool inversible = FonctElementTestIdentite(F, FI, c.nb_variable);
    if (c.inverse == nullptr) {
      EXPECT_FALSE(inversible) << c.tuple;
    } else {
      ASSERT_TRUE(inversible) << c.tuple;
      EXPECT_EQ(texte(FI), c.inverse) << c.tuple;
    }
  }
}

TEST(Tuples, VariablesUsedInComponentOrder) {
  // A local list is used because the third name of kVariables is y, and this test needs x3.
  Var_Liste variables{"x1", "x2", "x3"};
  FonctElement_Type F;
  ASSERT_TRUE(FonctElementEntre(F, "<x3 ALL.C x1++2>", classes(), variables, {1, 1, 1}));
  Entier_Liste D;
  FonctElementDomaine(F, D);
  EXPECT_EQ(D, (Entier_Liste{3, 1}));
  // The list is extended, not cleared: 1 is already there and is not added twice, so only 3 is
  // appended. A caller who wants just this tuple's variables must pass an empty list.
  D = {1};
  FonctElementDomaine(F, D);
  EXPECT_EQ(D, (Entier_Liste{1, 3}));
}

struct CasComposition {
  const char* f;
  Entier_Liste domaine_f;
  const char* g;
  Entier_Liste domaine_g;
  const char* resultat;
  // The product of the sizes of g's summations that f does not pick up. "<a>" after "<ALL.C
  // ALL.D>" uses neither, giving 3 * 5 = 15.
  const char* multiplicite;
};

// Variable k of f is replaced by component k of g, and the successors add up. A summation of g
// picked up more than once gets a negative tag shared by its uses, because they stand for the same
// element; one picked up once gets tag 0. Shared successors are counted from the first use:
// "<x1++2 x1>" gives 0 and then -2, which is 1 in a class of 3.
TEST(Composition, SubstitutionTagsAndMultiplicity) {
  const CasComposition cas[] = {
      {"<x2 x1>", {1, 1}, "<x1++1 c>", {1, 1}, "<{c,0,2,1,3},{i,1,1,1,3}>", "1"},
      {"<x1>", {1}, "<x2 ALL.D>", {1, 2}, "<{i,2,0,1,3}>", "5"},
      {"<x1 x1>", {1, 1}, "<ALL.C>", {1}, "<{d,-1,0,1,3},{d,-1,0,1,3}>", "1"},
      {"<x1>", {3}, "<ALL.E>", {3}, "<{d,0,0,3,-1}>", "1"},
      {"<x1>", {3}, "<x1 ALL.E>", {3, 3}, "<{i,1,0,3,-1}>", "1*N"},
      {"<x1>", {1}, "<x1 ALL.x1>", {1, 6}, "<{i,1,0,1,3}>", "0"},  // unknown size
      {"<x1++2>", {1}, "<x1++2>", {1}, "<{i,1,1,1,3}>", "1"},
      {"<x1--1>", {2}, "<x1--6>", {2}, "<{i,1,3,2,5}>", "1"},  // -7 is 3 in a class of 5
      {"<x1++1>", {3}, "<x1--3>", {3}, "<{i,1,-2,3,-1}>", "1"},
      {"<x1 x1++1>", {1, 1}, "<ALL.C>", {1}, "<{d,-1,0,1,3},{d,-1,1,1,3}>", "1"},
      {"<x1++2 x1>", {1, 1}, "<ALL.C>", {1}, "<{d,-1,0,1,3},{d,-1,1,1,3}>", "1"},
      {"<x2 x1 ALL.C>", {1, 1, 1}, "<ALL.C ALL.C>", {1, 1},
       "<{d,0,0,1,3},{d,0,0,1,3},{d,0,0,1,3}>", "1"},
      {"<ALL.y x1>", {1, 1}, "<ALL.y>", {1}, "<{d,3,0,1,3},{d,0,0,1,3}>", "1"},
      {"<a>", {1}, "<ALL.C ALL.D>", {1, 2}, "<{c,0,0,1,3}>", "15"},
      {"<>", {}, "<x1 ALL.E>", {1, 3}, "<>", "1*N"},
      {"<x1>", {1}, "<>", {}, "<{i,1,0,1,3}>", "1"},  // no component to take: kept
  };
  for (const CasComposition& c : cas) {
    FonctElement_Type F = tuple(c.f, c.domaine_f), G = tuple(c.g, c.domaine_g);
    // The result is written over G, so only F must survive the call. The copy is compared with it
    // at the end of the loop.
    const FonctElement_Type F0 = F;
    Poly_Type P;
    FonctElementMult(F, G, P);
    EXPECT_EQ(texte(G), c.resultat) << c.f << " o " << c.g;
    EXPECT_EQ(texte(P), c.multiplicite) << c.f << " o " << c.g;
    EXPECT_EQ(texte(F), texte(F0));
  }
}

// With s as the shared element, the pairs are (s, s+1) and (s+2, s). Setting t = s+2 turns the
// second into (t, t+1) in a class of 3, so both describe the same sum and must compare equal.
TEST(Composition, ShiftedSharedSummationsCompareEqual) {
  FonctElement_Type a = tuple("<x1 x1++1>", {1, 1}), b = tuple("<x1++2 x1>", {1, 1});
  // The second tuple is copied before the first composition overwrites g1.
  FonctElement_Type g1 = tuple("<ALL.C>", {1}), g2 = g1;
  Poly_Type P;
  FonctElementMult(a, g1, P);
  FonctElementMult(b, g2, P);
  EXPECT_EQ(FonctElementOrdre(g1, g2), 0);
}

TEST(TupleOrder, UpToRenamingOfTags) {
  using T = FonctElement_Type;
  // x1s is x1 with successor 1. Comparing the two shows that successors count even when the
  // variable and class agree.
  const FonctionClasse x1{'i', 1, 0, 1, 3}, x2{'i', 2, 0, 1, 3}, x1s{'i', 1, 1, 1, 3},
      c{'c', 0, 2, 1, 3};
  struct Cas {
    T f, g;
    int ordre;
  } cas[] = {
      {{diffusion(-1), diffusion(-1)}, {diffusion(-2), diffusion(-2)}, 0},
      {{diffusion(-1), diffusion(-1)}, {diffusion(0), diffusion(0)}, -1},
      {{diffusion(0), diffusion(0)}, {diffusion(-1), diffusion(-1)}, 1},
      {{diffusion(-1), diffusion(-1), diffusion(-2), diffusion(-2)},
       {diffusion(-1), diffusion(-2), diffusion(-1), diffusion(-2)}, 0},
      // same-tag pairs compare by their successors and stay out of the renaming
      {{diffusion(-1), diffusion(-2), diffusion(-1)}, {diffusion(-1), diffusion(-2), diffusion(-2)},
       0},
      {{diffusion(-1), diffusion(-2), diffusion(-1)}, {diffusion(-3), diffusion(-4), diffusion(-4)},
       1},
      {{diffusion(-3), diffusion(-4), diffusion(-4)}, {diffusion(-1), diffusion(-2), diffusion(-1)},
       -1},
      {{diffusion(-1), diffusion(-1, 1)}, {diffusion(-2), diffusion(-2, 2)}, 1},
      {{diffusion(3)}, {diffusion(0)}, 0},      // a tag seen once is free
      {{diffusion(3, 1)}, {diffusion(0, 2)}, 1},
      {{diffusion(3), diffusion(3)}, {diffusion(0), diffusion(0)}, -1},
      {{x1}, {c}, -1},
      {{c}, {x1}, -1},
      {{x1}, {x1s}, 1},
      {{x1s}, {x1}, -1},
      {{x1}, {x2}, 1},
      {{x2}, {x1}, -1},
      {{x1, x2}, {x1, x2}, 0},
      {{}, {}, 0},
  };
  // The rows have no text of their own, so the index identifies a failing one.
  for (std::size_t i = 0; i < std::size(cas); ++i)
    EXPECT_EQ(FonctElementOrdre(cas[i].f, cas[i].g), cas[i].ordre) << "case " << i;
}

}  // namespace
}  // namespace solvance_test

// Names, integer lists and sets, classes and domains.

#include "tests/unit/coloured_algebra/fixture.hpp"

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"

// The library's entry wants a service of the program; these tests have none.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace solvance_test {
namespace {

TEST(Names, SetInsertionAppendAndLookups) {
  Var_Liste L{"a", "b", "c", "d"};
  // VarAjout returns a position counted from 1 and adds only names not yet listed: "b" is found at
  // 2 and the size stays 4, while "e" goes to the end as 5.
  EXPECT_EQ(VarAjout(L, "b"), 2);
  EXPECT_EQ(VarTaille(L), 4);
  EXPECT_EQ(VarAjout(L, "e"), 5);
  // VarAjoutFin appends without looking for a duplicate, so "a" is now at 1 and 6, and VarIndice
  // answers with the first.
  EXPECT_EQ(VarAjoutFin(L, "a"), 6);
  EXPECT_EQ(VarIndice(L, "a"), 1);
  EXPECT_EQ(VarIndice(L, "A"), -1);
  Var_Type v = "x";
  VarNom(L, 5, v);
  EXPECT_EQ(v, "e");
  Var_Liste quatre{"a", "b", "c", "d"};
  for (int32_t i : {0, -1, 5}) {
    // Reset on each pass, so that the empty string can only come from VarNom overwriting v for a
    // position outside 1..4.
    v = "x";
    VarNom(quatre, i, v);
    EXPECT_EQ(v, "") << i;
  }
  Var_Liste x{"z"};
  VarInitxi(x, 3);
  EXPECT_EQ(x, (Var_Liste{"z", "x1", "x2", "x3"}));
  VarDetruit(x);
  EXPECT_EQ(VarTaille(x), 0);
}

TEST(Integers, SetInsertionAndNeutralPositions) {
  Entier_Liste L{3, 7};
  EXPECT_EQ(EntierAjout(L, 7), 2);
  EXPECT_EQ(L, (Entier_Liste{3, 7}));
  Entier_Liste M{3};
  EXPECT_EQ(EntierAjout(M, 7), 2);
  EXPECT_EQ(M, (Entier_Liste{3, 7}));

  int32_t v = 9;
  for (int32_t i : {0, 3, -4}) {
    EntierNom(L, i, v);
    EXPECT_EQ(v, 0) << i;
  }
  EntierNom(L, 2, v);
  EXPECT_EQ(v, 7);

  // Positions outside 1..2 must leave the list as it is, which lets a caller pass on the -1 of a
  // failed search untested.
  EntierSupprime(L, EntierIndice(L, 9));  // absent: -1
  EntierSupprime(L, 0);
  EntierSupprime(L, 3);
  EXPECT_EQ(L, (Entier_Liste{3, 7}));
  EntierSupprime(L, 1);
  EXPECT_EQ(L, (Entier_Liste{7}));
  EXPECT_EQ(EntierIndice(Entier_Liste{}, 1), -1);

  // The old content {7} is replaced, not extended, unlike VarInitxi, which keeps the names already
  // there.
  EntierInit(L, 3);
  EXPECT_EQ(L, (Entier_Liste{1, 2, 3}));
  EntierInit(L, 0);
  EXPECT_TRUE(L.empty());

  EXPECT_TRUE(EntierInclus({}, {}));
  EXPECT_TRUE(EntierInclus({3, 1}, {1, 2, 3}));
  EXPECT_FALSE(EntierInclus({1, 4}, {1, 2, 3}));
}

TEST(Classes, SizesInTheirEncoding) {
  Classe_Liste L = classes();
  Classe_Type deuxieme;
  deuxieme.classetype = 3;
  deuxieme.specif.parametre = 2;
  L.push_back(deuxieme);
  // A positive size is known, a negative one is minus the parameter's position (class 7 uses
  // parameter 2, hence -2), and 0 stands for the integer class and for class numbers outside the
  // list.
  struct Cas {
    int32_t classe, taille;
  } cas[] = {{1, 3}, {2, 5}, {3, -1}, {4, 3}, {6, 0}, {7, -2}, {0, 0}, {8, 0}};
  for (const Cas& c : cas) EXPECT_EQ(ClasseTaille(L, c.classe), c.taille) << c.classe;
}

TEST(Classes, ConstantsReadAndWritten) {
  Classe_Liste L = classes();
  Classe_Type car;
  car.classetype = 2;
  L.push_back(car);  // class 7
  // Indices count from 0 at the start of the class: "p3" in p1..p3 gives 3 - 1 = 2. A constant
  // that the class does not hold gives -2, as "d" does.
  struct Cas {
    int32_t classe;
    const char* texte;
    int32_t indice;
  } lus[] = {{1, "a", 0}, {1, "c", 2}, {1, "d", -2}, {2, "3", 3}, {4, "p3", 2},
             {4, "q1", 0}, {6, "42", 42}, {3, "7", 7}, {7, "A", 65}};
  for (const Cas& c : lus)
    EXPECT_EQ(ClasseConstanteEntre(L, c.texte, c.classe), c.indice) << c.classe << c.texte;

  // The way back from index to text. An index past the enumeration (3 in a b c) or an absent class
  // (9) clears the text.
  struct Sortie {
    int32_t classe, k;
    const char* texte;
  } ecrits[] = {{4, 0, "p1"}, {4, 2, "p3"}, {1, 1, "b"}, {1, 3, ""},
                {2, 4, "4"}, {6, 12, "12"}, {7, 66, "B"}, {9, 0, ""}};
  for (const Sortie& s : ecrits) {
    std::string t = "?";
    ClasseConstanteSort(L, t, s.classe, s.k);
    EXPECT_EQ(t, s.texte) << s.classe << " " << s.k;
  }
}

TEST(Domains, ByPosition) {
  Dom_Liste L = DomCreer();
  DomAjoutFin(L, {1, 2});
  DomAjoutFin(L, {});
  Entier_Liste d{9};
  EXPECT_TRUE(DomNom(L, 1, d));
  EXPECT_EQ(d, (Entier_Liste{1, 2}));
  // An empty domain that exists and a position without a domain both leave d empty; only the
  // returned value tells them apart.
  EXPECT_TRUE(DomNom(L, 2, d));
  EXPECT_TRUE(d.empty());
  d = {9};
  EXPECT_FALSE(DomNom(L, 3, d));
  EXPECT_TRUE(d.empty());
  EXPECT_FALSE(DomNom(L, 0, d));
}

}  // namespace
}  // namespace solvance_test

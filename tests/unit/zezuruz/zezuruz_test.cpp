// zezuruz's lists and trees: text routines, class sizes, bounds, membership
// and neighbours, domain closing, and the forest built from tree links.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

std::string texte(char* t) {
  std::string s = t != nullptr ? t : "<none>";
  std::free(t);
  return s;
}

TEST(ZezuruzChaines, Readings) {
  EXPECT_EQ(StringToInt("12"), 12);
  EXPECT_EQ(StringToInt("0"), 0);
  EXPECT_EQ(StringToInt(""), 0);
  struct { const char* t; int entier; int id; } cas[] = {
      {"", 1, 0},  {"-", 1, 0},   {"-12", 1, 0}, {"12", 1, 0},  {"1a", 0, 0},
      {"_t9", 0, 1}, {"9t", 0, 0}, {"a b", 0, 0}, {"p", 0, 1},
  };
  for (auto& c : cas) {
    EXPECT_EQ(ValeurEntier(c.t), c.entier) << c.t;
    EXPECT_EQ(ChaineTestId(c.t), c.id) << c.t;
  }
  EXPECT_EQ(texte(ChaineComposant("C E ")), "C");
  EXPECT_EQ(texte(ChaineComposant(" C")), "<none>");
  EXPECT_EQ(texte(ChaineComposant("C")), "C");
  EXPECT_EQ(texte(ChainePrefixe("c12")), "c");
  EXPECT_EQ(texte(ChainePrefixe("12")), "<none>");
  EXPECT_EQ(texte(ChaineSuffixe("c12", "c")), "12");
  EXPECT_EQ(texte(ChaineSuffixe("c", "cc")), "<none>");
}

class ZezuruzClasses : public ::testing::Test {
 protected:
  static int64_t classe(const char* nom, int64_t type, std::initializer_list<const char*> el) {
    int64_t n = ListeClassesInitialiserClasse();
    n = ListeClassesInitialiserNom(n, nom);
    ListeClassesType(n, type);
    for (const char* e : el) ListeClassesElement(n, e);
    return n;
  }
  void SetUp() override {
    g_vtStandalone = true;
    ListeInit();
    ListeClassesInitialiser();
    ListeDomainesInitialiser();
    classe("I", 4, {"1", "10"});
    classe("L", 4, {"a", "e"});
    classe("K", 2, {});
    classe("E", 5, {"w", "x", "y", "z"});
    classe("P", 4, {"c1", "c3"});
    classe("N", 1, {});
  }
};

TEST_F(ZezuruzClasses, SizesAndBounds) {
  struct { const char* c; int64_t taille; const char* min; const char* max; } cas[] = {
      {"I", 10, "1", "10"}, {"L", 5, "a", "e"}, {"K", 26, "a", "z"},
      {"E", 4, "w", "z"},   {"P", 3, "c1", "c3"}, {"N", 0, "<none>", "<none>"},
      {"nope", 0, "<none>", "<none>"},
  };
  for (auto& c : cas) {
    EXPECT_EQ(ListeClassesTaille(c.c), c.taille) << c.c;
    char* mn = nullptr;
    char* mx = nullptr;
    ListeClassesMinNom(c.c, &mn);
    ListeClassesMaxNom(c.c, &mx);
    EXPECT_EQ(texte(mn), c.min) << c.c;
    EXPECT_EQ(texte(mx), c.max) << c.c;
  }
}

TEST_F(ZezuruzClasses, Membership) {
  struct { const char* c; const char* e; int dedans; } cas[] = {
      {"I", "3", 1},  {"I", "10", 1}, {"I", "11", 0}, {"I", "100", 0}, {"I", "03", 1},
      {"I", "-1", 0}, {"I", "0", 0},  {"I", "x", 0},  {"L", "c", 1},   {"L", "C", 0},
      {"L", "f", 0},  {"L", "1", 0},  {"K", "Q", 1},  {"K", "q", 1},   {"K", "ab", 0},
      {"E", "x", 1},  {"E", "v", 0},  {"P", "c2", 1}, {"P", "c02", 1}, {"P", "c4", 0},
      {"P", "d2", 0}, {"P", "c", 0},  {"N", "-7", 1}, {"N", "x", 0},   {"nope", "x", 0},
  };
  for (auto& c : cas) EXPECT_EQ(ListeClassesChercheElement(c.c, c.e), c.dedans) << c.c << " " << c.e;
  EXPECT_STREQ(ListeClassesRechercheToutes("y"), "E");
  // unsorted, the list starts with the class made last
  EXPECT_STREQ(ListeClassesRechercheToutes("5"), "N");
  ListeClassesTrier();
  EXPECT_STREQ(ListeClassesRechercheToutes("5"), "I");
  EXPECT_EQ(ListeClassesBornesPrefixees(ListeClassesTrouverNom("P")), 1);
  EXPECT_EQ(ListeClassesBornesPrefixees(ListeClassesTrouverNom("L")), 0);
}

TEST_F(ZezuruzClasses, Neighbours) {
  struct { int64_t n; char op; const char* e; const char* r; } cas[] = {
      {1, '+', "z", "w"}, {1, '-', "w", "z"}, {5, '+', "x", "y"}, {2, '-', "x", "z"},
      {0, '=', "y", "y"}, {0, '=', "v", "<none>"},
  };
  for (auto& c : cas) {
    char* r = nullptr;
    ListeClassesRecherche("E", c.n, c.op, c.e, &r);
    EXPECT_EQ(texte(r), c.r) << c.n << c.op << c.e;
  }
  char* r = nullptr;
  EXPECT_EQ(ListeClassesRecherche("N", 1, '+', "1", &r), nullptr);
}

TEST_F(ZezuruzClasses, DuplicateNameFoldsIntoTheFirstRecord) {
  const int64_t avant = ListeClassesNombre();
  int64_t n = ListeClassesInitialiserClasse();
  EXPECT_EQ(ListeClassesInitialiserNom(n, "E"), ListeClassesNumClasseNom("E"));
  EXPECT_EQ(ListeClassesNombre(), avant);
}

TEST_F(ZezuruzClasses, DomainsCloseIntoTheirClasses) {
  // D1 = <I, D2>, D2 = <L, E>, S = <K>; a component declared nowhere
  int64_t d2 = ListeDomainesInitialiserDomaine();
  ListeDomainesInitNom(d2, "D2");
  ListeDomainesClasse(d2, "L");
  ListeDomainesClasse(d2, "E");
  int64_t d1 = ListeDomainesInitialiserDomaine();
  ListeDomainesInitNom(d1, "D1");
  ListeDomainesClasse(d1, "I");
  ListeDomainesClasse(d1, "D2");
  int64_t s = ListeDomainesInitialiserDomaine();
  ListeDomainesInitNom(s, "S");
  ListeDomainesClasse(s, "K");
  int64_t x = ListeDomainesInitialiserDomaine();
  EXPECT_EQ(ListeDomainesInitNom(x, "S"), s);  // a second S folds into the first
  g_codeFin = 1;
  ListeDomainesListeClasses();
  EXPECT_EQ(g_codeFin, 1);
  char* t = nullptr;
  EXPECT_EQ(texte(ListeDomainesNomPlace(&t, "D1")), "I L E ");
  EXPECT_EQ(texte(ListeDomainesNomPlace(&t, "E")), "E ");
  EXPECT_EQ(texte(ListeDomainesClasseNomPlace(&t, "S")), "K");
  EXPECT_EQ(ListeDomainesClasseNomPlace(&t, "D1"), nullptr);
  EXPECT_EQ(ListeClassesChercheElement("S", "u"), 1);  // a one-class domain stands for it
  int64_t bad = ListeDomainesInitialiserDomaine();
  ListeDomainesInitNom(bad, "B");
  ListeDomainesClasse(bad, "Nowhere");
  ListeDomainesListeClasses();
  EXPECT_EQ(g_codeFin, 0);
}

// Runs a writer on a memory stream and returns what it wrote.
template <class F>
std::string ecrit(F&& f) {
  char* buf = nullptr;
  std::size_t n = 0;
  FILE* m = open_memstream(&buf, &n);
  f(m);
  std::fclose(m);
  std::string s(buf, n);
  std::free(buf);
  return s;
}

TEST_F(ZezuruzClasses, PlaceBoundsForProd) {
  TypeElementListeClasse i{const_cast<char*>("I"), 1}, e{const_cast<char*>("E"), 4},
      n{const_cast<char*>("N"), 6};
  EXPECT_EQ(ecrit([&](FILE* f) {
              int64_t c = 0;
              ListePlacesMax(&i, f, &c);
              ListePlacesMax(&n, f, &c);  // an integer class has no bound
              ListePlacesMax(&e, f, &c);
              EXPECT_EQ(c, 2);
            }),
            "10,z");
  EXPECT_EQ(ecrit([&](FILE* f) {
              int64_t c = 0;
              ListePlacesMin(&e, f, &c);
              ListePlacesMin(&i, f, &c);
            }),
            "w,1");
}

TEST(ZezuruzArcs, ArcNumberTable) {
  ListeInit();
  CListe l = CreerListe();
  TypeNumArc a{10, 1, 2}, b{11, 1, 2}, c{12, 2, 1};
  AjoutFinListe(l, &a);
  AjoutFinListe(l, &b);
  AjoutFinListe(l, &c);
  EXPECT_EQ(ecrit([&](FILE* f) { ListeArcsNumArc(l, 2, 3, f); }), "!0 10,11 0!\n!12 0 0!\n");
  EXPECT_EQ(NbElementListe(l), 0);
}

TEST(ZezuruzArbres, ForestFromLinks) {
  ListeInit();
  CListe l = CreerListe();
  // 1 root; 2 left of 1; 3 left of 2; 4 right of 2 (sibling of 2);
  // 5 left of 2 while 2 has a child (goes first); 6 right of the root
  ArbreAjouterPremier(l, 1, 14, nullptr);
  ArbreAjouterSommet(l, 1, 2, 13, 1, nullptr);
  ArbreAjouterSommet(l, 2, 3, 4, 1, nullptr);
  ArbreAjouterSommet(l, 2, 4, 5, 0, "1");
  ArbreAjouterSommet(l, 3, 7, 5, 1, "2");
  ArbreAjouterSommet(l, 99, 8, 5, 1, "lost");  // unknown parent: dropped
  ArbreAjouterSommet(l, 1, 6, 13, 0, nullptr);
  EXPECT_EQ(NbElementListe(l), 2);  // the root and 6
  auto* racine = static_cast<TypeSommet*>(ListePremier(l));
  EXPECT_STREQ(ArbreInformationC2O(racine), "2");
  EXPECT_EQ(ArbreInformation(racine), nullptr);
  CListe tenante = nullptr;
  TypeSommet* quatre = ArbreChercherNum(l, 4, &tenante);
  ASSERT_NE(quatre, nullptr);
  EXPECT_EQ(tenante, racine->suivantGauche);
  EXPECT_EQ(NbElementListe(racine->suivantGauche), 2);  // 2 then 4
  EXPECT_EQ(ArbreChercherNum(l, 8, nullptr), nullptr);
  ArbreAjouterSommet(l, 2, 5, 9, 1, "x");
  TypeSommet* deux = ArbreChercherNum(l, 2, nullptr);
  EXPECT_EQ(static_cast<TypeSommet*>(ListePremier(deux->suivantGauche))->numeroSommet, 5);
  EXPECT_EQ(ArbreInformationC2O(racine), nullptr);  // 2's first child is now 5
  ArbresEnleveListe(deux, racine->suivantGauche);
  EXPECT_EQ(ArbreChercherNum(l, 3, nullptr), nullptr);
  EXPECT_EQ(NbElementListe(racine->suivantGauche), 1);
}


TEST_F(ZezuruzClasses, ClassLinesOfTheTwoFiles) {
  // I 1..10, L a..e, K character, E w..z, P c1..c3, N integer; S a static
  // subclass of E
  int64_t s = classe("S", 5, {"w", "x"});
  ListeClassesStatique(s, "E");
  struct { const char* c; const char* mat; } cas[] = {
      {"I", "4:(1 10)"}, {"L", "4:(a e)"},   {"K", "2:()"},     {"E", "5:(w x y z)"},
      {"P", "4:(c 1 3)"}, {"N", "3:(|N|)"}, {"S", "6:(4 w x)"},
  };
  for (auto& c : cas)
    EXPECT_EQ(ecrit([&](FILE* f) { ListeClassesAfficheTypeMAT(ListeClassesTrouverNom(c.c), f); }),
              c.mat)
        << c.c;
  // PROD: enumerations last element first, one letters line for K and L,
  // nothing for the other kinds (static S included); a second file gets its
  // own letters line
  const std::string lettres = "#enum z,y,x,w,v,u,t,s,r,q,p,o,n,m,l,k,j,i,h,g,f,e,d,c,b,a\n";
  ListeClassesTrier();
  for (int fois = 0; fois < 2; ++fois)
    EXPECT_EQ(ecrit([](FILE* f) { ListeClassesAfficheListeEltsPROD(f); }),
              lettres + "#enum  z, y, x, w\n");  // nothing for the static S
}

// A tree list built from (parent, number, code, left, text) rows; parent 0
// makes a root. The lists stay reachable, as the tool's own trees do.
struct Noeud { int64_t pere, numero, code; int gauche; const char* texte; };
CListe g_arbres[64];
int g_nombreArbres = 0;
CListe arbre(std::initializer_list<Noeud> noeuds) {
  CListe l = CreerListe();
  if (g_nombreArbres < 64) g_arbres[g_nombreArbres++] = l;
  for (const Noeud& n : noeuds) {
    if (n.pere == 0) ArbreAjouterPremier(l, n.numero, n.code, n.texte);
    else ArbreAjouterSommet(l, n.pere, n.numero, n.code, n.gauche, n.texte);
  }
  return l;
}

TEST_F(ZezuruzClasses, ArcFunctionsOnHandBuiltTrees) {
  ListeArcsInitialiser();
  ListeTransitionsInitialiser();
  ListeVarInitialiser();
  ArbreInit();
  // complex, link, constant, data 3: a plain integer on a coloured arc
  CListe trois = arbre({{0, 1, 3, 0, nullptr}, {1, 2, 13, 1, nullptr}, {2, 3, 4, 1, nullptr},
                        {3, 4, 5, 1, "3"}});
  // a constant element of class E: constant(element(name E), data w)
  CListe constante = arbre({{0, 1, 3, 0, nullptr}, {1, 2, 13, 1, nullptr}, {2, 3, 4, 1, nullptr},
                            {3, 4, 7, 1, nullptr}, {4, 5, 15, 1, "E"}, {4, 6, 5, 0, "w"}});
  CListe vide = arbre({});
  struct { CListe l; int genre; const char* mat; const char* prod; } cas[] = {
      {trois, 1, "1<3>&&", "3<..>"},
      {trois, 2, "1<3>&&", nullptr},
      {constante, 1, "1<E#w>&&", nullptr},
      {vide, 1, "1<1>&&", "1<..>"},
  };
  for (auto& c : cas) {
    EXPECT_EQ(ecrit([&](FILE* f) { ArbresAfficherFonctionMAT(c.l, f, c.genre); }), c.mat);
    if (c.prod != nullptr) {  // as on an ordinary place
      EXPECT_EQ(ecrit([&](FILE* f) { ArbresAfficherFonctionPROD(c.l, f, 2, 0, 5, 0); }), c.prod);
    }
  }
}

TEST_F(ZezuruzClasses, ProdMarkingSuccessorsWrap) {
  ListePlacesInitialiser();
  ListeTransitionsInitialiser();
  ListeVarInitialiser();
  struct {
    const char* classe;
    const char* base;
    const char* op;
    const char* n;
    const char* mk;
  } cas[] = {
      {"E", "z", "++", "1", "2<.w.>"}, {"E", "w", "--", "1", "2<.z.>"},
      {"K", "z", "++", "2", "2<.b.>"}, {"L", "a", "--", "1", "2<.e.>"},
      {"I", "10", "++", "3", "2<.3.>"},
  };
  int64_t place = 100;
  for (auto& c : cas) {
    ListePlacesInitialiserPlace(++place);
    ListePlacesInitialiserDomaine(place, c.classe);
    TypePlace* p = ListePlacesTrouverNum(place);
    AjoutFinListe(p->listeClasses,
                  new TypeElementListeClasse{Copie(c.classe), ListeClassesNumClasseNom(c.classe)});
    p->nombreClasses = 1;
    // marking: link(PRODUCT(op(base), link(constant(n)))) then multiplicity 2
    CListe mk = arbre({{0, 1, 14, 0, nullptr}, {1, 2, 13, 1, nullptr}, {2, 3, 9, 1, "PRODUCT"},
                       {3, 4, 9, 1, c.op},      {4, 5, 5, 1, c.base},     {4, 6, 13, 0, nullptr},
                       {6, 7, 4, 1, nullptr},   {7, 8, 5, 1, c.n},        {2, 9, 5, 0, "2"}});
    EXPECT_EQ(ecrit([&](FILE* f) { ArbresAfficherMarquagePROD(mk, f, place, 1); }), c.mk)
        << c.classe << " " << c.base << c.op << c.n;
    // the multiplicity is taken out of the marking
    EXPECT_EQ(NbElementListe(static_cast<TypeSommet*>(ListePremier(mk))->suivantGauche), 1);
  }
}

TEST_F(ZezuruzClasses, ProdGuardWithAnElementThenTwoVariables) {
  ListePlacesInitialiser();
  ListeArcsInitialiser();
  ListeTransitionsInitialiser();
  ListeVarInitialiser();
  ListeTransitionsInitialiserTrans(4);
  // [x = E.a AND x = y] as velmora writes it: AND(=(x, link(element(E, a))),
  // link(=(x, link(y))))
  CListe g = ListeTransitionsPredicat(4);
  ArbreAjouterPremier(g, 54, 9, "AND");
  const Noeud noeuds[] = {
      {54, 55, 9, 1, "="},      {55, 56, 5, 1, "x"},  {55, 57, 13, 0, nullptr},
      {57, 58, 7, 1, nullptr},  {58, 59, 15, 1, "E"}, {58, 60, 5, 0, "a"},
      {54, 61, 13, 0, nullptr}, {61, 62, 9, 1, "="},  {62, 63, 5, 1, "x"},
      {62, 64, 13, 0, nullptr}, {64, 65, 5, 1, "y"},
  };
  for (const Noeud& n : noeuds) ArbreAjouterSommet(g, n.pere, n.numero, n.code, n.gauche, n.texte);
  // the element ends its comparison: the second one is whole
  EXPECT_EQ(ecrit([](FILE* f) { ListeTransitionsListePredicatsPROD(f, 4); }),
            "gate ((x == a) && (x == y));\n");
  // the class list of the guard holds E (number 4), once; the guard is
  // written as the matrix loader reads it, E.a as its element
  EXPECT_EQ(ecrit([](FILE* f) { ListeTransitionsListePredicatsMAT(f); }), "{1 4 (x=a)AND(x=y)}\n");
}

// The value of a macro body of the PROD file for the arguments, in the C
// grammar it uses (?:, ==, + and -, %, parentheses, names, numbers),
// computed in 64 bits; *overflow is set when a value passes an int.
class MacroValue {
 public:
  MacroValue(const std::string& body, std::map<std::string, int64_t> args) : text_(body), args_(std::move(args)) {}
  int64_t value(bool* overflow) {
    const int64_t v = conditional();
    *overflow = overflow_;
    EXPECT_EQ(pos_, text_.size()) << "unread text " << text_.substr(pos_);
    return v;
  }

 private:
  void blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool take(const char* op) {
    blanks();
    if (text_.compare(pos_, std::strlen(op), op) != 0) return false;
    pos_ += std::strlen(op);
    return true;
  }
  int64_t fits(int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) overflow_ = true;
    return v;
  }
  int64_t conditional() {
    const int64_t c = equality();
    if (!take("?")) return c;
    // both branches are read; only the one C evaluates counts
    const bool before = overflow_;
    const int64_t a = conditional();
    const bool afterA = overflow_;
    overflow_ = before;
    EXPECT_TRUE(take(":"));
    const int64_t b = conditional();
    if (c != 0) overflow_ = afterA;
    return c != 0 ? a : b;
  }
  int64_t equality() {
    const int64_t a = sum();
    return take("==") ? a == sum() : a;
  }
  int64_t sum() {
    int64_t v = remainder();
    for (;;) {
      if (take("+"))
        v = fits(v + remainder());
      else if (take("-"))
        v = fits(v - remainder());
      else
        return v;
    }
  }
  int64_t remainder() {
    int64_t v = primary();
    while (take("%")) v = fits(v % primary());
    return v;
  }
  int64_t primary() {
    if (take("(")) {
      const int64_t v = conditional();
      EXPECT_TRUE(take(")"));
      return v;
    }
    blanks();
    std::size_t end = pos_;
    while (end < text_.size() && std::isalnum(static_cast<unsigned char>(text_[end]))) ++end;
    const std::string word = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) return std::stoll(word);
    EXPECT_TRUE(args_.count(word)) << "unknown name " << word;
    return args_[word];
  }

  std::string text_;
  std::map<std::string, int64_t> args_;
  std::size_t pos_ = 0;
  bool overflow_ = false;
};

// The body of a "#define NAME(x,n,taille,min) BODY" line.
std::string macroBody(const std::string& line) {
  const std::size_t close = line.find(") ");
  return line.substr(close + 2, line.size() - close - 3);
}

// Succ and Pred of the PROD file give the element n steps on (n below the
// class size, as the writer reduces every step), for classes at both ends
// of the int range, with no sum past an int.
TEST(ZezuruzProd, SuccAndPredStayWithinAnInt) {
  struct Class {
    int64_t min, taille;
  } classes[] = {{0, 1}, {1, 3}, {-5, 11}, {INT32_MAX, 1}, {INT32_MAX - 2, 3}, {INT32_MIN, 3},
                 {INT32_MAX - 999999, 1000000}, {INT32_MIN, 1000000}};
  const std::string succ = macroBody(kProdSuccMacro), pred = macroBody(kProdPredMacro);
  for (const Class& c : classes) {
    const int64_t max = c.min + c.taille - 1;
    for (int64_t x : {c.min, c.min + 1, max - 1, max}) {
      if (x < c.min || x > max) continue;
      for (int64_t n : {int64_t{0}, int64_t{1}, c.taille / 2, c.taille - 1}) {
        if (n >= c.taille) continue;
        SCOPED_TRACE("x " + std::to_string(x) + ", n " + std::to_string(n) + ", class of " +
                     std::to_string(c.taille) + " from " + std::to_string(c.min));
        const std::map<std::string, int64_t> args{{"x", x}, {"n", n}, {"taille", c.taille}, {"min", c.min}};
        bool overflow = false;
        EXPECT_EQ(MacroValue(succ, args).value(&overflow), c.min + (x - c.min + n) % c.taille);
        EXPECT_FALSE(overflow) << "Succ";
        EXPECT_EQ(MacroValue(pred, args).value(&overflow), c.min + ((x - c.min - n) % c.taille + c.taille) % c.taille);
        EXPECT_FALSE(overflow) << "Pred";
      }
    }
  }
}

}  // namespace

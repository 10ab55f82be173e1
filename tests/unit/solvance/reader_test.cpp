// The coloured matrix file reader: lines of names, integers and classes,
// bracketed items, domains, blocks and the marking line.

#include <cstdio>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iodomaine.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/ioentiervariable.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iofichier.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iomatrice.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iovariable.hpp"
#include "tests/unit/coloured_algebra/fixture.hpp"

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace solvance_test {
namespace {

// A temporary file holding text, open for reading.
struct Fichier {
  explicit Fichier(const std::string& text) {
    f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
  }
  ~Fichier() { std::fclose(f); }
  std::FILE* f;
};

TEST(SolvanceReader, NameAndIntegerLines) {
  struct Case {
    std::string line;
    Var_Liste want;
  } noms[] = {
      {"3 abc 0 2 de", {"abc", "", "de"}},
      {"2 P1 2 P2", {"P1", "P2"}},
      {"5 a b c", {"a b c"}},
      {"0", {""}},
      {"", {}},
      {"4 ab", {"ab"}},  // cut by the line's end: kept as far as it goes
  };
  for (const Case& c : noms) {
    Var_Liste L{"old"};
    VarChiffreEntre(L, c.line);
    EXPECT_EQ(L, c.want) << c.line;
  }
  Entier_Liste L{9};
  EntierEntreMax(L, "7 8 11");
  EXPECT_EQ(texte(L), "(7,8,11)");
  EntierEntreMax(L, "");
  EXPECT_EQ(texte(L), "()");
  EntierEntreMax(L, " 4 -2");
  EXPECT_EQ(texte(L), "(4,-2)");
}

TEST(SolvanceReader, ClassLine) {
  Classe_Liste L;
  Var_Liste P;
  ASSERT_TRUE(ClasseListeEntre(L, "4:(1 5) 5:(a b c) 3:(|N|)", P));
  ASSERT_EQ(L.size(), 3u);
  EXPECT_EQ(ClasseTaille(L, 1), 5);
  EXPECT_EQ(L[0].specif.intervalle.debut, 1);
  EXPECT_EQ(L[0].specif.intervalle.debutnom, "");
  EXPECT_EQ(ClasseTaille(L, 2), 3);
  EXPECT_EQ(ClasseTaille(L, 3), -1);
  EXPECT_EQ(P, (Var_Liste{"|N|"}));

  L.clear();
  ASSERT_TRUE(ClasseListeEntre(L, "4:(d 2 4) 5:(a b a) 3:(M) 3:(|N|) 3:(M) 1:() 2:()", P));
  EXPECT_EQ(L[0].specif.intervalle.debutnom, "d");
  EXPECT_EQ(ClasseTaille(L, 1), 3);
  EXPECT_EQ(ClasseTaille(L, 2), 2);  // a repeated element counts once
  EXPECT_EQ(ClasseTaille(L, 3), -2);
  EXPECT_EQ(ClasseTaille(L, 4), -1);
  EXPECT_EQ(ClasseTaille(L, 5), -2);
  EXPECT_EQ(ClasseTaille(L, 6), 0);
  EXPECT_EQ(L[6].classetype, 2);
  EXPECT_EQ(P, (Var_Liste{"|N|", "M"}));

  for (const char* bad : {"6:(a b)", "5:(a) 6:(a b)", "4:(1)", "4:(d 1)", "4:(5 2)", "0:(a)",
                          ":(a)", "5:a)", "3:()"}) {
    Classe_Liste B;
    Var_Liste Q;
    EXPECT_FALSE(ClasseListeEntre(B, bad, Q)) << bad;
  }
}

TEST(SolvanceReader, ItemsOfALine) {
  Fichier f("x [a b] [] y[c]\n[d\n]e\n[f]");
  std::string item;
  std::vector<std::string> lus;
  for (int ligne = 0; ligne < 4; ++ligne) {
    while (LireDonnees(item, f.f)) lus.push_back(item);
    lus.push_back("|");
  }
  // "[d" meets the line feed: no item; "]e" holds no '['.
  EXPECT_EQ(lus, (std::vector<std::string>{"a b", "", "c", "|", "|", "|", "f", "|"}));

  Fichier d("[2 1 2] [0] [1 3] [1 0]\n");
  Entier_Liste dom;
  ASSERT_TRUE(DomEntre(dom, d.f, 2));
  EXPECT_EQ(texte(dom), "(1,2)");
  ASSERT_TRUE(DomEntre(dom, d.f, 2));
  EXPECT_EQ(texte(dom), "()");
  EXPECT_FALSE(DomEntre(dom, d.f, 2));  // class 3 of 2
  EXPECT_FALSE(DomEntre(dom, d.f, 2));  // class 0
  EXPECT_FALSE(DomEntre(dom, d.f, 2));  // no item left
}

TEST(SolvanceReader, BlocksAndMarking) {
  const Classe_Liste C = classes();
  // Place 1 of class C with two arcs (the second at transition 3), place 2
  // uncoloured whose line is shorter than the transitions, place 3 without
  // arc: its row is not stored.
  Fichier pre("[1 1] [<>] [1<x1>&&] [1<a>&&2<b>&&]\n[0] [1<2>&&]\n[0] [<>] [1<0>&&]\n");
  Dom_Liste D;
  Mat_Type M;
  ASSERT_TRUE(MatEntre(D, M, pre.f, kParametres, C, kVariables, 3, true));
  EXPECT_EQ(texte(M), "1 [2: (1)<{i,1,0,1,3}>; 3: (1)<{c,0,0,1,3}> + (2)<{c,0,1,1,3}>] 2 [1: (2)<>]");
  ASSERT_EQ(D.size(), 3u);
  EXPECT_EQ(texte(D[0]), "(1)");
  EXPECT_EQ(texte(D[1]), "()");

  // The Post block keeps DomainePlace as it is.
  Fichier post("[1 1] [1<x1>&&]\n[0]\n[0]\n");
  ASSERT_TRUE(MatEntre(D, M, post.f, kParametres, C, kVariables, 3, false));
  EXPECT_EQ(D.size(), 3u);
  EXPECT_EQ(texte(M), "1 [1: (1)<{i,1,0,1,3}>]");

  Fichier bad("[1 1] [1<z++1>&&]\n[0]\n[0]\n");
  EXPECT_FALSE(MatEntre(D, M, bad.f, kParametres, C, kVariables, 3, false));
  Fichier cut("[1 1] [1<x1>&&]\n");
  EXPECT_FALSE(MatEntre(D, M, cut.f, kParametres, C, kVariables, 3, false));

  Fichier marquage("[1<a>&&] [1<3>&&] [<>]\n");
  ASSERT_TRUE(MatMarquageEntre(D, M, marquage.f, kParametres, C, kVariables, 3));
  EXPECT_EQ(texte(M), "1 [0: (1)<{c,0,0,1,3}>] 2 [0: (3)<>]");
  Fichier court("[1<a>&&] [1<3>&&]\n[<>]\n");
  EXPECT_FALSE(MatMarquageEntre(D, M, court.f, kParametres, C, kVariables, 3));
}

}  // namespace
}  // namespace solvance_test

// cressel's integer sets, and the PROD writer and dumps that the run does
// not call, on a net read from a small matrix file.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/cressel/sources/cressel.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/cressel/sources/ensi.hpp"

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

// Builds a set from values in any order, since AjoutEnsI sorts and drops repeats. max is the set's
// capacity, not its starting size. The caller releases the set with FreeEnsI.
EnsI* Ens(std::initializer_list<int> v, int max = 20) {
  EnsI* E = InitEnsI(max);
  for (int e : v) AjoutEnsI(E, e);
  return E;
}

std::vector<int> Elements(EnsI* E) {
  std::vector<int> r;
  for (int i = 0; i < GetCardEnsI(E); ++i) r.push_back(GetElEnsI(E, i));
  return r;
}

// Elements of a derived set, which is then released.
std::vector<int> Pris(EnsI* E) {
  // The elements are copied out before the release, so the derived sets below can be checked in
  // one expression without leaking.
  std::vector<int> r = Elements(E);
  FreeEnsI(E);
  return r;
}

using V = std::vector<int>;

TEST(CresselEnsI, AddKeepsOrderWithoutRepeatsAndGrowsByTen) {
  // The 50 is an upper bound; no room is taken until the first addition, so size starts at 0 and
  // then grows in steps of 10.
  EnsI* E = InitEnsI(50);
  EXPECT_EQ(E->size, 0);
  EXPECT_TRUE(EstVideEnsI(E));
  for (int e : {5, 3, 9, 3, 0, 5}) AjoutEnsI(E, e);
  EXPECT_EQ(Elements(E), (V{0, 3, 5, 9}));
  EXPECT_EQ(E->size, 10);
  // Seven more values make 4 + 7 = 11 elements, one more than the first ten places hold, so size
  // goes to 20.
  for (int e = 10; e < 17; ++e) AjoutEnsI(E, e);
  EXPECT_EQ(GetCardEnsI(E), 11);
  EXPECT_EQ(E->size, 20);
  AjoutFinEnsI(E, 2);  // no order check
  // The 2 sits after 16, so the set is no longer sorted from here on; whoever appends this way has
  // to supply the order.
  EXPECT_EQ(GetElEnsI(E, 11), 2);
  EXPECT_TRUE(AppartientEnsI(E, 16));
  EXPECT_FALSE(AppartientEnsI(E, 4));
  // Emptying also gives up the storage, as the size of 0 shows, and the set can be filled again
  // afterwards.
  VideEnsI(E);
  EXPECT_TRUE(EstVideEnsI(E));
  EXPECT_EQ(E->size, 0);
  AjoutEnsI(E, 1);
  EXPECT_EQ(Elements(E), (V{1}));
  FreeEnsI(E);

  EnsI* P = InitPleinEnsI(4);
  EXPECT_EQ(Elements(P), (V{0, 1, 2, 3}));
  EXPECT_EQ(P->size, 4);
  int e = -1, n = 0;
  // The set carries its own read position. GetNextElEnsI returns 0 at the end and keeps doing so
  // until InitItEnsI rewinds it; n holds the value expected next.
  InitItEnsI(P);
  while (GetNextElEnsI(P, &e)) EXPECT_EQ(e, n++);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(GetNextElEnsI(P, &e), 0);
  InitItEnsI(P);
  EXPECT_EQ(GetNextElEnsI(P, &e), 1);
  EXPECT_EQ(e, 0);
  FreeEnsI(P);
}

TEST(CresselEnsI, Operations) {
  // incl is 1 when a lies within b, and egal when both are equal. comp orders sets by their first
  // differing element, not by size: {0,7} comes before {1}, and {2} after {1,9}. A set that is the
  // beginning of another comes first.
  struct {
    std::initializer_list<int> a, b;
    V inter, uni, diff;
    int incl, egal, comp;
  } cas[] = {
      {{1, 3, 5}, {3, 4, 5}, {3, 5}, {1, 3, 4, 5}, {1}, 0, 0, -1},
      {{}, {2, 4}, {}, {2, 4}, {}, 1, 0, -1},
      {{2, 4}, {}, {}, {2, 4}, {2, 4}, 0, 0, 1},
      {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {}, 1, 1, 0},
      {{1, 2}, {1, 2, 3}, {1, 2}, {1, 2, 3}, {}, 1, 0, -1},
      {{1, 2, 3}, {1, 2}, {1, 2}, {1, 2, 3}, {3}, 0, 0, 1},
      {{0, 7}, {1}, {}, {0, 1, 7}, {0, 7}, 0, 0, -1},
      {{2}, {1, 9}, {}, {1, 2, 9}, {2}, 0, 0, 1},
      {{}, {}, {}, {}, {}, 1, 1, 0},
  };
  for (auto& c : cas) {
    // The capacities differ on purpose: the union takes that of its first operand, 11.
    EnsI* A = Ens(c.a, 11);
    EnsI* B = Ens(c.b, 22);
    EXPECT_EQ(Pris(InterEnsI(A, B)), c.inter);
    EnsI* U = UnionEnsI(A, B);
    EXPECT_EQ(U->NbElMax, 11);
    EXPECT_EQ(Pris(U), c.uni);
    EXPECT_EQ(Pris(DiffEnsI(A, B)), c.diff);
    EXPECT_EQ(IncluEnsI(A, B), c.incl);
    EXPECT_EQ(EgalEnsI(A, B), c.egal);
    EXPECT_EQ(CompEnsI(A, B), c.comp);
    // Swapping the operands must flip the sign, which any ordering built on this comparison relies
    // on.
    EXPECT_EQ(CompEnsI(B, A), -c.comp);
    FreeEnsI(A);
    FreeEnsI(B);
  }
  // Copies keep the capacity; a removal of a missing element is a copy.
  EnsI* A = Ens({4, 8, 6});
  EnsI* C = CopieEnsI(A);
  EXPECT_EQ(C->size, A->size);
  EXPECT_EQ(Pris(C), (V{4, 6, 8}));
  // The removal returns a new set for the caller to release and leaves A as it was, which the last
  // check confirms.
  EXPECT_EQ(Pris(SupprimeEnsI(A, 6)), (V{4, 8}));
  EXPECT_EQ(Pris(SupprimeEnsI(A, 5)), (V{4, 6, 8}));
  EXPECT_EQ(Elements(A), (V{4, 6, 8}));
  FreeEnsI(A);
}

TEST(CresselEnsI, Printing) {
  EnsI* E = Ens({2, 0, 5});
  EnsI* V0 = InitEnsI(3);
  testing::internal::CaptureStdout();
  PrintEnsIP(E);
  PrintEnsIT(E);
  // An empty set prints as "0", with no trailing space, where the others leave one before the line
  // break.
  PrintEnsIP(V0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "p[0] + p[2] + p[5] \nt[0] + t[2] + t[5] \n0\n");
  FreeEnsI(E);
  FreeEnsI(V0);
}

// Reads the net of a matrix file (with its names file when given).
void Lire(const std::string& dir, const std::string& matrix, const char* ref) {
  std::string path = dir + "/net.mat";
  std::ofstream(path) << matrix;
  // A names file may remain from an earlier call with the same directory, so it is removed first;
  // otherwise a net read with a null ref could pick up old names.
  std::remove((path + ".ref").c_str());
  if (ref) std::ofstream(path + ".ref") << ref;
  std::string a0, a1 = path;
  // The entry point takes a main-style argument list of writable strings, with the matrix path in
  // second place.
  char* argv[] = {a0.data(), a1.data()};
  ASSERT_TRUE(cressel::InitialisationNet(2, argv));
}

// Reads a file whole; one that cannot be opened gives "", so a missing file shows up as a
// mismatch.
std::string Contenu(const std::string& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CresselNet : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/cressel-test.XXXXXX";
    // If this fails, the test body is skipped but TearDown still runs; dir_ is empty then, and its
    // rm -rf '' removes nothing.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_;
};

// Three places, two transitions: T1 takes P1 (weight 3) and gives P2 and P3,
// T2 takes P2 and gives nothing; P1 holds 5 tokens, P3 one.
constexpr const char* kNet = "3\n2\n3 0\n0 1\n0 0\n0 0\n1 0\n2 0\n5 0 1\n";

TEST_F(CresselNet, ProdFile) {
  Lire(dir_, kNet, nullptr);
  testing::internal::CaptureStdout();
  // The writer appends ".net" to the name it is given. The weights 3 and 2 and the 5 tokens of P1
  // do not appear in the output, where each arc or marked place shows one "<..>". T2 gives
  // nothing, so its out line is absent.
  ASSERT_TRUE(cressel::SauvegardeProd(dir_ + "/p"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Sauvegarde au format Prod dans le fichier " + dir_ + "/p.net\n");
  EXPECT_EQ(Contenu(dir_ + "/p.net"),
            "#place P1 mk (<..>)\n#place P2\n#place P3 mk (<..>)\n"
            "#trans T1\nin {P1:<..>;}\nout {P2:<..>;P3:<..>;}\n#endtr\n"
            "#trans T2\nin {P2:<..>;}\n#endtr\n");
  testing::internal::CaptureStdout();
  // The line naming the target is printed before the failure is known, so it appears in this case
  // too, followed by the error.
  EXPECT_FALSE(cressel::SauvegardeProd(dir_ + "/no/such"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Sauvegarde au format Prod dans le fichier " + dir_ +
                "/no/such.net\nerreur lors de la creation du fichier Prod\n");
}

TEST_F(CresselNet, Dumps) {
  Lire(dir_, kNet, nullptr);
  testing::internal::CaptureStdout();
  // In the matrices rows are places and columns are transitions, so "3 0" says that T1 takes 3
  // from P1 and T2 takes none. The arc count is that of the non-zero entries, 3, 1, 1 and 2, hence
  // 4.
  cressel::AfficheNet();
  cressel::AfficheNet2();
  cressel::AfficheRefObj();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "PRE\n3 0 \n0 1 \n0 0 \nPOST\n0 0 \n1 0 \n2 0 \nMARK\np[0] + p[2] \n"
            "Nbre de places/transitions/arcs: 3/2/4\n"
            "Transition 0\nPlaces d'entree : 0\nPlaces de sortie: 1 2\n-----------------------------\n"
            "Transition 1\nPlaces d'entree : 1\nPlaces de sortie:\n-----------------------------\n"
            "Places Marquees:p[0] + p[2] \n"
            "pas de reference pour ce reseau\n");
  // After the counts and the identifiers, each name is preceded by its length, which lets "p c"
  // hold a space. A length of 0 means no name, and the object is shown by its identifier: P#11 for
  // the second place, T#20 for the first transition.
  Lire(dir_, kNet, "3 2 0 0\n10 11 12\n20 21\n2 pa 0 3 p c\n0 1 u\n");
  testing::internal::CaptureStdout();
  cressel::AfficheRefObj();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "place 0: pa (10)\nplace 1: P#11 (11)\nplace 2: p c (12)\n"
            "trans 0: T#20 (20)\ntrans 1: u (21)\n");
}

}  // namespace

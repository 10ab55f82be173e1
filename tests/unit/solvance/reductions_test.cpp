// The reductions' tests and the flow results as sent.

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iomatrice.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/reduction.hpp"
#include "tests/unit/coloured_algebra/fixture.hpp"
#include "tests/unit/support/light_output.hpp"

namespace solvance_test {
namespace {

// A matrix from rows {row, {{column, item}...}} read against the domain.
struct Ligne {
  int32_t p;
  // Column and item of each entry. The column is a transition in Pre and Post, and 0 in a marking,
  // as when read from a marking line.
  std::vector<std::pair<int32_t, const char*>> entrees;
};
Mat_Type mat(const std::vector<Ligne>& lignes, const Entier_Liste& domaine) {
  Mat_Type M;
  for (const Ligne& l : lignes) {
    Vect_Type V;
    for (auto [t, item] : l.entrees) VectAjout(V, {fonct(item, domaine), t});
    // Rows are stored in the order given, with no sorting here, so the tables below list them in
    // ascending order. A place without arcs is left out, and an empty list gives an empty matrix.
    M.push_back({V, l.p});
  }
  return M;
}

// Domain of one component, of class 1.
const Entier_Liste kC{1};

TEST(SolvanceReductions, DuplicatePlaces) {
  // p = 3 against q = 1 and 2: q = 1 has a different marking, q = 2 passes.
  const Mat_Type pre = mat({{1, {{1, "1<x1>&&"}}}, {2, {{1, "1<x1>&&"}}}, {3, {{1, "1<x1++1>&&"}}}}, kC);
  const Mat_Type post = mat({{1, {{2, "1<x1>&&"}}}, {2, {{2, "1<x1>&&"}}}, {3, {{2, "1<x1++1>&&"}}}}, kC);
  struct Case {
    // G must carry q's marking to p's. With p holding c, q = 1 holding a fails since a shifted by
    // one is b, while q = 2 holding b gives c.
    std::vector<Ligne> marquage;
    bool want;
    // Lowest candidate that passes, or 0 when none does.
    int32_t q;
  } cases[] = {
      {{{1, {{0, "1<a>&&"}}}, {2, {{0, "1<b>&&"}}}, {3, {{0, "1<c>&&"}}}}, true, 2},
      {{{1, {{0, "1<b>&&"}}}, {2, {{0, "1<b>&&"}}}, {3, {{0, "1<c>&&"}}}}, true, 1},
      {{{3, {{0, "1<c>&&"}}}}, false, 0},  // p marked, q not
      {{{1, {{0, "1<a>&&"}}}, {2, {{0, "1<a>&&"}}}}, false, 0},  // q marked, p not
      {{}, true, 1},
  };
  for (const Case& c : cases) {
    int32_t q = 0;
    Fonct_Type G;
    EXPECT_EQ(RedTestPlaceSimpl2(3, q, pre, post, mat(c.marquage, kC), 3, G), c.want);
    EXPECT_EQ(q, c.q);
    if (c.want) {
      // This is x1++1: the second 1 is the shift, which is 0 for a plain x1.
      EXPECT_EQ(texte(G), "(1)<{i,1,1,1,3}>");
    }
  }
  // Only a Post row: the sides are exchanged.
  const Mat_Type post2 = mat({{1, {{2, "1<x1>&&"}}}, {3, {{2, "1<x1>&&"}}}}, kC);
  int32_t q = 0;
  Fonct_Type G;
  EXPECT_TRUE(RedTestPlaceSimpl2(3, q, Mat_Type{}, post2, Mat_Type{}, 3, G));
  EXPECT_EQ(q, 1);
  // A place whose arcs differ from its candidate's on the other side.
  EXPECT_FALSE(RedTestPlaceSimpl2(3, q, pre, post2, Mat_Type{}, 3, G));
}

TEST(SolvanceReductions, NullIncidenceAndNeutral) {
  const Mat_Type a = mat({{1, {{1, "1<x1>&&"}}}}, kC);
  const Mat_Type b = mat({{1, {{1, "1<x1++1>&&"}}}}, kC);
  EXPECT_TRUE(RedTestPlaceImplicite1(1, a, a));
  // Both arcs join place 1 and transition 1, but x1 taken and x1++1 given back do not cancel for
  // each colour.
  EXPECT_FALSE(RedTestPlaceImplicite1(1, a, b));
  EXPECT_FALSE(RedTestPlaceImplicite1(1, a, Mat_Type{}));
  EXPECT_TRUE(RedTestPlaceImplicite1(2, a, b));  // no arc at all
  int32_t p = 0;
  EXPECT_TRUE(RedTestTransitionNeutre1(1, p, a, a));
  // The place that transition 1 takes from and gives back to unchanged.
  EXPECT_EQ(p, 1);
  EXPECT_FALSE(RedTestTransitionNeutre1(1, p, a, b));
  // Transition 2 has no entry in either matrix; below, a single Post arc is enough to refuse.
  EXPECT_TRUE(RedTestTransitionNeutre2(2, a, b));
  EXPECT_FALSE(RedTestTransitionNeutre2(1, Mat_Type{}, b));
}

TEST(SolvanceReductions, AgglomerationCandidates) {
  // With pairs, an arc can permute the components, which has an inverse, or lose one as <x1 x1>
  // does.
  const Entier_Liste CC{1, 1};
  struct Case {
    std::vector<Ligne> pre, post;
    bool want;
  } cases[] = {
      {{{1, {{1, "1<x1 x2>&&"}}}}, {{2, {{1, "1<x2 x1>&&"}}}, {3, {{1, "1<x1 x1>&&"}}}}, true},
      {{{1, {{1, "1<x1 x2>&&"}}}}, {}, true},                                // no output
      {{{1, {{1, "2<x1 x2>&&"}}}}, {{2, {{1, "1<x1 x2>&&"}}}}, false},       // coefficient 2
      {{{1, {{1, "1<x1 x1>&&"}}}}, {{2, {{1, "1<x1 x1>&&"}}}}, false},       // not invertible
      {{{1, {{1, "1<x1 a>&&"}}}}, {{2, {{1, "1<x1 y>&&"}}}}, false},         // y not taken
      {{{1, {{1, "1<x1 x2>&&"}}}, {2, {{1, "1<x1 x2>&&"}}}}, {}, false},     // two inputs
      {{{1, {{1, "1<x1 x2>&&"}}}}, {{1, {{1, "1<x2 x1>&&"}}}}, false},       // gives back
  };
  for (const Case& c : cases) {
    int32_t p = 0;
    Entier_Liste S, E;
    Fonct_Type FI;
    EXPECT_EQ(RedTestPost(p, 1, S, E, mat(c.pre, CC), mat(c.post, CC), 3, FI), c.want)
        << texte(mat(c.pre, CC)) << " / " << texte(mat(c.post, CC));
  }
  // The merge: each output place takes over p's combination through Fq o FI.
  Mat_Type op, initial = mat({{1, {{0, "1<a b>&&"}}}}, CC);
  Mat_Type pre = mat({{1, {{1, "1<x2 x1>&&"}}}, {2, {{2, "1<x1 x2>&&"}}}}, CC);
  Mat_Type post = mat({{1, {{2, "1<x1 x2>&&"}}}, {2, {{1, "1<x1 x2>&&"}}}}, CC);
  Dom_Liste D{CC, CC};
  // Each place starts as its own combination, so that after the merge op tells which initial
  // places a remaining row stands for.
  MatIdentite(op, 2, D, classes());
  int32_t p = 0;
  Entier_Liste S, E, places{1, 2}, transitions{1, 2};
  Fonct_Type FI;
  // Must come first and succeed: the merge works from the p, S and FI filled here.
  ASSERT_TRUE(RedTestPost(p, 1, S, E, pre, post, 3, FI));
  RedAgglomeration(p, 1, S, op, pre, post, initial, places, transitions, FI);
  EXPECT_EQ(texte(places), "(2)");
  EXPECT_EQ(texte(transitions), "(2)");
  // Columns are still the initial places: old place 1 enters with its components swapped, old
  // place 2 unchanged.
  EXPECT_EQ(texte(op), "2 [1: (1)<{i,2,0,1,3},{i,1,0,1,3}>; 2: (1)<{i,1,0,1,3},{i,2,0,1,3}>]");
  // The token <a b> of place 1 moves to place 2 as <b a>, since <x2 x1> is its own inverse.
  EXPECT_EQ(texte(initial), "2 [0: (1)<{c,0,1,1,3},{c,0,0,1,3}>]");
  EXPECT_EQ(texte(pre), "2 [2: (1)<{i,1,0,1,3},{i,2,0,1,3}>]");
  // Transition 2 used to put <x1 x2> in place 1; through the swap it now puts <x2 x1> in place 2,
  // whose own Pre arc stays as it was.
  EXPECT_EQ(texte(post), "2 [2: (1)<{i,2,0,1,3},{i,1,0,1,3}>]");
}

class SolvanceResults : public light_output_test {
protected:
  std::string sent() { return written(); }
};

TEST_F(SolvanceResults, FlowSets) {
  // Flow 1 equals a marking; flow 2 has no value; flow 3 is a duplicate
  // whose two sides cancel on place 2 (not highlighted).
  const Mat_Type flot = mat({{1, {{1, "1<x1>&&"}, {2, "1<x1++1>&&"}}},
                             {2, {{2, "-1<x1>&&"}}},
                             {3, {{1, "1<x1>&&"}, {2, "1<x1>&&"}}}},
                            kC);
  // Column 0 holds a constant marking and the others are places on the right-hand side. Row 2 is
  // absent, which prints as = 0.
  const Mat_Type valeur = mat({{1, {{0, "1<a>&&"}}}, {3, {{2, "1<x1>&&"}, {3, "1<x1>&&"}}}}, kC);
  const Var_Liste classes_noms{"C"}, variables{"x1"}, places{"P1", "P2", "P3"};
  // The last list gives the numbers sent in ME and XA for places 1 to 3. In flow 3, place 2 weighs
  // x1 - x1 and 8 is skipped, while place 3 stands only on the right and 9 gets -<x1>.
  MatSortFlot(flot, valeur, kParametres, classes(), variables, classes_noms, places, {7, 8, 9});
  // Only the title is expected in the output, although the matrix has rows.
  AfficheZezuruz(flot, "Operation Zezuruz");
  // The number before each colon is the length of the text after it, so a changed name or weight
  // changes it too: "[2]: (-<x1>)P2 = 0" has 18 characters.
  EXPECT_EQ(sent(),
            "DE(6:P-Flow,1)\n"
            "RT(35:[1]: (<x1>)P1+(<x1++1>)P2 = (<C.a>))\n"
            "ME(7)\nXA(7,6:weight,4:<x1>)\n"
            "ME(8)\nXA(8,6:weight,7:<x1++1>)\n"
            "FE()\n"
            "DE(6:P-Flow,1)\n"
            "RT(18:[2]: (-<x1>)P2 = 0)\n"
            "ME(8)\nXA(8,6:weight,5:-<x1>)\n"
            "FE()\n"
            "DE(6:P-Flow,1)\n"
            "RT(42:[3]: (<x1>)P1+(<x1>)P2 = (<x1>)P2+(<x1>)P3)\n"
            "ME(7)\nXA(7,6:weight,4:<x1>)\n"
            "ME(9)\nXA(9,6:weight,5:-<x1>)\n"
            "FE()\n"
            "TR(17:Operation Zezuruz)\n");
}

}  // namespace
}  // namespace solvance_test

// Vectors and matrices of colour functions: rows absent, empty or filled,
// row combinations, self-loop cancellation, sign normalisation, searches.

#include "tests/unit/coloured_algebra/fixture.hpp"

namespace solvance_test {
namespace {

// Read once on first use, then shared by reference; the helpers below copy it into their rows.
const Fonct_Type& f1() {
  static const Fonct_Type f = fonct("1<x1>&&", {1});
  return f;
}
const Fonct_Type& f1s() {
  static const Fonct_Type f = fonct("1<x1++1>&&", {1});
  return f;
}

// Pairs are given as column then function, but the stored entry holds the function first. Entries
// may come in any order, since VectAjout places them by column.
Vect_Type ligne(std::initializer_list<std::pair<int32_t, Fonct_Type>> entrees) {
  Vect_Type V;
  for (const auto& [t, f] : entrees) VectAjout(V, {f, t});
  return V;
}

Mat_Type matrice(std::initializer_list<std::pair<int32_t, Vect_Type>> lignes) {
  Mat_Type M, une;
  for (const auto& [p, v] : lignes) {
    // Each row is built as a matrix of one row and merged into M, the second operand, which
    // receives the sum.
    une = {{v, p}};
    MatAdd(une, M);
  }
  return M;
}

TEST(Matrices, RowsAbsentEmptyOrFilled) {
  Mat_Type M = matrice({{1, ligne({{3, f1()}})}, {2, ligne({{1, f1()}, {3, f1s()}})}});
  // Column 3 held the only entry of row 1. The row stays stored but empty: MatTestPlace still
  // finds it, while MatPlace refuses it and its support is cleared.
  MatSupprimeTransition(M, 3);
  EXPECT_TRUE(MatTestPlace(M, 1));
  Vect_Type* V = nullptr;
  EXPECT_FALSE(MatPlace(M, 1, V));
  Entier_Liste S{9};
  MatSupportPlace(M, S, 1);
  EXPECT_TRUE(S.empty());
  Fonct_Type F;
  EXPECT_FALSE(MatTestCoef(M, 1, 3, F));
  ASSERT_TRUE(MatPlace(M, 2, V));
  EXPECT_EQ(texte(*V), "[1: (1)<{i,1,0,1,3}>]");
  MatSupportTransition(M, S, 1);
  EXPECT_EQ(S, (Entier_Liste{2}));

  // Unlike MatSupprimeTransition above, this call drops a row once its last entry is gone.
  MatSupprimeCoef(M, 2, 1);
  EXPECT_FALSE(MatTestPlace(M, 2));
  MatSupprimeCoef(M, 1, 3);  // an empty row is removed too
  EXPECT_FALSE(MatTestPlace(M, 1));
  EXPECT_FALSE(MatTestPlace(M, 7));
}

TEST(Matrices, AddPlace) {
  Mat_Type M = matrice({{1, ligne({{1, f1()}})}, {2, ligne({{1, f1()}, {2, f1s()}})}});
  const std::string avant = texte(M);
  // MatAddPlace(M, i, j, f) adds f composed with row j to row i. An absent row j or a zero f must
  // change nothing.
  MatAddPlace(M, 1, 5, f1());  // row 5 absent
  EXPECT_EQ(texte(M), avant);
  MatAddPlace(M, 1, 2, Fonct_Type{});
  EXPECT_EQ(texte(M), avant);

  Fonct_Type moins = fonct("-1<x1>&&", {1});
  MatAddPlace(M, 1, 2, moins);  // row 1 := row 1 - row 2: column 1 cancels
  EXPECT_EQ(texte(M), "1 [2: (-1)<{i,1,1,1,3}>] 2 [1: (1)<{i,1,0,1,3}>; 2: (1)<{i,1,1,1,3}>]");
  // Composition adds successors: x1++1 applied to column 1 (x1) gives x1++1, and to column 2
  // (x1++1) gives x1++2.
  MatAddPlace(M, 4, 2, f1s());  // row 4 made
  EXPECT_EQ(texte(M),
            "1 [2: (-1)<{i,1,1,1,3}>] 2 [1: (1)<{i,1,0,1,3}>; 2: (1)<{i,1,1,1,3}>] "
            "4 [1: (1)<{i,1,1,1,3}>; 2: (1)<{i,1,2,1,3}>]");
}

TEST(Matrices, CopyMoveMultiply) {
  Mat_Type A = matrice({{1, ligne({{1, f1()}})}, {3, ligne({{2, f1s()}})}});
  Mat_Type B = matrice({{2, ligne({{5, f1()}})}});
  // The target row is replaced whole: its column 5 goes and column 2 of the source comes in.
  MatCopiePlace(A, 3, B, 2);
  EXPECT_EQ(texte(B), "2 [2: (1)<{i,1,1,1,3}>]");
  MatCopiePlace(A, 9, B, 2);  // absent source: the target row goes
  EXPECT_TRUE(MatTestZero(B));
  // A move takes the row out of A, where a copy leaves the source in place.
  MatDeplacePlace(A, 1, B, 4);
  EXPECT_EQ(texte(B), "4 [1: (1)<{i,1,0,1,3}>]");
  EXPECT_EQ(texte(A), "3 [2: (1)<{i,1,1,1,3}>]");

  MatMultPlace(A, 3, f1s());
  EXPECT_EQ(texte(A), "3 [2: (1)<{i,1,2,1,3}>]");
  // Multiplying an absent row does not create it.
  MatMultPlace(A, 8, f1s());
  EXPECT_EQ(texte(A), "3 [2: (1)<{i,1,2,1,3}>]");

  // In the second entry the constant a is not used by <x1> and counts for 1, leaving <x1>; the
  // first entry becomes zero and must leave no column behind.
  Vect_Type V = ligne({{1, fonct("1<x1 ALL.x1>&&", {1, 6})}, {2, fonct("1<x1 a>&&", {1, 1})}});
  VectMultGaucheFonct(f1(), V);  // the first entry sums over a class of unknown size
  EXPECT_EQ(texte(V), "[2: (1)<{i,1,0,1,3}>]");
  VectMultGaucheFonct(Fonct_Type{}, V);
  EXPECT_TRUE(VectTestZero(V));

  Mat_Type I;
  // Three transitions but two domains: the third is treated like the empty domain of the second
  // and gets the empty tuple.
  MatIdentite(I, 3, {{1, 2}, {}}, classes());
  EXPECT_EQ(texte(I), "1 [1: (1)<{i,1,0,1,3},{i,2,0,2,5}>] 2 [2: (1)<>] 3 [3: (1)<>]");
}

TEST(Matrices, SelfLoopCancellation) {
  Mat_Type Pre = matrice({{1, ligne({{1, f1()}, {2, f1()}})}, {2, ligne({{1, f1()}})}});
  Mat_Type Post = matrice({{1, ligne({{1, f1()}, {2, f1()}})}, {2, ligne({{1, f1s()}})}});
  // An entry is removed from both matrices only when it is equal in both and its place and
  // transition are listed. Row 1, column 1 goes; row 2 has x1 against x1++1 and stays.
  MatSimpl2Mat(Pre, Post, {1, 2}, {1}, 2, 2);  // transition 2 no longer exists
  EXPECT_EQ(texte(Pre), "1 [2: (1)<{i,1,0,1,3}>] 2 [1: (1)<{i,1,0,1,3}>]");
  EXPECT_EQ(texte(Post), "1 [2: (1)<{i,1,0,1,3}>] 2 [1: (1)<{i,1,1,1,3}>]");
  // With transition 2 listed, the last entry of row 1 cancels, and the emptied row is removed from
  // both matrices.
  MatSimpl2Mat(Pre, Post, {1, 2}, {1, 2}, 2, 2);
  EXPECT_EQ(texte(Pre), "2 [1: (1)<{i,1,0,1,3}>]");
  EXPECT_EQ(texte(Post), "2 [1: (1)<{i,1,1,1,3}>]");
}

TEST(Matrices, SignNormalisation) {
  Fonct_Type moins = fonct("-1<x1>&&", {1});
  Mat_Type valeurs = matrice({{4, ligne({{0, moins}})}, {5, ligne({{0, moins}})},
                              {7, ligne({{0, f1()}})}});
  Mat_Type flots = matrice({{4, ligne({{1, f1()}, {2, moins}})}, {6, ligne({{1, moins}})},
                            {7, ligne({{3, moins}})}});
  // A row of values with a negative sign is negated along with the flow row of the same number.
  // Row 4 flips in both, row 5 has no flow row, row 6 has no value to decide by, and row 7 keeps
  // its negative flow because its value is positive.
  MatNice(valeurs, flots);
  EXPECT_EQ(texte(valeurs),
            "4 [0: (1)<{i,1,0,1,3}>] 5 [0: (1)<{i,1,0,1,3}>] 7 [0: (1)<{i,1,0,1,3}>]");
  EXPECT_EQ(texte(flots),
            "4 [1: (-1)<{i,1,0,1,3}>; 2: (1)<{i,1,0,1,3}>] 6 [1: (-1)<{i,1,0,1,3}>] "
            "7 [3: (-1)<{i,1,0,1,3}>]");
  MatOppose(flots);
  // Index 0 is the storage position, here row 4. Its first column turned from -1 to 1, and the
  // first entry decides the sign.
  EXPECT_EQ(VectSigne(flots[0].coef), 1);
}

TEST(Matrices, ColumnSearches) {
  // Four cases for the searches: a swap that is its own inverse, a coefficient other than 1, the
  // identity, and a tuple whose constant prevents inversion.
  Fonct_Type echange = fonct("1<x2 x1>&&", {1, 1}), deux = fonct("2<x1 x2>&&", {1, 1});
  Fonct_Type id = fonct("1<x1 x2>&&", {1, 1}), partiel = fonct("1<x1 a>&&", {1, 1});
  Mat_Type M = matrice({{1, ligne({{1, id}, {2, deux}})},
                        {2, ligne({{1, echange}})},
                        {3, ligne({{1, partiel}, {3, id}})}});
  int32_t p = -1;
  Fonct_Type F;
  EXPECT_FALSE(MatTestUneEntreeTransition(M, p, 1, F));  // three entries
  EXPECT_FALSE(MatTestUneEntreeTransition(M, p, 4, F));  // none
  // Succeeds only for a column with exactly one entry, and then hands back its row and function.
  ASSERT_TRUE(MatTestUneEntreeTransition(M, p, 3, F));
  EXPECT_EQ(p, 3);
  EXPECT_EQ(texte(F), texte(id));

  Entier_Liste D{7};
  // The variables of column 1 are added to what D already holds, each one once.
  MatDomaineTransition(M, D, 1);
  EXPECT_EQ(D, (Entier_Liste{7, 1, 2}));

  Fonct_Type FI;
  // The lists are the places to try, in that order, the places to leave out, and the variables the
  // function must use.
  ASSERT_TRUE(MatRechercheIdentite(M, {1, 3, 2}, {1}, {1, 2}, 1, p, FI, 2));
  EXPECT_EQ(p, 2);  // 1 is an output place, 3 does not use x2
  EXPECT_EQ(texte(FI), "(1)<{i,2,0,1,3},{i,1,0,1,3}>");
  // Both candidates are left out, so nothing remains to try.
  EXPECT_FALSE(MatRechercheIdentite(M, {1, 2}, {1, 2}, {1, 2}, 1, p, FI, 2));
  EXPECT_FALSE(MatRechercheIdentite(M, {1}, {}, {1, 2}, 2, p, FI, 2));  // coefficient 2
  // A candidate that fails does not end the search: 3 is tried first, then 1 is accepted.
  ASSERT_TRUE(MatRechercheIdentite(M, {3, 1}, {}, {1}, 1, p, FI, 2));
  EXPECT_EQ(p, 1);  // 3 uses x1 but is not invertible
}

TEST(Vectors, EntriesAndOrder) {
  // Column 3 is given before column 1 to show that entries are stored by column.
  Vect_Type V = ligne({{3, f1()}, {1, f1s()}});
  EXPECT_EQ(texte(V), "[1: (1)<{i,1,1,1,3}>; 3: (1)<{i,1,0,1,3}>]");
  Entier_Liste S;
  VectSupport(V, S);
  EXPECT_EQ(S, (Entier_Liste{1, 3}));
  Fonct_Type F;
  EXPECT_TRUE(VectTestSupport(V, 3, F));
  EXPECT_EQ(texte(F), texte(f1()));
  EXPECT_FALSE(VectTestSupport(V, 2, F));
  Vect_Type W = V;
  EXPECT_EQ(VectOrdre(V, W), 0);
  VectSupprimeTransition(W, 1);
  // The vector whose first column is lower ranks first, and the result changes sign when the
  // arguments are swapped.
  EXPECT_EQ(VectOrdre(W, V), -1);  // column 3 against column 1
  EXPECT_EQ(VectOrdre(V, W), 1);
  VectOppose(W);
  EXPECT_EQ(VectSigne(W), -1);
  // W holds minus the column 3 entry of V, so that column cancels and only column 1 is left.
  VectAdd(W, V);
  EXPECT_EQ(texte(V), "[1: (1)<{i,1,1,1,3}>]");
  // VectFonct and VectIdentite both replace the old content with a single entry at the given
  // column.
  VectFonct(V, f1(), 6);
  EXPECT_EQ(texte(V), "[6: (1)<{i,1,0,1,3}>]");
  VectIdentite(V, 2, {2}, classes());
  EXPECT_EQ(texte(V), "[2: (1)<{i,1,0,2,5}>]");
}

}  // namespace
}  // namespace solvance_test

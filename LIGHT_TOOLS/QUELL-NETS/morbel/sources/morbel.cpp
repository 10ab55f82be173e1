// morbel: writes the net of an ordinary matrix file as the GreatSPN files
// "reseau.def" and "reseau.net" in the current directory. Every transition
// is exponential of rate 1 with one server; nothing of the layout is known.
// Every failure ends the run with the error status, after one line on
// standard error saying what could not be read or written, and where.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMPONENTS/matrix_file/matrix_file.hpp"

extern const char* const kVt_KitName = "GSPN";
extern const char* const kVt_ToolName = "morbel";
extern const char* const kVt_ToolVersion = "1.0.1";
extern const char* const kVt_ToolCopyright = "Corvane GreatSPN exporter";

namespace {

using Matrix = std::vector<std::vector<int32_t>>;

struct t_Place {
  int NbTrIn = 0, NbTrOut = 0;
  std::vector<int> TrIn, TrOut;
};
struct t_Trans {
  int NbPlIn = 0, NbPlOut = 0;
  std::vector<int> PlIn, PlOut;
};

int32_t NbPlaces = 0, NbTrans = 0;
Matrix Pre, Post;
std::vector<int32_t> Marking;
std::vector<t_Place> Pl;
std::vector<t_Trans> Tr;

std::string g_file;  // the matrix file

constexpr int32_t kMaxTransitionsWithoutPlaces = 1000000;

[[noreturn]] void error(const std::string& what) {
  std::fprintf(stderr, "morbel: %s\n", what.c_str());
  VtExit(kVt_EndOnError);
}

matrix_file::File Ouverture(const char* name) {
  matrix_file::File f(std::fopen(name, "r"));
  if (!f) error("cannot open the matrix file " + std::string(name));
  return f;
}

void Places_Trans(std::FILE* f) {
  if (!matrix_file::read_exact_int(f, NbPlaces) || NbPlaces < 0)
    error(g_file + ": the number of places (its first number) is not one of 0 to 2147483647");
  if (!matrix_file::read_exact_int(f, NbTrans) || NbTrans < 0)
    error(g_file + ": the number of transitions (its second number) is not one of 0 to 2147483647");
  // The matrix rows prove the transitions a net of places has; without a
  // place nothing in the file does, and the count alone would size the
  // tables and the net written.
  if (NbPlaces == 0 && NbTrans > kMaxTransitionsWithoutPlaces)
    error(g_file + ": a net without places has at most " + std::to_string(kMaxTransitionsWithoutPlaces) +
          " transitions, not " + std::to_string(NbTrans));
}

// A matrix of the net's size, rows kept as they are read so that counts
// larger than the file allocate nothing before the error is found. Without
// transitions no row is kept: the marking alone proves the place count.
void Lire_Zezuruz(std::FILE* f, Matrix& m, const char* which) {
  const int row = matrix_file::read_matrix(f, NbPlaces, NbTrans, m, true);
  if (row != -1)
    error(g_file + ": the " + which + " matrix: row " + std::to_string(row + 1) + " does not hold " +
          std::to_string(NbTrans) + " numbers of 32 bits");
  // A weight below 0 is no arc weight: the matrix is not the exporter's.
  for (std::size_t p = 0; p < m.size(); ++p)
    for (std::size_t t = 0; t < m[p].size(); ++t)
      if (m[p][t] < 0)
        error(g_file + ": the " + which + " matrix: the cell of place " + std::to_string(p + 1) + " and transition " +
              std::to_string(t + 1) + " is " + std::to_string(m[p][t]) + ", below 0");
  matrix_file::skip_space(f);
}

void Mark_Init(std::FILE* f) {
  Marking.clear();
  for (int32_t i = 0; i < NbPlaces; ++i) {
    int32_t v = 0;
    if (!matrix_file::read_exact_int(f, v))
      error(g_file + ": the marking of place " + std::to_string(i + 1) + " is not a number of 32 bits");
    if (v < 0) error(g_file + ": the marking of place " + std::to_string(i + 1) + " is " + std::to_string(v) + ", below 0");
    Marking.push_back(v);
  }
}

void InitialisationNet(int argc, char** argv) {
  if (argc < 2) error("no matrix file given");
  g_file = argv[1];
  matrix_file::File f = Ouverture(argv[1]);
  Places_Trans(f.get());
  Lire_Zezuruz(f.get(), Pre, "Pre");
  Lire_Zezuruz(f.get(), Post, "Post");
  Mark_Init(f.get());
  Pl.assign(static_cast<size_t>(NbPlaces), t_Place{});
  Tr.assign(static_cast<size_t>(NbTrans), t_Trans{});
  for (int p = 0; p < NbPlaces; ++p)
    for (int t = 0; t < NbTrans; ++t) {
      if (Pre[p][t] > 0) {
        Pl[p].TrOut.push_back(t), ++Pl[p].NbTrOut;
        Tr[t].PlIn.push_back(p), ++Tr[t].NbPlIn;
      }
      if (Post[p][t] > 0) {
        Pl[p].TrIn.push_back(t), ++Pl[p].NbTrIn;
        Tr[t].PlOut.push_back(p), ++Tr[t].NbPlOut;
      }
    }
}

// Closes a written file; a failed write or close ends the run.
void Fermer(std::FILE* f, const char* name) {
  bool bad = std::ferror(f) != 0;
  if (std::fclose(f) != 0 || bad) error(std::string("cannot write ") + name);
}

void EcrireDef() {
  std::FILE* f = std::fopen("reseau.def", "w");
  if (!f) error("cannot create reseau.def");
  std::fputs("|256\n\n|\n", f);
  Fermer(f, "reseau.def");
}

void EcrireNet() {
  std::FILE* f = std::fopen("reseau.net", "w");
  if (!f) error("cannot create reseau.net");
  std::fprintf(f, "|0|\n|\n");
  std::fprintf(f, "f   0   %d   0   %d   0   0\n", NbPlaces, NbTrans);
  for (int i = 0; i < NbPlaces; ++i) std::fprintf(f, "P%d    %d 0.0 0.0 0.0 0.0 0\n", i, Marking[i]);
  for (int i = 0; i < NbTrans; ++i) {
    std::fprintf(f, "T%d  1.000000   1   0   %d 0 0.0 0.0 0.0 0.0 0.0 0.0 0\n", i, Tr[i].NbPlIn);
    for (int p : Tr[i].PlIn) std::fprintf(f, "   %d   %d   0 0\n", Pre[p][i], p + 1);
    std::fprintf(f, "   %d\n", Tr[i].NbPlOut);
    for (int p : Tr[i].PlOut) std::fprintf(f, "   %d   %d   0 0\n", Post[p][i], p + 1);
    std::fprintf(f, "   0\n");
  }
  Fermer(f, "reseau.net");
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  InitialisationNet(argc, argv);
  EcrireDef();
  EcrireNet();
  return kVt_EndNoProblem;
}

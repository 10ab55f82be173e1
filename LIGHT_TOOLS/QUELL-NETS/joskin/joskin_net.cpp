// Reading the net of the BDD analyses tool: matrix file, PROD net file (via
// the bddpetri reader), names file; arc lists; the manager and variables.

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_net.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "LIGHT_TOOLS/COMPONENTS/bddpetri/bddpetri.hpp"
#include "LIGHT_TOOLS/COMPONENTS/matrix_file/matrix_file.hpp"

using namespace cmu_bdd;

namespace joskin {

int32_t NbPlaces = 0;
int32_t NbTrans = 0;
std::vector<std::vector<int32_t>> Pre;
std::vector<std::vector<int32_t>> Post;
std::vector<std::vector<int32_t>> Inhib;
std::vector<int32_t> Marking;
std::vector<t_Trans> Tr;
std::vector<t_Place> Pl;
std::vector<int32_t> NumObj;
std::vector<std::string> NameObj;
std::vector<bdd> p;
std::vector<bdd> t;

namespace {

using matrix_file::File;
using matrix_file::read_int;
using matrix_file::skip_space;

bool g_names = false;  // NumObj and NameObj hold the names file

int read_matrix_file(const char* FileName) {
  File f(std::fopen(FileName, "r"));
  if (!f) {
    std::printf("le fichier %s n'existe pas\n", FileName);
    return -1;
  }
  int row = -1;
  switch (matrix_file::read_net(f.get(), NbPlaces, NbTrans, Pre, Post, Marking, row)) {
  case matrix_file::net_stop::none: break;
  case matrix_file::net_stop::counts: std::printf("erreur de format NbPlaces/NbTrans\n"); return -1;
  case matrix_file::net_stop::matrix:
    std::printf("%s ligne %d\n", "erreur de format dans la matrice", row);
    return -1;
  case matrix_file::net_stop::marking: std::printf("erreur de format dans le marquage initial\n"); return -1;
  }
  // The inhibitor matrix, in the same layout, may follow: its reading stops
  // at the first number missing, the rest staying 0; a number past 32 bits
  // is refused as one of Pre or Post is.
  // Rows are made only with places and transitions both, when Pre has
  // shown as many numbers.
  Inhib.clear();
  bool more = NbTrans > 0;
  for (int32_t i = 0; more && i < NbPlaces; ++i) {
    std::vector<int32_t>& row = Inhib.emplace_back(static_cast<size_t>(NbTrans), 0);
    for (int32_t& w : row) {
      bool too_large = false;
      if (more && !matrix_file::read_inhibitor(f.get(), w, &too_large)) {
        if (too_large) {
          std::printf("%s ligne %d\n", "erreur de format dans la matrice", i);
          return -1;
        }
        w = 0;
        more = false;
      }
    }
  }
  InitialisationName(FileName);
  return 0;
}

int read_prod_file(const char* FileName) {
  int r = bddpetri::Pe_init(FileName);
  if (r == -2) {
    // Read from nowhere else: a missing file is an error, as for a matrix.
    std::printf("le fichier %s n'existe pas\n", FileName);
    return -1;
  }
  if (r != 0) {
    std::printf("erreur dans la description\n");
    bddpetri::Pe_drop_names();
    return -1;
  }
  NbPlaces = bddpetri::NbPlaces;
  NbTrans = bddpetri::NbTrans;
  Pre.assign(static_cast<size_t>(NbPlaces), {});
  Post.assign(static_cast<size_t>(NbPlaces), {});
  for (size_t i = 0; i < static_cast<size_t>(NbPlaces); ++i) {
    Pre[i].assign(bddpetri::Pre[i].begin(), bddpetri::Pre[i].begin() + NbTrans);
    Post[i].assign(bddpetri::Post[i].begin(), bddpetri::Post[i].begin() + NbTrans);
  }
  Marking.assign(bddpetri::AncMarking.begin(), bddpetri::AncMarking.begin() + NbPlaces);
  InitialisationName(FileName);
  bddpetri::Pe_drop_names();
  return 0;
}

// A name of n bytes, then its separator byte (dropped); with n = 0 no byte
// is read and the name is "<prefix>#<object number>".
bool read_name(FILE* f, char prefix, int32_t number, std::string& name) {
  int32_t n;
  if (!read_int(f, n) || n < 0) return false;
  if (n == 0) {
    name = std::string(1, prefix) + "#" + std::to_string(number);
    return true;
  }
  skip_space(f);
  name.clear();
  for (int32_t k = 0; k < n; ++k) {
    int c = std::fgetc(f);
    if (c == EOF) return false;
    name.push_back(static_cast<char>(c));
  }
  std::fgetc(f);
  return true;
}

}  // namespace

bool HasNumbers() { return g_names; }

bool HasInhibitors() {
  for (const t_Trans& tr : Tr)
    if (!tr.PlInhib.empty()) return true;
  return false;
}

int InitialisationNet(int Format, const char* FileName) {
  Inhib.clear();
  NumObj.clear();
  NameObj.clear();
  g_names = false;
  return Format == 1 ? read_matrix_file(FileName) : read_prod_file(FileName);
}

void InitPlTr() {
  // A place holds one token at most: only an arc of weight 1 inhibits.
  auto inhibits = [](int32_t i, int32_t j) {
    return static_cast<size_t>(i) < Inhib.size() && static_cast<size_t>(j) < Inhib[static_cast<size_t>(i)].size() &&
           Inhib[static_cast<size_t>(i)][static_cast<size_t>(j)] == 1;
  };
  Tr.assign(static_cast<size_t>(NbTrans), {});
  Pl.assign(static_cast<size_t>(NbPlaces), {});
  for (int32_t i = 0; i < NbPlaces; ++i) {
    auto& pl = Pl[static_cast<size_t>(i)];
    for (int32_t j = 0; j < NbTrans; ++j) {
      if (Pre[static_cast<size_t>(i)][static_cast<size_t>(j)] > 0) pl.TrOut.push_back(j);
      if (Post[static_cast<size_t>(i)][static_cast<size_t>(j)] > 0) pl.TrIn.push_back(j);
      if (inhibits(i, j)) pl.TrInhib.push_back(j);
    }
    pl.NbTrOut = static_cast<int32_t>(pl.TrOut.size());
    pl.NbTrIn = static_cast<int32_t>(pl.TrIn.size());
  }
  for (int32_t j = 0; j < NbTrans; ++j) {
    auto& tr = Tr[static_cast<size_t>(j)];
    for (int32_t i = 0; i < NbPlaces; ++i) {
      if (Pre[static_cast<size_t>(i)][static_cast<size_t>(j)] > 0) tr.PlIn.push_back(i);
      if (Post[static_cast<size_t>(i)][static_cast<size_t>(j)] > 0) tr.PlOut.push_back(i);
      if (inhibits(i, j)) tr.PlInhib.push_back(i);
    }
    tr.NbPlIn = static_cast<int32_t>(tr.PlIn.size());
    tr.NbPlOut = static_cast<int32_t>(tr.PlOut.size());
  }
}

void InitialisationName(const char* FileName) {
  NumObj.clear();
  NameObj.clear();
  g_names = false;
  const std::string path = std::string(FileName) + ".ref";
  File f(std::fopen(path.c_str(), "r"));
  if (!f) return;
  // The first line is not used.
  int c;
  while ((c = std::fgetc(f.get())) != EOF && c != '\n') {
  }
  // Entries are kept as they are read, so that counts larger than the file
  // allocate nothing before the file ends short.
  const size_t total = static_cast<size_t>(NbPlaces) + static_cast<size_t>(NbTrans);
  std::vector<int32_t> numbers;
  std::vector<std::string> names;
  for (size_t k = 0; k < total; ++k) {
    int32_t n;
    if (!read_int(f.get(), n)) return;
    numbers.push_back(n);
  }
  skip_space(f.get());
  for (size_t k = 0; k < total; ++k) {
    const bool place = k < static_cast<size_t>(NbPlaces);
    std::string name;
    if (!read_name(f.get(), place ? 'P' : 'T', numbers[k], name)) return;
    names.push_back(std::move(name));
    if (k + 1 == static_cast<size_t>(NbPlaces)) skip_space(f.get());
  }
  NumObj = std::move(numbers);
  NameObj = std::move(names);
  g_names = true;
}

bdd_manager InitialisationBDD() {
  bdd_manager M = cmu_bdd::bdd_init();
  p.clear();
  t.clear();
  for (int32_t i = 0; i < NbPlaces; ++i) p.push_back(bdd_new_var_last(M));
  p.push_back(bdd_null);
  for (int32_t j = 0; j < NbTrans; ++j) t.push_back(bdd_new_var_last(M));
  t.push_back(bdd_null);
  return M;
}

}  // namespace joskin

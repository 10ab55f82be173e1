// Reading the boolean conditions tool's net, names and property file.

#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_net.hpp"

#include <cctype>
#include <climits>
#include <cstdio>
#include <memory>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMPONENTS/matrix_file/matrix_file.hpp"

using namespace cmu_bdd;

namespace tarnwick {

int32_t NbPlaces = 0;
int32_t NbTrans = 0;
std::vector<std::vector<int32_t>> Pre, Post, Inhib;
std::vector<int32_t> Marking;
std::vector<t_Trans> Tr;
std::vector<t_Place> Pl;
std::vector<int32_t> NumObj;
std::vector<std::string> NameObj;
std::vector<bdd> p;

namespace {

using matrix_file::File;
using matrix_file::read_int;

void trace(const std::string& text) { VtTrace(text.c_str()); }

std::vector<int32_t> where_positive(const std::vector<std::vector<int32_t>>& m, int32_t col) {
  std::vector<int32_t> r;
  for (int32_t i = 0; i < NbPlaces; ++i)
    if (m[static_cast<size_t>(i)][static_cast<size_t>(col)] > 0) r.push_back(i);
  return r;
}

std::vector<int32_t> row_positive(const std::vector<std::vector<int32_t>>& m, int32_t row) {
  std::vector<int32_t> r;
  for (int32_t j = 0; j < NbTrans; ++j)
    if (m[static_cast<size_t>(row)][static_cast<size_t>(j)] > 0) r.push_back(j);
  return r;
}

// A place inhibits while it holds as many tokens as the arc's weight; a
// marking holds one token a place, so only arcs of weight 1 inhibit. (A
// place found not safe may hold more, and a heavier arc is then left out:
// the markings kept are more, never fewer, than those reachable.)
std::vector<int32_t> where_inhibiting(int32_t col) {
  std::vector<int32_t> r;
  for (int32_t i = 0; i < NbPlaces; ++i)
    if (Inhib[static_cast<size_t>(i)][static_cast<size_t>(col)] == 1) r.push_back(i);
  return r;
}

std::vector<int32_t> row_inhibiting(int32_t row) {
  std::vector<int32_t> r;
  for (int32_t j = 0; j < NbTrans; ++j)
    if (Inhib[static_cast<size_t>(row)][static_cast<size_t>(j)] == 1) r.push_back(j);
  return r;
}

// A names entry: its length, one blank, then exactly that many characters
// (a name may hold blanks); a length of 0 gives "<prefix>#<number>".
bool read_name(FILE* f, char prefix, int32_t number, std::string& name) {
  int32_t n;
  if (!read_int(f, n) || n < 0) return false;
  if (n == 0) {
    name = std::string(1, prefix) + "#" + std::to_string(number);
    return true;
  }
  if (std::fgetc(f) == EOF) return false;
  name.clear();
  for (int32_t k = 0; k < n; ++k) {
    int c = std::fgetc(f);
    if (c == EOF) return false;
    name.push_back(static_cast<char>(c));
  }
  return true;
}

// The literal "place q marked" (variable false) or "empty" (true).
bdd literal(bdd_manager M, int32_t q, bool marked) {
  return marked ? bdd_not(M, p[static_cast<size_t>(q)]) : bdd_identity(M, p[static_cast<size_t>(q)]);
}

}  // namespace

bool ReadNet(const char* FileName) {
  File f(std::fopen(FileName, "r"));
  if (!f) {
    trace(std::string("File ") + FileName + " does not exist");
    return false;
  }
  int row = -1;
  switch (matrix_file::read_net(f.get(), NbPlaces, NbTrans, Pre, Post, Marking, row)) {
  case matrix_file::net_stop::none: break;
  case matrix_file::net_stop::counts: trace("Format error in NbPlaces/NbTrans"); return false;
  case matrix_file::net_stop::matrix: trace("Error in Matrix format line " + std::to_string(row)); return false;
  case matrix_file::net_stop::marking: trace("Error in initial marking"); return false;
  }
  // The inhibitor matrix is optional: reading stops at the first missing
  // number, the rest staying 0. An entry of parallel arcs ("2+1", as
  // "matrice -c" writes them) weighs what its lightest arc does; a
  // number past 32 bits is refused as one of Pre or Post is.
  // Row by row: without places no row, not even one to copy, is made.
  Inhib.assign(static_cast<size_t>(NbPlaces), {});
  for (auto& row : Inhib) row.assign(static_cast<size_t>(NbTrans), 0);
  bool more = true;
  for (int32_t i = 0; i < NbPlaces && more; ++i)
    for (int32_t j = 0; j < NbTrans && more; ++j) {
      int32_t& w = Inhib[static_cast<size_t>(i)][static_cast<size_t>(j)];
      bool too_large = false;
      more = matrix_file::read_inhibitor(f.get(), w, &too_large);
      if (too_large) {
        trace("Error in Matrix format line " + std::to_string(i));
        return false;
      }
      if (!more) w = 0;
    }
  return true;
}

void InitPlTr() {
  Tr.assign(static_cast<size_t>(NbTrans), {});
  Pl.assign(static_cast<size_t>(NbPlaces), {});
  for (int32_t j = 0; j < NbTrans; ++j) {
    t_Trans& t = Tr[static_cast<size_t>(j)];
    t.PlIn = where_positive(Pre, j);
    t.PlOut = where_positive(Post, j);
    t.PlInhib = where_inhibiting(j);
    t.NbPlIn = static_cast<int32_t>(t.PlIn.size());
    t.NbPlOut = static_cast<int32_t>(t.PlOut.size());
    t.NbPlInhib = static_cast<int32_t>(t.PlInhib.size());
  }
  for (int32_t i = 0; i < NbPlaces; ++i) {
    t_Place& q = Pl[static_cast<size_t>(i)];
    q.TrIn = row_positive(Post, i);
    q.TrOut = row_positive(Pre, i);
    q.TrInhib = row_inhibiting(i);
    q.NbTrIn = static_cast<int32_t>(q.TrIn.size());
    q.NbTrOut = static_cast<int32_t>(q.TrOut.size());
    q.NbTrInhib = static_cast<int32_t>(q.TrInhib.size());
  }
}

bool ReadNames(const char* FileName) {
  NumObj.clear();
  NameObj.clear();
  File f(std::fopen(FileName, "r"));
  if (!f) return false;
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
    if (!read_int(f.get(), n)) return false;
    numbers.push_back(n);
  }
  for (size_t k = 0; k < total; ++k) {
    const bool place = k < static_cast<size_t>(NbPlaces);
    std::string name;
    if (!read_name(f.get(), place ? 'P' : 'T', numbers[k], name)) return false;
    names.push_back(std::move(name));
  }
  NumObj = std::move(numbers);
  NameObj = std::move(names);
  return true;
}

bdd_manager MakeVariables() {
  bdd_manager M = cmu_bdd::bdd_init();
  p.clear();
  for (int32_t i = 0; i < NbPlaces; ++i) p.push_back(bdd_new_var_last(M));
  return M;
}

bool ReadProperty(bdd_manager M, const char* NetFile, bdd* accepted) {
  *accepted = bdd_one(M);
  const std::string path = std::string(NetFile) + ".prop";
  File f(std::fopen(path.c_str(), "r"));
  if (!f) return true;
  int32_t k;
  if (!read_int(f.get(), k)) {
    trace("Premiere ligne illisible dans le fichier des proprietes");
    return false;
  }
  bdd forbidden = bdd_zero(M);
  bool ok = true;
  for (int32_t part = 0; part < k && ok; ++part) {
    bdd cube = bdd_one(M);
    // The places marked, then the places empty.
    for (bool marked : {true, false}) {
      int32_t count;
      if (!ok) break;
      if (!read_int(f.get(), count)) {
        trace("Impossible de lire le nombre d'elements d'une partie dans le fichier des proprietes");
        ok = false;
        break;
      }
      for (int32_t e = 0; e < count; ++e) {
        int32_t q;
        // A place number outside the net is a format error too.
        if (!read_int(f.get(), q) || q < 0 || q >= NbPlaces) {
          trace("Erreur de format dans le fichier des proprietes");
          ok = false;
          break;
        }
        bdd lit = literal(M, q, marked);
        bdd c = bdd_and(M, cube, lit);
        bdd_free(M, lit);
        bdd_free(M, cube);
        cube = c;
      }
    }
    bdd u = bdd_or(M, forbidden, cube);
    bdd_free(M, forbidden);
    bdd_free(M, cube);
    forbidden = u;
  }
  if (!ok) {
    bdd_free(M, forbidden);
    return false;
  }
  *accepted = bdd_not(M, forbidden);
  bdd_free(M, forbidden);
  return true;
}

}  // namespace tarnwick

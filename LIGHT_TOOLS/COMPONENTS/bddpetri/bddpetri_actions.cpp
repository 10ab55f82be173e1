// The tables of the PROD net reader and the actions that fill them.

#include "LIGHT_TOOLS/COMPONENTS/bddpetri/bddpetri.hpp"

#include <cstdio>
#include <map>
#include <utility>

namespace bddpetri {

std::vector<t_Objet> Objets;
int32_t NbCasesO = 0;
// Capacities, not counts: Pre and Post keep NbCasesP rows of NbCasesT columns, while NbPlaces and
// NbTrans tell how many are in use.
int32_t NbCasesP = 0;
int32_t NbCasesT = 0;
std::vector<std::vector<int32_t>> Pre;
std::vector<std::vector<int32_t>> Post;
std::vector<int32_t> AncMarking;
int32_t NbPlaces = 0;
int32_t NbTrans = 0;

namespace {

// Lookup by kind and name beside the table: names are unique per kind.
std::map<std::pair<int, std::string>, int32_t> g_index;

// Fills the table and the lookup together. Callers check the name with recherche first, because
// emplace would keep an older index.
void append_object(const std::string& name, int32_t index, TypeObj kind) {
  if (static_cast<int32_t>(Objets.size()) == NbCasesO) {
    NbCasesO += 200;
    Objets.reserve(static_cast<size_t>(NbCasesO));
  }
  Objets.push_back(t_Objet{name, index, kind});
  g_index.emplace(std::make_pair(static_cast<int>(kind), name), index);
}

}  // namespace

// The capacities are set before the matrices, which are sized from them.
void Do_init() {
  NbPlaces = NbTrans = 0;
  NbCasesO = 200;
  NbCasesP = 100;
  NbCasesT = 100;
  Objets.clear();
  Objets.reserve(static_cast<size_t>(NbCasesO));
  g_index.clear();
  Pre.assign(static_cast<size_t>(NbCasesP), std::vector<int32_t>(static_cast<size_t>(NbCasesT), 0));
  Post = Pre;
  AncMarking.assign(static_cast<size_t>(NbCasesP), 0);
}

int recherche(TypeObj kind, const std::string& name) {
  auto it = g_index.find(std::make_pair(static_cast<int>(kind), name));
  return it == g_index.end() ? -1 : it->second;
}

int Do_AjoutPlace(const std::string& name, int32_t m) {
  if (recherche(TypeObjPLACE, name) != -1) {
    std::puts("erreur creation place");
    return -1;
  }
  append_object(name, NbPlaces, TypeObjPLACE);
  // The place with index 100 is the first to find the rows full and takes them to 200. New rows
  // get the current NbCasesT columns, which may have grown already.
  if (NbPlaces == NbCasesP) {
    NbCasesP += 100;
    const std::vector<int32_t> row(static_cast<size_t>(NbCasesT), 0);
    Pre.resize(static_cast<size_t>(NbCasesP), row);
    Post.resize(static_cast<size_t>(NbCasesP), row);
    AncMarking.resize(static_cast<size_t>(NbCasesP), 0);
  }
  AncMarking[static_cast<size_t>(NbPlaces)] = m;
  ++NbPlaces;
  return 0;
}

int Do_AjoutArc(const std::string& name, int32_t, std::vector<int32_t>& list) {
  const int q = recherche(TypeObjPLACE, name);
  if (q == -1) {
    std::puts("erreur creation arc");
    return -1;
  }
  list.push_back(q);
  return 0;
}

// The lists must hold indexes from Do_AjoutArc, as they are used as rows unchecked. A place listed
// twice still gives 1.
int Do_AjoutTrans(const std::string& name, const std::vector<int32_t>& in,
                  const std::vector<int32_t>& out) {
  if (recherche(TypeObjTRANS, name) != -1) {
    std::puts("erreur creation trans");
    return -1;
  }
  append_object(name, NbTrans, TypeObjTRANS);
  if (NbTrans == NbCasesT) {
    NbCasesT += 100;
    // Rows not yet in use are widened too, so that a later place finds its full width.
    for (auto& row : Pre) row.resize(static_cast<size_t>(NbCasesT), 0);
    for (auto& row : Post) row.resize(static_cast<size_t>(NbCasesT), 0);
  }
  const auto t = static_cast<size_t>(NbTrans);
  for (int32_t q : in) Pre[static_cast<size_t>(q)][t] = 1;
  for (int32_t q : out) Post[static_cast<size_t>(q)][t] = 1;
  ++NbTrans;
  return 0;
}

void Pe_drop_names() {
  // The swap gives the memory back, which clear would not. With NbCasesO at 0, the next append
  // grows the table again.
  std::vector<t_Objet>().swap(Objets);
  g_index.clear();
  NbCasesO = 0;
}

}  // namespace bddpetri

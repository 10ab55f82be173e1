// The decorated model: the trees appended to the copied model statement,
// one CS line per node and one AS line per link to its parent.
//
// The file is written under a private name beside its own ("<name>.XXXXXX")
// and renamed over it when the run ends (written in place where a rename
// would not replace its content: see output_file.hpp), so a reader never
// meets half a file: a run stopped by SIGTERM, SIGHUP or SIGINT removes its
// private file, and one whose writing failed (a full disk, the file size
// limit) promotes nothing; the older file stays whole. The signal handler
// removes the parse work file too.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/output_file/output_file.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

namespace {

FILE* g_sortie = nullptr;
std::string g_chemin;       // the decorated model's own name
std::string g_temporaire;   // the private name it is written under
char g_temporaireSignal[4096];  // the same, for the signal handler
char g_travailSignal[4096];     // the parse work file, for the signal handler
bool g_echec = false;       // a write failed: nothing is promoted
bool g_enPlace = false;     // written in place: no private file (output_file)
int g_descripteur = -1;     // in place through a copy of this descriptor

extern "C" void signal_sortie(int sig) {
  if (g_temporaireSignal[0] != '\0') unlink(g_temporaireSignal);
  if (g_travailSignal[0] != '\0') unlink(g_travailSignal);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// At the end of the run: the private file takes the decorated model's name,
// unless its writing failed.
void promouvoir() {
  if (g_temporaire.empty()) return;
  if (g_sortie != nullptr) {
    if (std::ferror(g_sortie) != 0) g_echec = true;
    if (std::fclose(g_sortie) != 0) g_echec = true;
    g_sortie = nullptr;
  }
  if (g_echec || std::rename(g_temporaire.c_str(), g_chemin.c_str()) != 0)
    std::remove(g_temporaire.c_str());
  g_temporaire.clear();
  g_temporaireSignal[0] = '\0';
}
int g_nbGenere = 0;
int32_t g_compteur = 1;  // the last number handed out

int code_of(TypeNoeud kind) {
  static const struct {
    TypeNoeud kind;
    int code;
  } kTable[] = {
      {character, 1},  {classe, 2},     {complex, 3},      {constante, 4}, {data, 5},
      {domain, 6},     {element, 7},    {enumeration, 8},  {expr, 9},      {fonction, 10},
      {integer, 11},   {intervalle, 12}, {Vt_link, 13},    {marq_init, 14}, {name, 15},
      {part, 16},      {product, 17},   {split, 18},       {dunion, 19},   {var, 20},
      {param, 21},     {classeStatic, 22},
  };
  for (const auto& row : kTable)
    if (row.kind == kind) return row.code;
  return -1;
}

void ligne(const std::string& text) {
  ++g_nbGenere;
  if (GetMode() & kModeSession) {
    SendMessage(text.c_str());
    return;
  }
  if (g_sortie != nullptr) std::fprintf(g_sortie, "%s\n", text.c_str());
}

std::string texte_vexa(const char* ident) {
  if (ident == nullptr) return "";
  return std::to_string(std::strlen(ident)) + ":" + ident;
}

// One node's lines: CS, and AS to its parent (none for the root, parent 0;
// a negative parent for a left child).
void ecrire_noeud(int32_t object, const noeud* node, int32_t parent) {
  const std::string o = std::to_string(object);
  const std::string code = std::to_string(code_of(node->type));
  const std::string text = texte_vexa(node->ident);
  if (parent == 0) {
    ligne("CS(" + o + "," + std::to_string(-node->numero) + "," + code + "," + text + ")");
  } else {
    const std::string n = std::to_string(node->numero);
    ligne("CS(" + o + "," + n + "," + code + "," + text + ")");
    const int32_t p = parent < 0 ? -parent : parent;
    ligne("AS(" + o + "," + n + "," + std::to_string(p) + "," + (parent < 0 ? "1:G" : "1:D") +
          ")");
  }
}

// The tree in pre-order, node, left subtree, right subtree. A list (a
// marking's terms, an enumeration's elements) is a chain as long as it is,
// so the pending subtrees wait on an explicit stack.
void ecrire(int32_t object, const noeud* root, int32_t parent) {
  std::vector<std::pair<const noeud*, int32_t>> pending{{root, parent}};
  while (!pending.empty()) {
    const auto [node, up] = pending.back();
    pending.pop_back();
    if (node == nullptr) continue;
    ecrire_noeud(object, node, up);
    pending.emplace_back(node->filsd, node->numero);
    pending.emplace_back(node->filsg, -node->numero);
  }
}

void generer_objet(GenObjet* o) {
  DecorRecursif(o->arbre);
  GenerationNoeuds(1, o->arbre, 0);
}

}  // namespace

int32_t NouveauNumero() { return ++g_compteur; }

void DecorRecursif(noeud* tree) {
  // Pre-order, on an explicit stack (see ecrire).
  std::vector<noeud*> pending{tree};
  while (!pending.empty()) {
    noeud* node = pending.back();
    pending.pop_back();
    if (node == nullptr) continue;
    node->numero = NouveauNumero();
    if (NoeudFeuille(node)) continue;
    pending.push_back(node->filsd);
    pending.push_back(node->filsg);
  }
}

namespace {

// A file written in place: a descriptor of the process through a copy of
// it, so that it is written where the run's own writes there stand; one
// not open for writing (/dev/stdin) by its name.
FILE* ouvrir_en_place(const char* path, const char* mode) {
  if (g_descripteur >= 0) {
    const int fd = dup(g_descripteur);
    FILE* f = fd < 0 ? nullptr : fdopen(fd, mode);
    if (f != nullptr) return f;
    if (fd >= 0) close(fd);
  }
  return std::fopen(path, mode);
}

}  // namespace

FILE* OuvrirSortie(const char* path) {
  // Past the file size limit a write then fails (EFBIG) instead of ending
  // the process, so the failure is reported and the private file removed.
  struct sigaction size_before {};
  if (sigaction(SIGXFSZ, nullptr, &size_before) == 0 && size_before.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
  g_chemin = path;
  const output_file::Plan plan = output_file::PlanFor(g_chemin);
  g_enPlace = plan.in_place;
  g_descripteur = plan.descriptor;
  if (g_enPlace) return ouvrir_en_place(path, "w");
  g_chemin = plan.path;
  std::string name = g_chemin + ".XXXXXX";
  const int fd = mkstemp(name.data());
  // A directory that takes no new file: the file itself, as before.
  if (fd < 0) {
    g_chemin = path;
    g_enPlace = true;
    return std::fopen(path, "w");
  }
  fchmod(fd, plan.mode);
  FILE* f = fdopen(fd, "w");
  if (f == nullptr) {
    close(fd);
    unlink(name.c_str());
    return nullptr;
  }
  g_temporaire = name;
  if (name.size() < sizeof g_temporaireSignal) std::memcpy(g_temporaireSignal, name.c_str(), name.size() + 1);
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(promouvoir);
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
      struct sigaction old {};
      if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) std::signal(sig, signal_sortie);
    }
  }
  return f;
}

void EchecSortie() { g_echec = true; }

void TravailSurSignal(const char* path) {
  const std::size_t n = std::strlen(path);
  if (n < sizeof g_travailSignal) std::memcpy(g_travailSignal, path, n + 1);
}

void DebutGeneration(const char* path) {
  if (g_enPlace)
    g_sortie = ouvrir_en_place(g_chemin.c_str(), "a");
  else
    g_sortie = g_temporaire.empty() ? nullptr : std::fopen(g_temporaire.c_str(), "a");
  if (g_sortie == nullptr) {
    g_echec = true;
    VelmoraPanic(9007, path);
  }
  g_nbGenere = 0;
}

void GererGeneration() {
  ParcoursTable(Decclasse, generer_objet);
  ParcoursTable(Decdomaine, generer_objet);
  ParcoursTable(Decvariable, generer_objet);
}

void GenerationNoeuds(int32_t object, const noeud* node, int32_t parent) {
  ecrire(object, node, parent);
}

void FinGeneration() {
  if (g_sortie == nullptr) return;
  // A faulty net's model stays unclosed, so no reader takes it for whole.
  if (!ErrCheck()) std::fputs("FB()", g_sortie);
  const bool erreur = std::ferror(g_sortie) != 0;
  if (std::fclose(g_sortie) != 0 || erreur) {
    g_sortie = nullptr;
    g_echec = true;
    VelmoraPanic(9007, g_chemin.c_str());
  }
  g_sortie = nullptr;
}

int GetNbGenere() { return g_nbGenere; }

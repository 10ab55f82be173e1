// Dictionaries: an ordered search tree of names (strcmp order) with the
// information behind each key, and a table of names by number.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

#include <cstring>
#include <new>

using namespace solverq_state;

// Maps names to zero-filled information blocks through an unbalanced binary search tree, and
// numbers back to names through the par_numero table. recherche does the searching and inserting;
// chercher_ou_entrer builds on it to number new names and fill the table, and the lookups by name
// or number read what it stored. Number 0 stands for an unknown name.
DESC_DICO* nouveau_dico(int taille) {
  DESC_DICO* d = new (std::nothrow) DESC_DICO();
  if (!d) solverq_fatal("Probleme de memoire.", 1);
  d->taille_info = taille;
  return d;
}

DESC_DICO* dict_new() {
  // The shared atom dictionary is made along with the first dictionary requested here.
  if (!dico_ident) dico_ident = nouveau_dico(24);
  return nouveau_dico(24);
}

// Answers TRUE only for a key that was already there. After an insertion it answers FALSE with
// info set, so a caller that adds must look at info and not at the result.
BOOL recherche(DESC_DICO* dico, const char* cle, void** info, BOOL add) {
  noeud** at = &dico->racine;
  while (*at) {
    noeud* n = *at;
    // A node without a key ends the search, and an insertion fills that node instead of making a
    // new one.
    if (!n->cle) {
      if (!add) return FALSE;
      break;
    }
    int c = std::strcmp(cle, n->cle);
    if (c == 0) {
      *info = n->info;
      return TRUE;
    }
    at = c < 0 ? &n->fg : &n->fd;
  }
  if (!add) return FALSE;
  noeud* n = *at;
  if (!n) {
    n = new noeud();
    *at = n;
  }
  n->cle = strdup(cle);
  n->info = ::operator new(static_cast<size_t>(dico->taille_info));
  std::memset(n->info, 0, static_cast<size_t>(dico->taille_info));
  *info = n->info;
  return FALSE;
}

static void parcourir(noeud* n, void (*visiteur)(const char*, void*)) {
  if (!n) return;
  // Left subtree, node, right subtree: the visitor gets the keys in strcmp order.
  parcourir(n->fg, visiteur);
  if (n->cle) visiteur(n->cle, n->info);
  parcourir(n->fd, visiteur);
}

void parcours(DESC_DICO* dico, void (*visiteur)(const char* cle, void* info)) {
  parcourir(dico->racine, visiteur);
}

static void liberer_noeud(noeud* n) {
  if (!n) return;
  liberer_noeud(n->fg);
  liberer_noeud(n->fd);
  std::free(n->cle);
  ::operator delete(n->info);
  delete n;
}

void supprimer_dico(DESC_DICO* dico) {
  if (!dico) return;
  liberer_noeud(dico->racine);
  // Keeps the loaded dictionary from pointing at freed memory.
  if (dico_local == dico) dico_local = nullptr;
  delete dico;
}

// Looks a name up; with insert, an absent one gets the next number and the
// given kind.
static int64_t chercher_ou_entrer(DESC_DICO* dico, const char* name, BOOL insert, int64_t type) {
  void* info = nullptr;
  if (recherche(dico, name, &info, FALSE)) return static_cast<ident_terme*>(info)->id;
  if (!insert) return 0;
  recherche(dico, name, &info, TRUE);
  ident_terme* it = static_cast<ident_terme*>(info);
  ++dico->top_id;
  it->id = dico->top_id;
  it->type = type;
  // The key stored in the tree is the one the entry names.
  noeud* n = dico->racine;
  while (n && n->cle && std::strcmp(name, n->cle) != 0) n = std::strcmp(name, n->cle) < 0 ? n->fg : n->fd;
  it->cle = n ? n->cle : nullptr;
  // Grows to twice the number plus one, so number 5 gives 11 entries; unused ones stay null, which
  // dict_getname reports as FALSE.
  if (dico->par_numero.size() <= static_cast<size_t>(it->id)) dico->par_numero.resize(static_cast<size_t>(it->id) * 2 + 1, nullptr);
  dico->par_numero[static_cast<size_t>(it->id)] = it;
  return it->id;
}

int64_t dict_getid(const char* name, DESC_DICO* dico, BOOL insert) {
  return chercher_ou_entrer(dico, name, insert, 3);
}

ident_terme* solverq_ident(DESC_DICO* dico, const char* name) {
  void* info = nullptr;
  if (!recherche(dico, name, &info, FALSE)) return nullptr;
  return static_cast<ident_terme*>(info);
}

int64_t solverq_entrer(DESC_DICO* dico, const char* name, int64_t type) {
  return chercher_ou_entrer(dico, name, TRUE, type);
}

BOOL dict_getname(int64_t id, DESC_DICO* dico, std::string& buffer) {
  if (!dico || id <= 0 || static_cast<size_t>(id) >= dico->par_numero.size()) return FALSE;
  const ident_terme* it = dico->par_numero[static_cast<size_t>(id)];
  if (!it || !it->cle) return FALSE;
  buffer = it->cle;
  return TRUE;
}

int64_t chercher_id_ident(const char* name) {
  if (!dico_ident) return 0;
  return chercher_ou_entrer(dico_ident, name, FALSE, 0);
}

// Takes a number without entering a name, so dict_getname finds nothing for it. A dictionary must
// be loaded.
int64_t nouvel_id() { return ++dico_local->top_id; }
